// The settings store (registry.ini in the configuration folder): keys in brackets, then their
// named values, each as text, a number or bytes. Whatever the file holds, every key and value it
// lists can be read, a setting saved reads back exactly, and a store that read whole keeps every
// value when another is saved.

#include "fuzz/fuzz_support.h"
#include "platform/win/settings.h"

#include <QDir>

using namespace win;

namespace {

const QString kVbSettings = QStringLiteral("Software\\VB and VBA Program Settings");

struct Seen {
    QString key;
    QString name;
    RegValue value;
};

// Every value under the programs' settings, by key and name (a few hundred at most).
QList<Seen> everyValue()
{
    QList<Seen> out;
    QStringList keys;
    if (registryKeyExists(HKEY_CURRENT_USER, kVbSettings))
        keys << kVbSettings;
    while (!keys.isEmpty() && out.size() < 400) {
        const QString key = keys.takeFirst();
        FUZZ_CHECK(registryKeyExists(HKEY_CURRENT_USER, key));
        for (const QString& sub : registrySubKeys(HKEY_CURRENT_USER, key))
            if (keys.size() < 400)
                keys << key + QLatin1Char('\\') + sub;
        for (const QString& name : registryValueNames(HKEY_CURRENT_USER, key)) {
            const auto v = readRegistryValue(HKEY_CURRENT_USER, key, name);
            FUZZ_CHECK(v.has_value());
            out << Seen{key, name, *v};
        }
    }
    return out;
}

bool same(const RegValue& a, const RegValue& b)
{
    return a.type == b.type && a.text == b.text && a.number == b.number && a.bytes == b.bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A folder of its own for each input: the store knows its file by its time stamp, which two
    // inputs written within one tick of the clock could share.
    static int round = 0;
    const QString config = fuzz::scratchFolder() + QStringLiteral("/config%1").arg(++round);
    QDir().mkpath(config + QStringLiteral("/Tavrin"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
    FUZZ_CHECK(settingsFilePath() == config + QStringLiteral("/Tavrin/registry.ini"));
    const QByteArray bytes = fuzz::bytesOf(data, size);
    QFile file(settingsFilePath());
    FUZZ_CHECK(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    file.close();

    const QList<Seen> before = everyValue();
    const QString value = QString::fromUtf8(bytes.left(64));
    SaveSetting(QStringLiteral("Fuzz"), QStringLiteral("Section"), QStringLiteral("Key"), value);
    FUZZ_CHECK(GetSetting(QStringLiteral("Fuzz"), QStringLiteral("Section"), QStringLiteral("Key"),
                          QStringLiteral("<none>")) == value);
    // What read before reads the same after the save (a damaged store was set aside and started
    // afresh, so it had nothing to read).
    for (const Seen& s : before) {
        if (s.key.endsWith(QStringLiteral("\\Fuzz\\Section")) && s.name == QStringLiteral("Key"))
            continue;
        const auto again = readRegistryValue(HKEY_CURRENT_USER, s.key, s.name);
        FUZZ_CHECK(again && same(*again, s.value));
    }
    DeleteSetting(QStringLiteral("Fuzz"));
    FUZZ_CHECK(GetSetting(QStringLiteral("Fuzz"), QStringLiteral("Section"), QStringLiteral("Key"),
                          QStringLiteral("<none>")) == QStringLiteral("<none>"));
    QDir(config).removeRecursively();
    return 0;
}
