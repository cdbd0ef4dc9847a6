/*
 * Reads, writes and deletes settings in short open, act, close sequences that keep no key handle
 * between calls. Most steps overwrite g_lastResult, so a result that must survive the close is
 * held in a local. Content as well as type decides how a value is stored: the text "42" goes in as
 * a number and comes back from ReadRegistryValue as one.
 */
#include "controls/misc/registry.h"

#include <cmath>
#include <limits>

#include "controls/common/control_error.h"

namespace controls {

namespace {

long g_lastResult = 0;

// Reads as a number the way the programs' numeric test does: numbers and Booleans, and text that
// is a number once its outer blanks are removed.
bool readsAsNumber(const QVariant& v, double* out)
{
    switch (v.typeId()) {
    // True counts as -1, so it is stored as 0xFFFFFFFF and read back as -1.
    case QMetaType::Bool:
        *out = v.toBool() ? -1 : 0;
        return true;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
        *out = v.toDouble();
        return true;
    default:
        break;
    }
    const QString t = v.toString().trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    *out = t.toDouble(&ok);
    return ok;
}

} // namespace

long LastRegistryResult()
{
    return g_lastResult;
}

bool RegistryKeyExists(win::HKEY root, const QString& keyPath)
{
    win::HKEY key = 0;
    g_lastResult = win::RegOpenKeyEx(root, keyPath, &key);
    // The handle decides, not the status, which is why key starts at 0.
    const bool exists = key != 0;
    g_lastResult = win::RegCloseKey(key);
    return exists;
}

QVariant ReadRegistryValue(win::HKEY root, const QString& keyPath, const QString& valueName)
{
    win::HKEY key = 0;
    g_lastResult = win::RegOpenKeyEx(root, keyPath, &key);
    if (key == 0)
        return QString();
    QVariant answer = QString();
    win::RegValue value;
    g_lastResult = win::RegQueryValueEx(key, valueName, &value);
    if (g_lastResult == win::ERROR_SUCCESS) {
        if (value.type == win::REG_SZ) {
            // Cutting at the first NUL undoes the one that WriteRegistryValue appends.
            const int nul = value.text.indexOf(QChar(0));
            answer = nul < 0 ? value.text : value.text.left(nul);
        } else if (value.type == win::REG_DWORD) {
            answer = QVariant(std::int32_t(value.number));
        }
    }
    g_lastResult = win::RegCloseKey(key);
    return answer;
}

void WriteRegistryValue(win::HKEY root, const QString& keyPath, const QString& valueName,
                        const QVariant& value)
{
    double number = 0;
    const bool numeric = readsAsNumber(value, &number);
    win::RegValue stored;
    if (numeric) {
        // The conversion rounds halves to even and overflows outside the 32-bit range, before
        // anything is written.
        const double r = std::nearbyint(number);
        // Both comparisons are false for NaN, so isfinite has to catch it. 2147483647.5 rounds to
        // 2147483648 and overflows, while 2147483647.4 still fits.
        if (!std::isfinite(r) || r < double(std::numeric_limits<std::int32_t>::min()) ||
            r > double(std::numeric_limits<std::int32_t>::max()))
            raiseControlError(6, QStringLiteral("Overflow"));
        // Goes through the signed type first, because converting a negative double straight to an
        // unsigned type is undefined. -2 becomes 0xFFFFFFFE and reads back as -2.
        stored = win::RegValue::Dword(std::uint32_t(std::int32_t(r)));
    } else {
        stored = win::RegValue::Text(value.toString().trimmed() + QChar(0));
    }
    win::HKEY key = 0;
    g_lastResult = win::RegCreateKeyEx(root, keyPath, &key);
    g_lastResult = win::RegSetValueEx(key, valueName, stored);
    g_lastResult = win::RegCloseKey(key);
}

void CreateRegistryKey(win::HKEY root, const QString& keyPath)
{
    win::HKEY key = 0;
    g_lastResult = win::RegCreateKeyEx(root, keyPath, &key);
    g_lastResult = win::RegCloseKey(key);
}

void DeleteRegistryValue(win::HKEY root, const QString& keyPath, const QString& valueName)
{
    // Without this test a missing key would lead to a delete on handle 0.
    if (!RegistryKeyExists(root, keyPath))
        return;
    win::HKEY key = 0;
    g_lastResult = win::RegOpenKeyEx(root, keyPath, &key);
    g_lastResult = win::RegDeleteValue(key, valueName);
    g_lastResult = win::RegCloseKey(key);
}

bool DeleteRegistryKey(win::HKEY root, const QString& keyPath, const QString& subKey)
{
    if (!RegistryKeyExists(root, keyPath))
        return false;
    win::HKEY key = 0;
    g_lastResult = win::RegOpenKeyEx(root, keyPath, &key);
    // Kept in a local because the close below overwrites g_lastResult, and the answer must be
    // about the delete.
    const long deleted = win::RegDeleteKey(key, subKey);
    g_lastResult = deleted;
    g_lastResult = win::RegCloseKey(key);
    return deleted == win::ERROR_SUCCESS;
}

} // namespace controls
