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
    // Started in toolbar mode with its bands built and every caption item of the menus
    // unchecked (no text beside or below the pictures, default picture sizes, no XP bars).
    void startWithBandsAndNoCaptionItems()
    {
        start();
        w().butsw = QStringLiteral("t");
        tavrin::BuildToolbarBands(w());
        uncheckCaptionItems();
    }
    void uncheckCaptionItems()
    {
        tavrin::frmBrowse& f = w();
        tavrin::ToolbarState& state = tavrin::toolbarState(f);
        for (int i = 0; i <= 5; ++i) {
            f.mnutrgt(i).setChecked(false);
            state.mnuielook[std::size_t(i)]->setChecked(false);
        }
        for (int i = 0; i <= 6; ++i)
            f.mnuboff(i).setChecked(false);
        f.mnusmall->setChecked(false);
        f.mnularge->setChecked(false);
        f.mnularge1->setChecked(false);
        state.mnufullword->setChecked(false);
        f.xpsw.clear();
    }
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
