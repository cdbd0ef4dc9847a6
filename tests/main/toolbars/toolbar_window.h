#pragma once

// A started main window on a 1024 x 768 pixel screen, in toolbar mode, for the toolbar tests.

#include "main/core/frm_browse.h"
#include "main/toolbars/toolbar_bands.h"
#include "main/toolbars/toolbar_state.h"
#include "platform/forms/screen.h"
#include "platform/vb/files.h"
#include "platform/vb/text_file.h"
#include "tests/main/core/tavrin_fixture.h"

namespace toolbars_test {

struct ScreenSize {
    ScreenSize(double w, double h) { forms::Screen().overrideSizeForTests(w, h); }
    ~ScreenSize() { forms::Screen().overrideSizeForTests(0, 0); }
};

struct Window : tavrin_test::TavrinHarness {
    ScreenSize screen{15360, 11520};
    Window() { vb::MkPath(perUserFolder()); }
    // Without a profile Tavrin starts maximised; the tests size the window themselves, so
    // they restore it first.
    void start()
    {
        startAndHandOver();
        main().setWindowState(forms::vbNormal);
    }
    tavrin::frmBrowse& w() { return main(); }
    QString user() { return session->core.CurrentUser; }
    // The keys of the bands in the order of their indexes.
    QStringList bandKeys()
    {
        QStringList keys;
        forms::BandCollection& bands = w().CoolBar1->Bands();
        for (int i = 1; i <= bands.Count(); ++i)
            keys << bands.Item(i).Key();
        return keys;
    }
};

} // namespace toolbars_test
