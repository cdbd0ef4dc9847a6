#pragma once

#include <QString>
#include <QVariant>

#include "platform/win/settings.h"

namespace controls {

// The programs' registry routines over the platform's settings store (win::Reg* calls). Roots
// are the predefined handles (win::HKEY_CURRENT_USER ...); key paths use "\" between levels and an
// empty value name is the key's default value. No routine raises, except WriteRegistryValue for
// a number outside the 32-bit range (overflow, error 6, nothing written). Every routine leaves the
// status of its last store call (0 = success) in LastRegistryResult.

// True when the key can be opened.
bool RegistryKeyExists(win::HKEY root, const QString& keyPath);
// Text (up to its first NUL; the whole text when it has none), a 32-bit number (int), or ""
// for any other type and for every failure.
QVariant ReadRegistryValue(win::HKEY root, const QString& keyPath, const QString& valueName);
// A value that reads as a number (numeric text with blanks around included) is stored as a 32-bit
// number; anything else as text with its outer blanks removed and one NUL after it.
void WriteRegistryValue(win::HKEY root, const QString& keyPath, const QString& valueName,
                        const QVariant& value);
void CreateRegistryKey(win::HKEY root, const QString& keyPath);
void DeleteRegistryValue(win::HKEY root, const QString& keyPath, const QString& valueName);
// Deletes a subkey of an existing key; false when the key does not exist (nothing tried) or the
// delete failed.
bool DeleteRegistryKey(win::HKEY root, const QString& keyPath, const QString& subKey);
long LastRegistryResult();

} // namespace controls
