#pragma once

#include "main/profiles/profile_files.h"
#include "platform/browser/fake_engine.h"
#include "tests/main/core/tavrin_fixture.h"

namespace tavrin_test {

// A page of the test web.
inline browser::FakePage Page(const QString& url, const QString& title, const QString& html = {})
{
    browser::FakePage p;
    p.url = url;
    p.title = title;
    p.html = html;
    return p;
}

// A profile header as "Add User" writes it with every field of the setup window at its default.
inline QStringList DefaultProfileHeader()
{
    QStringList h;
    h << QStringLiteral("!") << QStringLiteral("!") << QStringLiteral("m,")
      << QStringLiteral("!,!,!,!,!,!")
      << QStringLiteral("-2147483633,  ,-2147483643,-2147483640,-2147483643,-2147483640,12632256,"
                        "255,  ,n,n,n,-2147483640")
      << QStringLiteral("-2147483640,-2147483643,-2147483640") << QStringLiteral("!")
      << QStringLiteral("t") << QStringLiteral("d");
    for (int n = 10; n <= 19; ++n)
        h << QStringLiteral("!");
    h << QStringLiteral("d") << QStringLiteral("!") << QStringLiteral("d");
    for (int n = 23; n <= 33; ++n)
        h << QStringLiteral(" 0 ");
    h << QStringLiteral("d7");
    for (int n = 35; n <= 50; ++n)
        h << QStringLiteral("!");
    h << tavrin::DefaultProfileOptionsLine();
    return h;
}

// Makes "User" the start-up profile, with every default of a new profile but a normal window.
// Without any profile Tavrin starts maximised; tests of a normal window at start use this.
inline void WriteNormalWindowProfile(const QString& dataFolder)
{
    vb::writeLines(tavrin::ProfileListFile(dataFolder), {QStringLiteral("User^x")});
    QStringList h = DefaultProfileHeader();
    h[2] = QStringLiteral("n,");
    vb::writeLines(tavrin::UserProfileFile(dataFolder, QStringLiteral("User")), h);
}

// A Tavrin whose per-user data folder exists, with profile files written before it starts.
struct ProfileHarness : TavrinHarness {
    QString d;
    ProfileHarness()
    {
        vb::MkPath(perUserFolder());
        d = perUserFolder();
    }
    void writeList(const QStringList& lines) { vb::writeLines(tavrin::ProfileListFile(d), lines); }
    // Writes Browse<name>.txt: the default header with the given lines replaced (1-based), then
    // favorites.
    void writeProfile(const QString& name, const QMap<int, QString>& lines = {},
                      const QStringList& favorites = {})
    {
        QStringList h = DefaultProfileHeader();
        for (auto it = lines.begin(); it != lines.end(); ++it)
            h[it.key() - 1] = it.value();
        vb::writeLines(tavrin::UserProfileFile(d, name), h + favorites);
    }
    // The addresses the tab browsers show once their loads are done.
    QStringList shownUrls()
    {
        clock->advance(1000);
        QStringList out;
        for (int n = 1; n <= 20; ++n)
            if (auto* b = main().TabBrowser(n))
                out << b->LocationURL();
        return out;
    }
    static QString options(const QString& tail)
    {
        return QStringLiteral("n,n,n,n,x,n,x,x,n,n,z,n,n,n,n,n,n,n,z,x,n,n,n,") + tail;
    }
};

} // namespace tavrin_test
