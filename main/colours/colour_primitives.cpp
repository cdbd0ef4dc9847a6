/*
 * Colours the favorites trees and the progress bars, and writes a colour as HTML text. The tree
 * commands share treesBack and treesFore, which colour both trees of one window and keep the
 * colour in its TreeBackColor or TreeForeColor. A window whose window2 is "x" then passes the
 * colour on to the main window through the session; with no main window that second step does
 * nothing.
 */
#include "main/colours/colour_primitives.h"

#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "platform/forms/progress_bar.h"
#include "platform/forms/tree_view.h"
#include "platform/vb/error.h"

namespace tavrin {

namespace {

void treesBack(frmBrowse& f, win::ColorValue colour)
{
    const bool loaderColours = f.session.core.SelectionDialogMode == QLatin1String("x");
    for (int i : {0, 1}) {
        forms::TreeView* t = f.TreeView1.find(i);
        if (!t)
            continue;
        // Node numbers start at 1. Text colours make no such exception: treesFore recolours the
        // nodes in loader mode too.
        if (!loaderColours)
            vb::resumeNext([&] {
                for (int n = 1; n <= t->Nodes().Count(); ++n)
                    t->Nodes(n).setBackColor(colour);
            });
        vb::resumeNext([&] { t->setBackColor(colour); });
    }
    // Kept even when a tree is absent, so the field holds the colour last asked for.
    f.TreeBackColor = colour;
}

void treesFore(frmBrowse& f, win::ColorValue colour)
{
    for (int i : {0, 1}) {
        forms::TreeView* t = f.TreeView1.find(i);
        if (!t)
            continue;
        vb::resumeNext([&] {
            for (int n = 1; n <= t->Nodes().Count(); ++n)
                t->Nodes(n).setForeColor(colour);
        });
        vb::resumeNext([&] { t->setForeColor(colour); });
    }
    f.TreeForeColor = colour;
}

} // namespace

void settvback(frmBrowse& f, win::ColorValue colour)
{
    treesBack(f, colour);
    if (f.window2 == QLatin1String("x"))
        SetFavoritesTreeBackColor(f.session, colour);
}

void settvfore(frmBrowse& f, win::ColorValue colour)
{
    treesFore(f, colour);
    if (f.window2 == QLatin1String("x"))
        SetFavoritesTreeForeColor(f.session, colour);
}

void SetFavoritesTreeBackColor(TavrinSession& s, win::ColorValue colour)
{
    if (s.hasMainWindow())
        treesBack(s.mainWindow(), colour);
}

void SetFavoritesTreeForeColor(TavrinSession& s, win::ColorValue colour)
{
    if (s.hasMainWindow())
        treesFore(s.mainWindow(), colour);
}

void SetProgressBarColor(forms::ProgressBar& bar, win::ColorValue colour)
{
    forms::SetProgressBarColor(bar.hWnd(), colour);
}

void SetProgressBarBackColor(forms::ProgressBar& bar, win::ColorValue colour)
{
    forms::SetProgressBarBackColor(bar.hWnd(), colour);
}

QString ColorToHtml(win::ColorValue colour)
{
    const auto hex = [](unsigned v) {
        return QStringLiteral("%1").arg(v & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
    };
    // Red is the low byte, so the bytes go out lowest first: 0x00FF8000 gives "#0080FF".
    return QLatin1Char('#') + hex(colour) + hex(colour >> 8) + hex(colour >> 16);
}

} // namespace tavrin
