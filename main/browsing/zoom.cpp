// Zoom: the zoom box Combo2(2) ("1 0 0 %"), the zoom list (5 to 500 %, shown from 25 %), and Ctrl
// with plus, minus and 0. A zoom applies to the current tab, to the second browser, or to every
// browser of the window; each browser keeps its own in tabzoom so that a new page gets it again.

#include "main/browsing/zoom.h"

#include "main/browsing/browsing_util.h"
#include "main/browsing/browsing_window_vars.h"
#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"
#include "platform/win/window_calls.h"

namespace tavrin {

using browsing::kMaxTabs;

namespace {
// Twips, like the cursor position and the window size that ShowZoomList compares them with.
constexpr double kZoomListWidth = 1100;
constexpr double kZoomListHeight = 2000;
} // namespace

// Expects the compact form: "100%" becomes "1 0 0 %". Only four characters are read, so a text
// already spaced would lose its end: "1 0 0 %" would come out as "1 0".
QString ZoomDisplayForm(const QString& text)
{
    QString out;
    for (QChar c : text.left(4)) {
        if (c == QLatin1Char(' '))
            continue;
        out += c;
        out += QLatin1Char(' ');
    }
    return out.trimmed();
}

QString ZoomBoxEntry(const QString& typed)
{
    // More than four characters is taken as the spaced form already, such as "7 5 %", and kept.
    // Shorter text is spaced and given its sign: "75" and "75%" both become "7 5 %".
    if (typed.size() > 4)
        return typed;
    QString out = ZoomDisplayForm(typed);
    if (out.isEmpty())
        return QStringLiteral("1 0 0 %");
    if (!out.contains(QLatin1Char('%')))
        out += QStringLiteral(" %");
    return out;
}

QString ZoomValueOf(const QString& boxText)
{
    // Seven characters are just enough for "1 0 0 %", which gives "100%". Blanks in front count
    // too, so a zoom list row with its three leading blanks must be trimmed before it comes here.
    QString v = boxText.left(7);
    v.remove(QLatin1Char(' '));
    return v;
}

// Code "a" adds 5 and "s" takes 5 away, so "100%" becomes "105%" or "95%"; with another code, or
// none, the value comes back unchanged. Going down stops at 10 ("12%" gives "10%"), and text that
// is no number gives 10 as well. ApplyZoom puts the result through ShowableZoom afterwards.
QString SteppedZoom(const QString& value, const QString& zoomstep)
{
    QString number = value;
    number.remove(QLatin1Char('%'));
    if (zoomstep == QLatin1String("a"))
        return QString::number(qint64(vb::Val(number)) + 5) + QLatin1Char('%');
    if (zoomstep == QLatin1String("s")) {
        bool ok = false;
        const double n = number.trimmed().toDouble(&ok);
        qint64 down = qint64(n) - 5;
        if (!ok || down < 10)
            down = 10;
        return QString::number(down) + QLatin1Char('%');
    }
    return value;
}

// An empty entry in tabzoom stands for 100 %, and ShowZoomList reads it back that way.
QString StoredZoom(const QString& value)
{
    return value == QLatin1String("100%") ? QString() : value;
}

QString ShowableZoom(const QString& value)
{
    QString number = value;
    number.remove(QLatin1Char('%'));
    const qint64 percent = qint64(vb::Val(number));
    // Text without a positive number passes through unchanged, and ZoomBrowser then leaves the
    // browser as it is.
    if (percent <= 0)
        return value;
    if (percent < kLeastZoomPercent)
        return QString::number(kLeastZoomPercent) + QLatin1Char('%');
    if (percent > kMostZoomPercent)
        return QString::number(kMostZoomPercent) + QLatin1Char('%');
    // Returned exactly as it came, so ApplyZoom can tell by comparing whether a limit was applied.
    return value;
}

// ---- applying ----------------------------------------------------------------------------------

void frmBrowse::ZoomBrowser(browser::WebBrowser* b, const QString& value)
{
    // The lookups by number give null where no browser is loaded, so callers pass their result on
    // unchecked.
    if (!b)
        return;
    QString number = value;
    number.remove(QLatin1Char('%'));
    const int percent = int(vb::Val(number));
    if (percent <= 0)
        return; // no zoom the engine can show
    step([&] {
        // The command takes the percent as a number; the other way sets it as text with "%" on the
        // page's body and needs a document.
        if (is(browsingState().IE7OrLater, "x")) {
            b->ExecWB(63, 2, percent);
        } else {
            browser::Document d = b->Document();
            if (!d.isNull())
                d.setBodyZoom(QString::number(percent) + QLatin1Char('%'));
        }
    });
}

// Takes the value from tabzoom(0) for the second browser, otherwise from the box, then steps it,
// limits it, and stores and applies it. skipresize1 stays set for the whole run.
void frmBrowse::ApplyZoom()
{
    if (is(byp, "x"))
        return;
    skipresize1 = QStringLiteral("x");
    QString value;
    if (is(shft, "l"))
        value = ZoomValueOf(tabzoom(0));
    else
        step([&] { value = ZoomValueOf(Combo2(2).Text()); });
    const QString wanted = SteppedZoom(value, browsingVars(*this).zoomstep);
    value = ShowableZoom(wanted);
    // The box is rewritten only if a step or a limit changed what it should show: "1 0 0 %" with
    // step "a" becomes "1 0 5 %".
    if (!browsingVars(*this).zoomstep.isEmpty() || value != wanted) {
        step([&] {
            // The old holdsw is put back rather than cleared, so a hold set by a caller lasts
            // beyond this change.
            const QString keep = holdsw;
            holdsw = QStringLiteral("x");
            Combo2(2).setText(ZoomDisplayForm(value));
            holdsw = keep;
        });
    }

    bool allTabs = false;
    step([&] { allTabs = mnusnd(1).Checked(); });
    if (allTabs) {
        ZoomBrowser(&*WebBrowser2, value);
        ZoomBrowser(&*WebBrowser1, value);
        // Tab 1 is WebBrowser1, handled above, so the array is used from 2 on.
        for (int n = 2; n <= kMaxTabs; ++n)
            ZoomBrowser(WebBrowser9.find(n), value);
        // Entry 0 belongs to the second browser, so this loop starts at 0. Numbers without a
        // loaded browser get the zoom too.
        for (int n = 0; n <= kMaxTabs; ++n)
            tabzoom(n) = StoredZoom(value);
    } else if (is(shft, "l")) {
        tabzoom(0) = StoredZoom(value);
        ZoomBrowser(&*WebBrowser2, value);
    } else {
        tabzoom(websw) = StoredZoom(value);
        ZoomBrowser(TabBrowser(websw), value);
    }
    skipresize1.clear();
}

void frmBrowse::ZoomBoxEnter()
{
    if (browsingVars(*this).zoomEntering_)
        return; // the focus move below ends the box's edit once more
    // Stays set until after SetFocus, because it is the focus move that calls this method again.
    browsingVars(*this).zoomEntering_ = true;
    step([&] {
        forms::ComboBox& box = Combo2(2);
        const QString entry = ZoomBoxEntry(box.Text());
        if (entry != box.Text()) {
            const QString keep = holdsw;
            holdsw = QStringLiteral("x");
            box.setText(entry);
            holdsw = keep;
        }
    });
    ApplyCombo2Choice(2);
    step([&] { Check1(9).SetFocus(); });
    browsingVars(*this).zoomEntering_ = false;
}

void frmBrowse::ZoomKey(const QString& stepCode, bool normal)
{
    if (normal) {
        // A step left over here would move the 100 % by 5 when it is applied.
        browsingVars(*this).zoomstep.clear();
        step([&] {
            const QString keep = holdsw;
            holdsw = QStringLiteral("x");
            Combo2(2).setText(QStringLiteral("1 0 0 %"));
            holdsw = keep;
        });
        ApplyCombo2Choice(2);
        return;
    }
    browsingVars(*this).zoomstep = stepCode;
    ApplyCombo2Choice(2);
    // Cleared at once so that the next choice from the box is applied as it stands, without a
    // step.
    browsingVars(*this).zoomstep.clear();
}

void frmBrowse::ShowZoomList()
{
    holdsw = QStringLiteral("x");
    forms::ListBox& list = List1(0);
    list.Clear();
    // Makes 100 rows, with p percent at index p / 5 - 1, so 100 % is row 19. Each value has at
    // most four characters with its sign, which ZoomBoxEntry needs to space it.
    for (int p = 5; p <= 500; p += 5)
        list.AddItem(QStringLiteral("   ") + ZoomBoxEntry(QString::number(p) + QLatin1Char('%')));

    QString current;
    if (is(shft, "l")) {
        const QString z = tabzoom(0);
        current = (z.isEmpty() || z == QLatin1String("100%")) ? QStringLiteral("1 0 0 %")
                                                              : ZoomDisplayForm(z);
    } else {
        step([&] { current = Combo2(2).Text(); });
    }
    // Both sides are trimmed because the rows start with three blanks. A zoom between the steps,
    // such as 73 %, matches no row and leaves nothing selected.
    int selected = -1;
    for (int i = 0; i < list.ListCount(); ++i)
        if (list.List(i).trimmed() == current.trimmed()) {
            selected = i;
            break;
        }
    list.setListIndex(selected);
    list.setWidth(kZoomListWidth);
    list.setHeight(kZoomListHeight);
    ColorDropDownList();

    // Only with shft empty is the list moved to the cursor; otherwise it keeps its place.
    if (shft.isEmpty()) {
        const auto [x, y] = CursorInWindowTwips();
        double left = x;
        double top = y;
        // Opens upwards when there is no room below: with a height of 9000 and the cursor at 7000,
        // 9300 is too far down, so the top becomes 4900. In the same way the list goes to the left
        // of the cursor at the right edge.
        if (top + 300 + kZoomListHeight > Height())
            top = top - 100 - kZoomListHeight;
        if (left + kZoomListWidth > Width())
            left = left - kZoomListWidth;
        list.Move(left, top);
    }
    list.setToolTipText(QString());
    list.setVisible(true);
    holdsw.clear();
    // Records which list is open, with its own code for the second browser's zoom.
    ddown = is(shft, "l") ? QStringLiteral("zzzoom") : QStringLiteral("zzoom");
    list.ZOrder(0);
}

std::pair<double, double> frmBrowse::CursorInWindowTwips()
{
    win::POINT pt{};
    win::GetCursorPos(&pt);
    // The cursor comes in screen pixels and must be made relative to the window before scaling. At
    // 15 twips to a pixel, (200, 100) becomes (3000, 1500).
    win::ScreenToClient(hWnd(), &pt);
    return {double(pt.x) * 15, double(pt.y) * 15};
}

} // namespace tavrin
