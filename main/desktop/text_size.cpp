/*
 * Offers five text sizes in a drop-down list at the pointer and applies a chosen level.
 * ShowTextSizeList preselects the current level, read from the session for an image viewer page
 * and otherwise from the main window's browser. ApplyTextSize resizes the viewer pages on show,
 * and only when there was none to resize sends the level to the browsers.
 */
#include "main/desktop/text_size.h"

#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/desktop/image_viewer.h"
#include "platform/browser/web_browser.h"
#include "platform/vb/error.h"
#include "platform/win/window_calls.h"

namespace tavrin {

namespace {

constexpr double kListWidth = 1100;
constexpr double kListHeight = 1200;

void setTextSize(frmBrowse& w, int level)
{
    auto set = [level](browser::WebBrowser* b) {
        if (b)
            vb::resumeNext([&] {
                b->ExecWB(browser::OLECMDID_ZOOM, browser::OLECMDEXECOPT_DONTPROMPTUSER, level);
            });
    };
    set(&*w.WebBrowser1);
    set(&*w.WebBrowser2);
    // Elements that are not loaded are skipped, and a browser that fails does not keep the rest
    // from getting the level.
    for (int n = 2; n <= 20; ++n)
        set(w.WebBrowser9.find(n));
}

} // namespace

QStringList TextSizeEntries()
{
    // The row number is the zoom level, 0 to 4, so the order matters.
    return {QStringLiteral("   Smallest"), QStringLiteral("   Smaller"),
            QStringLiteral("   Medium"), QStringLiteral("   Large"), QStringLiteral("   Largest")};
}

bool IsImageViewAddress(const QString& address)
{
    return address.contains(QLatin1String("JPGQvVIEW_"));
}

void ShowTextSizeList(frmBrowse& f)
{
    CoreState& core = f.session.core;
    int selected = 0;
    if (IsImageViewAddress(f.Combo1->Text()) && core.ImageViewSizeIndex >= 1) {
        selected = core.ImageViewSizeIndex;
    } else {
        // If the query fails, selected stays 0 and the Smallest row is highlighted.
        vb::resumeNext([&] {
            QVariant level;
            f.session.mainWindow().WebBrowser1->ExecWB(
                browser::OLECMDID_ZOOM, browser::OLECMDEXECOPT_DONTPROMPTUSER, {}, &level);
            selected = level.toInt();
        });
    }
    forms::ListBox& list = f.List1(0);
    f.holdsw = QStringLiteral("x");
    list.Clear();
    for (const QString& e : TextSizeEntries())
        list.AddItem(e);
    list.setWidth(kListWidth);
    list.setHeight(kListHeight);
    win::POINT p{};
    win::GetCursorPos(&p);
    win::ScreenToClient(f.hWnd(), &p);
    double x = p.x * 15.0;
    double y = p.y * 15.0;
    // A list that would pass the bottom edge opens upwards: with y 8000, list height 1200 and
    // window height 9000, 9500 is too low, so y becomes 6700 and the list spans 6800 to 8000,
    // ending at the pointer.
    if (y + 300 + list.Height() > f.Height())
        y = y - 100 - list.Height();
    if (x + list.Width() > f.Width())
        x = x - list.Width();
    list.Move(x, y + 100);
    vb::resumeNext([&] { list.setListIndex(std::clamp(selected, 0, 4)); });
    vb::resumeNext([&] { f.ColorDropDownList(); });
    list.setVisible(true);
    list.setToolTipText(QString());
    list.ZOrder();
    f.holdsw.clear();
    f.ddown = QStringLiteral("zoom");
}

void ApplyTextSize(frmBrowse& f, int level)
{
    TavrinSession& s = f.session;
    bool viewer = false;
    const QString address = f.Combo1->Text();
    if (IsImageViewAddress(address)) {
        // Only the program's own viewer pages in the data folder are rewritten.
        if (ResizeImageViewPage(s, address, level)) {
            viewer = true;
            vb::resumeNext([&] { f.RefreshCurrentTab(); });
        }
    }
    if (f.Combo2.Exists(0) && IsImageViewAddress(f.Combo2(0).Text())) {
        if (ResizeImageViewPage(s, f.Combo2(0).Text(), level)) {
            viewer = true;
            vb::resumeNext([&] { f.WebBrowser2->Refresh(); });
        }
    }
    // A viewer address whose page was not resized does not count, so the browsers still get the
    // level.
    if (viewer)
        return;
    setTextSize(f, level);
    // ShowTextSizeList reads the level from the main window, so that window must get it too.
    frmBrowse& first = s.mainWindow();
    if (&first != &f)
        setTextSize(first, level);
}

} // namespace tavrin
