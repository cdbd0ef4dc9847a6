// A popup window saved as a BrowserInBrowser file (BIB<name>.txt, 16 lines): its address, bars,
// scroll position, AutoRefresh, place and size, frame, always-on-top, zoom and fitting state. A
// window opened on such a file takes the state back in two stages: the window at its first
// navigation, the page at its first completion.

#include "main/windows/bib_name.h"

#include "main/browsing/browsing_util.h"
#include "main/core/core_state.h"
#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/layout/main_window_layout.h"
#include "main/windows/popup_window_vars.h"
#include "main/windows/window_chrome.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/screen.h"
#include "platform/vb/convert.h"
#include "platform/vb/files.h"
#include "platform/vb/text_file.h"

namespace tavrin {

using browsing::ZoomBoxText;

namespace {

const QString kNamePrompt = QStringLiteral(
    "This will save the settings for current window and save it in your Favorites list/BIB tab "
    "where you can click on it later from your favorites list. Its like picture in picture but "
    "called BrowserInBrowser. Enter a Name for this BrowserInBrowser.");
const QString kBadName = QStringLiteral(
    "A BrowserInBrowser name cannot hold / \\ : * ? \" < > |, \"..\" or control characters. "
    "Please enter another name.");
const QString kReplace =
    QStringLiteral("A BrowserInBrowser of this name exists already. Do you want to replace it?");

// The first restore stage compares these exact words, case included, so they are part of the file
// format.
QString trueFalse(bool v)
{
    return v ? QStringLiteral("True") : QStringLiteral("False");
}

// Values kept from the first restore stage to the second, per window.
struct PageState {
    // Kept as the file's raw text. A blank scrollx or scrolly counts as 0 in the second stage, and
    // a blank refint leaves AutoRefresh alone.
    QString scrollx, scrolly, refint;
};
// The map is keyed by the window's address: the first stage fills the entry, the second takes it
// out again.
std::map<const frmBrowse*, PageState>& pageStates()
{
    static std::map<const frmBrowse*, PageState> states;
    return states;
}

} // namespace

bool IsUsableBibName(const QString& name)
{
    // Two dots in a row are refused anywhere in the name, so "a..b" fails as well as "..".
    if (name.trimmed().isEmpty() || name.contains(QLatin1String("..")))
        return false;
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    for (const QChar c : name)
        if (forbidden.contains(c) || c.category() == QChar::Other_Control ||
            c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return false;
    // A lone "." leaves nothing here and is refused, while "a.b" leaves "ab" and passes.
    return !name.trimmed().remove(QLatin1Char('.')).isEmpty();
}

// Joins the parts without checking them, so a typed name has to pass IsUsableBibName first, as it
// does in the save below.
QString BrowserInBrowserFile(const QString& dataFolder, const QString& name)
{
    return dataFolder + QStringLiteral("/BIB") + name + QStringLiteral(".txt");
}

// oldway picks the job. "bibx", set by NewWindowFirstShow, restores the window and leaves "bibz";
// NewWindowDocumentComplete turns that into "biby" at the page's first completion and calls again
// for the page state. With any other value the current window is saved.
void frmBrowse::BrowserInBrowser()
{
    const QString d = core().DataFolder;
    const forms::ScreenObject& screen = forms::Screen();

    if (is(oldway, "bibx")) {
        bibwin = QStringLiteral("x");
        const auto read = vb::readLines(d + QLatin1Char('/') + temp10);
        if (!read) {
            // Nothing to restore: the window stays as the popup set-up made it, and is shown.
            oldway = QStringLiteral("bibz");
            // With blank page values the second stage asks for no scrolling and leaves byp empty,
            // so AutoRefresh is not toggled.
            pageStates()[this] = PageState{};
            step([&] { Show(); });
            step([&] { SyncXPButtonStates(*this); });
            return;
        }
        // The mark stands through all the size changes below and is cleared just before the
        // closing layout.
        skipresize = QStringLiteral("b");
        const QStringList lines = read.value_or(QStringList());
        // Counts from 1, like the lines of the file. A file that is too short gives null, and the
        // setting concerned is skipped or takes a default.
        auto line = [&](int i) -> const QString* {
            return i <= lines.size() ? &lines[i - 1] : nullptr;
        };
        // A missing or non-numeric line leaves the variable as it was, so the window keeps its
        // present value for that measure.
        auto number = [&](int i, double& into) {
            if (const QString* l = line(i))
                if (auto v = vb::parseNumber(*l))
                    into = *v;
        };
        if (const QString* l = line(2)) {
            t5hide = *l;
            if (is(t5hide, "x"))
                step([&] { setHeight(Height() - Toolbar5->Height()); });
        }
        if (const QString* l = line(3)) {
            const bool shown = l->trimmed() == QLatin1String("True");
            step([&] { Label2->setVisible(shown); });
            if (!shown) {
                stbr.clear();
                step([&] { Image19->setVisible(false); });
                step([&] { Combo2(2).setVisible(false); });
                step([&] { setHeight(Height() - (LocationBarHeight(*this) - 75)); });
            }
        }
        if (const QString* l = line(4)) {
            toffsw = *l;
            if (is(toffsw, "x")) {
                step([&] { mnutbars(0).setChecked(true); });
                step([&] { mnutbars(0).Click.raise(); });
            }
        }
        // Scroll position and interval belong to the page, which is not there yet, so they wait
        // here for the second stage.
        PageState& page = pageStates()[this];
        page = PageState{};
        if (const QString* l = line(5))
            page.scrollx = *l;
        if (const QString* l = line(6))
            page.scrolly = *l;
        if (const QString* l = line(7)) {
            if (!l->isEmpty())
                step([&] { WebBrowser1->Document().setBodyScroll(*l); });
            if (*l == QLatin1String("no"))
                scrlsw = QStringLiteral("no");
        }
        if (const QString* l = line(8))
            page.refint = *l;
        // Read after the height cuts above, so the fallback height already allows for the hidden
        // bars.
        double top = Top(), left = Left(), height = Height(), width = Width();
        number(9, top);
        number(10, left);
        number(11, height);
        number(12, width);
        step([&] { Move(left, top, width, height); });
        // Only "True" makes the window resizable; any other text turns resbl off.
        if (const QString* l = line(13)) {
            resbl = l->trimmed() == QLatin1String("True");
            if (l->trimmed() == QLatin1String("False"))
                step([&] { LayoutMainWindow(*this); });
        }
        const bool onTop = !line(14) || line(14)->trimmed() == QLatin1String("True");
        if (const QString* l = line(15)) {
            tabzoom(1) = *l;
            if (!l->isEmpty())
                step([&] { Combo2(2).setText(ZoomBoxText(*l)); });
        }
        popwin = line(16) ? *line(16) : QStringLiteral("x");
        if (popwin.isEmpty()) {
            popsw1.clear();
            popupVars(*this).fitheightsw = QStringLiteral("x");
            popupVars(*this).fitwidthsw = QStringLiteral("x");
        }
        // Every bar off: Shift+Back brings them all back at once.
        if (is(t5hide, "x") && is(toffsw, "x") && is(scrlsw, "no") && stbr.isEmpty())
            chromeOf(*this).alloff = QStringLiteral("x");
        // Back inside the screen.
        step([&] {
            // On a screen 15000 high, a window at top 10000 with height 6000 would end at 16000,
            // so it moves to 15000 - 6000 - 700 = 8300. A window that already fits stays put.
            if (Top() + Height() > screen.Height())
                setTop(screen.Height() - Height() - 700);
            if (Left() + Width() > screen.Width())
                setLeft(screen.Width() - Width() - 450);
        });
        skipresize.clear();
        step([&] { LayoutMainWindow(*this); });
        oldway = QStringLiteral("bibz");
        if (onTop) {
            step([&] { ViewMenuCommand(*this, 17); });
            step([&] {
                Toolbar5->Buttons(6).setStyle(forms::tbrCheck);
                Toolbar5->Buttons(6).setValue(forms::tbrPressed);
            });
        }
        // Shown only now, with place, bars and layout settled.
        step([&] { Show(); });
        step([&] { SyncXPButtonStates(*this); });
        return;
    }

    if (is(oldway, "biby")) {
        // Copied before the erase, which destroys the stored entry.
        PageState page = pageStates()[this];
        pageStates().erase(this);
        // A byp that is not empty makes NewWindowDocumentComplete toggle AutoRefresh after this
        // returns, and then clear it.
        byp = page.refint;
        const double x = vb::parseNumber(page.scrollx).value_or(0);
        const double y = vb::parseNumber(page.scrolly).value_or(0);
        if (x > 0 || y > 0) {
            // rpress is the horizontal and tpress the vertical position; the caller scrolls there
            // when scrollsw is "x".
            rpress = int(std::nearbyint(x));
            tpress = int(std::nearbyint(y));
            scrollsw = QStringLiteral("x");
        }
        return;
    }

    // Save.
    QString name = temp10;
    // A window opened from "BIBnews.txt" offers "news" as the name.
    name.remove(QStringLiteral("BIB")).remove(QStringLiteral(".txt"));
    QString path;
    for (;;) {
        // The last entry is offered again after a refused name or a declined replacement. An empty
        // answer ends the save with nothing written.
        name = dialogs::InputBox(kNamePrompt, QStringLiteral("Tavrin"), name);
        if (name.isEmpty())
            return;
        if (!IsUsableBibName(name)) {
            dialogs::MsgBox(kBadName, dialogs::vbOKOnly | dialogs::vbExclamation,
                            QStringLiteral("Tavrin"));
            continue;
        }
        path = BrowserInBrowserFile(d, name);
        if (vb::FileExists(path) &&
            dialogs::MsgBox(kReplace, dialogs::vbYesNo | dialogs::vbQuestion,
                            QStringLiteral("Tavrin")) != dialogs::vbYes)
            continue;
        break;
    }
    step([&] { objWind1_onscroll(); }); // the page's scroll position, fresh
    QStringList lines;
    // Each value starts with a default that stands if its control cannot be read: an empty
    // address, and False for both switches.
    QString address;
    step([&] { address = Combo1->Text(); });
    bool status = false;
    step([&] { status = Label2->Visible(); });
    bool onTop = false;
    step([&] { onTop = mnuatop(17).Checked(); });
    // The position in this list is the line number the restore reads: 5 and 6 are the scroll
    // position, 9 to 12 top, left, height and width. A new value can only go at the end, or
    // existing files would be misread.
    lines << address << t5hide << trueFalse(status) << toffsw << vb::PrintNumber(rpress)
          << vb::PrintNumber(tpress) << scrlsw << refint(1) << vb::PrintNumber(Top())
          << vb::PrintNumber(Left()) << vb::PrintNumber(Height()) << vb::PrintNumber(Width())
          << trueFalse(resbl) << trueFalse(onTop) << tabzoom(1) << popwin;
    // On failure the return comes before popwin and the main window's byp are touched.
    if (const vb::FileResult r = vb::writeLines(path, lines); !r) {
        dialogs::MsgBox(QStringLiteral("The window could not be saved - nothing was entered (") +
                            r.error + QLatin1Char(')'),
                        dialogs::vbOKOnly | dialogs::vbExclamation, QStringLiteral("Tavrin"));
        return;
    }
    dialogs::MsgBox(QStringLiteral("Name entered in 'BIB' folder in your Favorites list/BIB tab."),
                    dialogs::vbOKOnly, QStringLiteral("Tavrin"));
    // Cleared only after the write, so the file holds the value the window had.
    popwin.clear();
    // This is the main window's byp; in a restored window the same field carries the refresh
    // interval.
    mainWindow().byp = QStringLiteral("loadfav");
}

} // namespace tavrin
