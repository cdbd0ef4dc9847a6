#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace win {

// The settings store that stands in for the registry: keys under the predefined roots, each with
// named values of text, 32-bit number or raw bytes. It lives in one INI-style file in the user's
// configuration folder (settingsFilePath()), shared by all our programs: every call reads the
// file again when another program changed it, and every change is written whole under a lock,
// so two programs never lose each other's changes and a crash never leaves half a file. A file
// that cannot be read as a store counts as empty; it is kept beside as "<file>.bad" and a sound
// one is written in its place at the next change.
//
// Key paths use "\" between key names (a "/" is taken as "\" too), and key and value names are
// matched without regard to case, as on the platform the programs were written for. An empty
// value name is the key's default value.

using HKEY = std::intptr_t;
constexpr HKEY HKEY_CLASSES_ROOT = HKEY(0x80000000u);
constexpr HKEY HKEY_CURRENT_USER = HKEY(0x80000001u);
constexpr HKEY HKEY_LOCAL_MACHINE = HKEY(0x80000002u);
constexpr HKEY HKEY_USERS = HKEY(0x80000003u);

// Status codes of the registry-style calls.
constexpr long ERROR_SUCCESS = 0;
constexpr long ERROR_FILE_NOT_FOUND = 2;
constexpr long ERROR_ACCESS_DENIED = 5;
constexpr long ERROR_INVALID_HANDLE = 6;
constexpr long ERROR_WRITE_FAULT = 29;
constexpr long ERROR_INVALID_PARAMETER = 87;

// Value types.
enum RegType : std::uint32_t {
    REG_NONE = 0,
    REG_SZ = 1,
    REG_EXPAND_SZ = 2,
    REG_BINARY = 3,
    REG_DWORD = 4,
    REG_MULTI_SZ = 7,
};

// One stored value. Text values keep every character written, NULs included (the writer decides
// whether a terminating NUL is stored); numbers are 32 bits; other types keep their bytes.
struct RegValue {
    RegType type = REG_NONE;
    QString text;             // REG_SZ, REG_EXPAND_SZ, REG_MULTI_SZ
    std::uint32_t number = 0; // REG_DWORD
    QByteArray bytes;         // REG_BINARY and anything else

    static RegValue Text(const QString& t) { return {REG_SZ, t, 0, {}}; }
    static RegValue Dword(std::uint32_t n) { return {REG_DWORD, {}, n, {}}; }
    bool operator==(const RegValue&) const = default;
};

// The registry calls. A key handle from RegOpenKeyEx/RegCreateKeyEx names a key path; it stays
// valid until RegCloseKey, and the predefined roots need no opening. All return a status code.
long RegOpenKeyEx(HKEY root, const QString& subKey, HKEY* result);
long RegCreateKeyEx(HKEY root, const QString& subKey, HKEY* result);
long RegCloseKey(HKEY key);
long RegQueryValueEx(HKEY key, const QString& valueName, RegValue* value);
long RegSetValueEx(HKEY key, const QString& valueName, const RegValue& value);
long RegDeleteValue(HKEY key, const QString& valueName);
// Deletes subKey of key with its values. As on the platform the programs were written for, a key
// that still has subkeys is not deleted (ERROR_ACCESS_DENIED).
long RegDeleteKey(HKEY key, const QString& subKey);

// Registry-style access by root, key path and value name, without handles.
bool registryKeyExists(HKEY root, const QString& keyPath);
std::optional<RegValue> readRegistryValue(HKEY root, const QString& keyPath,
                                          const QString& valueName);
bool writeRegistryValue(HKEY root, const QString& keyPath, const QString& valueName,
                        const RegValue& value);
bool deleteRegistryValue(HKEY root, const QString& keyPath, const QString& valueName);
// Names of the subkeys and of the values of a key, in the order they were first written.
QStringList registrySubKeys(HKEY root, const QString& keyPath);
QStringList registryValueNames(HKEY root, const QString& keyPath);

// The per-user program settings (GetSetting/SaveSetting/DeleteSetting by application, section
// and key), kept in the same store under
// HKEY_CURRENT_USER\Software\VB and VBA Program Settings\<app>\<section>.
QString GetSetting(const QString& app, const QString& section, const QString& key,
                   const QString& defaultValue = QString());
void SaveSetting(const QString& app, const QString& section, const QString& key,
                 const QString& value);
// Deletes one key, a whole section (key empty) or every section of the application (section
// empty). Returns false when there was nothing to delete.
bool DeleteSetting(const QString& app, const QString& section = QString(),
                   const QString& key = QString());

// The store's file: <configuration folder>/Tavrin/registry.ini.
QString settingsFilePath();

} // namespace win
