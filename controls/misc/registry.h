#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <cstdint>

namespace controls {

// Root keys, passed as the predefined handles the programs use.
constexpr std::uint32_t HKEY_CLASSES_ROOT = 0x80000000u;
constexpr std::uint32_t HKEY_CURRENT_USER = 0x80000001u;
constexpr std::uint32_t HKEY_LOCAL_MACHINE = 0x80000002u;
constexpr std::uint32_t HKEY_USERS = 0x80000003u;

// Value types of the store.
constexpr int REG_SZ = 1;
constexpr int REG_EXPAND_SZ = 2;
constexpr int REG_BINARY = 3;
constexpr int REG_DWORD = 4;
constexpr int REG_MULTI_SZ = 7;

// The registry routines of the programs over the suite's own key-and-value store (one file in the
// user's configuration folder, written whole). Key paths use "\" between levels and, like value
// names, compare without regard to case; an empty value name is the key's default value. No
// routine raises, except WriteRegistryValue for a number outside the 32-bit range (overflow,
// error 6, nothing written); the status of the last store call is in LastRegistryResult (0 = ok).
bool RegistryKeyExists(std::uint32_t root, const QString& keyPath);
// Text (up to its first NUL), a 32-bit number, or "" for anything else or any failure.
QVariant ReadRegistryValue(std::uint32_t root, const QString& keyPath, const QString& valueName);
// A value that reads as a number (numeric text included) is stored as a 32-bit number; anything
// else as text with its outer blanks removed and one NUL after it.
void WriteRegistryValue(std::uint32_t root, const QString& keyPath, const QString& valueName,
                        const QVariant& value);
void CreateRegistryKey(std::uint32_t root, const QString& keyPath);
void DeleteRegistryValue(std::uint32_t root, const QString& keyPath, const QString& valueName);
// Deletes a subkey (one without subkeys of its own); false when the key is missing or the delete
// failed.
bool DeleteRegistryKey(std::uint32_t root, const QString& keyPath, const QString& subKey);
long LastRegistryResult();

// Direct access to stored values with their type, for callers that write other types and for
// tests. RegistryRawType answers 0 for a missing value.
void SetRegistryRaw(std::uint32_t root, const QString& keyPath, const QString& valueName, int type,
                    const QByteArray& data);
int RegistryRawType(std::uint32_t root, const QString& keyPath, const QString& valueName);
QByteArray RegistryRawData(std::uint32_t root, const QString& keyPath, const QString& valueName);
// The file the store lives in.
QString RegistryStorePath();

} // namespace controls
