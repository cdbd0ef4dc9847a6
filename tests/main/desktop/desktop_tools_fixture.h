#pragma once

#include "main/core/frm_browse.h"
#include "tests/main/profiles/profile_fixture.h"

namespace desktop_test {

// A started Tavrin with the profile "Anna" (two home pages), so that the per-profile files
// have their user's name.
struct AnnaRunning : tavrin_test::ProfileHarness {
    explicit AnnaRunning(bool start = true)
    {
        writeList({QStringLiteral("Anna^x")});
        writeProfile(QStringLiteral("Anna"),
                     {{2, QStringLiteral("http://one.test/::http://two.test/::")}});
        web.addPage(tavrin_test::Page(QStringLiteral("http://one.test/"), QStringLiteral("One")));
        web.addPage(tavrin_test::Page(QStringLiteral("http://two.test/"), QStringLiteral("Two")));
        if (start)
            startAndHandOver();
    }
    tavrin::frmBrowse& w() { return main(); }
    QString file(const char* word) const
    {
        return tavrin::ProfileMarkerFile(d, QString::fromLatin1(word), QStringLiteral("Anna"));
    }
    bool ended() const
    {
        for (const auto& c : processes.calls())
            if (c.kind == shell::ProcessRecorder::Kind::End)
                return true;
        return false;
    }
    // Lets a closing window run its shutdown to the end.
    void finishClosing() { ticks(30); }
};

} // namespace desktop_test
