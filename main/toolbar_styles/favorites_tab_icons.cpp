/*
 * Gives the eight favorites-area page tabs and the favorites bar their pictures, by key, from one
 * image list of the main window. The tab strip is detached from its list first and attached again
 * after the page pictures have been added; the tabs get their keys last.
 */
#include "main/toolbar_styles/favorites_tab_icons.h"

#include "main/core/frm_browse.h"
#include "platform/vb/error.h"

namespace tavrin {

void SetFavoritesTabIcons(frmBrowse& f)
{
    frmBrowse& m = f.mainWindow();
    vb::resumeNext([&] { f.TabStrip1(1).setImageList(nullptr); });
    forms::ImageList* list = nullptr;
    vb::resumeNext([&] {
        if (m.holdfav1 != QLatin1String("d7")) {
            list = &m.ImageList2(0);
            // The page pictures the sets do not draw come from the IE-look list.
            for (const char* key : {"groups", "bib", "web"})
                vb::resumeNext([&] {
                    const QString k = QLatin1String(key);
                    if (const gdi::ListImage* li = m.ImageList2(3).ListImages().Item(k))
                        list->ListImages().Add(k, li->picture());
                });
        } else {
            list = &m.ImageList2(3);
        }
    });
    // With no list found, the tab strip stays detached.
    if (!list)
        return;
    vb::resumeNext([&] { f.TabStrip1(1).setImageList(list); });
    const char* const pictures[8] = {"favorites", "web",  "groups", "history",
                                     "bib",       "spop", "search", "groups"};
    // Tabs count from 1 and the array from 0; tabs 3 and 8 both show groups.
    for (int n = 1; n <= 8; ++n) {
        const QString key = QLatin1String(pictures[n - 1]);
        vb::resumeNext([&] { f.TabStrip1(1).Tabs(n).setImage(key); });
        vb::resumeNext([&] { f.McToolBar1(1).SetButtonValue(n, 3, list->imageFor(key)); });
    }
}

} // namespace tavrin
