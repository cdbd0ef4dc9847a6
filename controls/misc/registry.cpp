#include "controls/misc/registry.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>
#include <cmath>
#include <limits>

#include "controls/common/control_error.h"

namespace controls {

namespace {

constexpr long kErrorSuccess = 0;
constexpr long kErrorFileNotFound = 2;
constexpr long kErrorAccessDenied = 5;
constexpr long kErrorInvalidParameter = 87;

long g_lastResult = 0;

QString rootName(std::uint32_t root)
{
    switch (root) {
    case HKEY_CLASSES_ROOT:
        return QStringLiteral("HKEY_CLASSES_ROOT");
    case HKEY_CURRENT_USER:
        return QStringLiteral("HKEY_CURRENT_USER");
    case HKEY_LOCAL_MACHINE:
        return QStringLiteral("HKEY_LOCAL_MACHINE");
    case HKEY_USERS:
        return QStringLiteral("HKEY_USERS");
    default:
        return QString();
    }
}

// The full name of a key, lower-cased, levels joined by "\"; empty for a bad root.
QString keyName(std::uint32_t root, const QString& path)
{
    const QString r = rootName(root);
    if (r.isEmpty())
        return QString();
    QStringList parts;
    for (const QString& p : path.split(QLatin1Char('\\'), Qt::SkipEmptyParts))
        parts << p.toLower();
    return (QStringList{r.toLower()} + parts).join(QLatin1Char('\\'));
}

// The store: key name -> { value name (lower case) -> [type, base64 data] }.
QJsonObject load()
{
    QFile f(RegistryStorePath());
    if (!f.open(QIODevice::ReadOnly))
        return QJsonObject();
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll());
    return doc.isObject() ? doc.object() : QJsonObject();
}

bool save(const QJsonObject& store)
{
    QDir().mkpath(QFileInfo(RegistryStorePath()).absolutePath());
    QSaveFile f(RegistryStorePath());
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(QJsonDocument(store).toJson(QJsonDocument::Indented));
    return f.commit();
}

bool createKey(QJsonObject& store, const QString& name)
{
    if (name.isEmpty())
        return false;
    // Every level above exists too.
    const QStringList parts = name.split(QLatin1Char('\\'));
    for (int i = 1; i <= parts.size(); ++i) {
        const QString k = parts.mid(0, i).join(QLatin1Char('\\'));
        if (!store.contains(k))
            store.insert(k, QJsonObject());
    }
    return true;
}

bool isNumeric(const QVariant& v, double* out)
{
    switch (v.typeId()) {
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
    bool ok = false;
    const QString t = v.toString().trimmed();
    if (t.isEmpty())
        return false;
    *out = t.toDouble(&ok);
    return ok;
}

} // namespace

QString RegistryStorePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Tavrin/registry.json");
}

long LastRegistryResult()
{
    return g_lastResult;
}

bool RegistryKeyExists(std::uint32_t root, const QString& keyPath)
{
    const QString name = keyName(root, keyPath);
    const bool found = !name.isEmpty() && load().contains(name);
    g_lastResult = found ? kErrorSuccess : kErrorFileNotFound;
    return found;
}

QVariant ReadRegistryValue(std::uint32_t root, const QString& keyPath, const QString& valueName)
{
    const int type = RegistryRawType(root, keyPath, valueName);
    if (type == REG_SZ) {
        const QByteArray data = RegistryRawData(root, keyPath, valueName);
        const int nul = data.indexOf('\0');
        return QString::fromLocal8Bit(nul < 0 ? data : data.left(nul));
    }
    if (type == REG_DWORD) {
        const QByteArray data = RegistryRawData(root, keyPath, valueName);
        if (data.size() < 4)
            return QString();
        const auto* b = reinterpret_cast<const unsigned char*>(data.constData());
        const std::uint32_t u = std::uint32_t(b[0]) | (std::uint32_t(b[1]) << 8) |
                                (std::uint32_t(b[2]) << 16) | (std::uint32_t(b[3]) << 24);
        return QVariant(std::int32_t(u));
    }
    return QString();
}

void WriteRegistryValue(std::uint32_t root, const QString& keyPath, const QString& valueName,
                        const QVariant& value)
{
    double number = 0;
    if (isNumeric(value, &number)) {
        // The conversion to a 32-bit number rounds halves to even and overflows outside the range.
        const double r = std::nearbyint(number);
        if (!std::isfinite(r) || r < double(std::numeric_limits<std::int32_t>::min()) ||
            r > double(std::numeric_limits<std::int32_t>::max()))
            raiseControlError(6, QStringLiteral("Overflow"));
        const auto n = std::uint32_t(std::int32_t(r));
        QByteArray data(4, '\0');
        for (int i = 0; i < 4; ++i)
            data[i] = char((n >> (8 * i)) & 0xFF);
        SetRegistryRaw(root, keyPath, valueName, REG_DWORD, data);
        return;
    }
    QByteArray data = value.toString().trimmed().toLocal8Bit();
    data.append('\0');
    SetRegistryRaw(root, keyPath, valueName, REG_SZ, data);
}

void CreateRegistryKey(std::uint32_t root, const QString& keyPath)
{
    QJsonObject store = load();
    const QString name = keyName(root, keyPath);
    if (!createKey(store, name)) {
        g_lastResult = kErrorInvalidParameter;
        return;
    }
    g_lastResult = save(store) ? kErrorSuccess : kErrorAccessDenied;
}

void DeleteRegistryValue(std::uint32_t root, const QString& keyPath, const QString& valueName)
{
    QJsonObject store = load();
    const QString name = keyName(root, keyPath);
    if (name.isEmpty() || !store.contains(name)) {
        g_lastResult = kErrorFileNotFound;
        return;
    }
    QJsonObject key = store.value(name).toObject();
    if (!key.contains(valueName.toLower())) {
        g_lastResult = kErrorFileNotFound;
        return;
    }
    key.remove(valueName.toLower());
    store.insert(name, key);
    g_lastResult = save(store) ? kErrorSuccess : kErrorAccessDenied;
}

bool DeleteRegistryKey(std::uint32_t root, const QString& keyPath, const QString& subKey)
{
    QJsonObject store = load();
    const QString name = keyName(root, keyPath);
    if (name.isEmpty() || !store.contains(name)) {
        g_lastResult = kErrorFileNotFound;
        return false;
    }
    const QString target = keyName(root, keyPath + QLatin1Char('\\') + subKey);
    if (subKey.trimmed().isEmpty() || !store.contains(target)) {
        g_lastResult = kErrorFileNotFound;
        return false;
    }
    // A key that still has subkeys is not deleted.
    const QString prefix = target + QLatin1Char('\\');
    for (auto it = store.begin(); it != store.end(); ++it) {
        if (it.key().startsWith(prefix)) {
            g_lastResult = kErrorAccessDenied;
            return false;
        }
    }
    store.remove(target);
    const bool ok = save(store);
    g_lastResult = ok ? kErrorSuccess : kErrorAccessDenied;
    return ok;
}

void SetRegistryRaw(std::uint32_t root, const QString& keyPath, const QString& valueName, int type,
                    const QByteArray& data)
{
    QJsonObject store = load();
    const QString name = keyName(root, keyPath);
    if (!createKey(store, name)) {
        g_lastResult = kErrorInvalidParameter;
        return;
    }
    QJsonObject key = store.value(name).toObject();
    key.insert(valueName.toLower(), QJsonArray{type, QString::fromLatin1(data.toBase64())});
    store.insert(name, key);
    g_lastResult = save(store) ? kErrorSuccess : kErrorAccessDenied;
}

int RegistryRawType(std::uint32_t root, const QString& keyPath, const QString& valueName)
{
    const QString name = keyName(root, keyPath);
    const QJsonObject store = load();
    if (name.isEmpty() || !store.contains(name)) {
        g_lastResult = kErrorFileNotFound;
        return 0;
    }
    const QJsonValue v = store.value(name).toObject().value(valueName.toLower());
    if (!v.isArray()) {
        g_lastResult = kErrorFileNotFound;
        return 0;
    }
    g_lastResult = kErrorSuccess;
    return v.toArray().at(0).toInt();
}

QByteArray RegistryRawData(std::uint32_t root, const QString& keyPath, const QString& valueName)
{
    const QString name = keyName(root, keyPath);
    const QJsonValue v = load().value(name).toObject().value(valueName.toLower());
    if (!v.isArray())
        return QByteArray();
    return QByteArray::fromBase64(v.toArray().at(1).toString().toLatin1());
}

} // namespace controls
