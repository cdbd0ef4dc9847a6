/*
 * Runs one small browser window in two modes, told apart by whether setupsw is empty, together
 * with the host that makes, fills and releases it. In setup mode the menu handlers collect
 * address, size, scroll offsets, position and refresh interval, and write them to a settings file
 * or read them back. In display mode the host copies the same values from a command's fields into
 * the form before it navigates. Page events then put handlers on the new page and scroll it to
 * rpress1 and tpress1, while a one-second timer handles stopping, the end time and refreshing.
 */
#include "cycler/monitor/bib_window.h"

#include "cycler/monitor/command_line.h"
#include "cycler/monitor/monitor_files.h"
#include "cycler/setup/quorrel_form.h"
#include "platform/dialogs/dialogs.h"
#include "platform/vb/convert.h"
#include "platform/vb/datetime.h"
#include "platform/vb/error.h"
#include "platform/vb/text_file.h"
#include "platform/win/settings.h"

namespace monitor {

namespace {
const QString kTitle = QStringLiteral("Quorrel");

// Runs at load and again before each timed refresh, so a window that has slipped behind others
// comes back to the front.
void putOnTop(forms::Form& f)
{
    win::SaveSetting(QStringLiteral("Qlsv1"), QStringLiteral("Options"), QStringLiteral("Top"),
                     QStringLiteral("TRUE"));
    f.setAlwaysOnTop(true);
}

// A whole number of a settings line or command field (number lines carry blanks around it).
std::optional<long> wholeNumber(const QString& text)
{
    try {
        return long(vb::CLng(text));
    } catch (...) {
        // Text that is no number answers "none", as asked: a caller's answer, not a failure.
        return std::nullopt;
    }
}
} // namespace

// The name goes into the path as given, so a caller checks it with isSafeFileNamePart first, as
// mnusave_Click does. mnuopen_Click takes the same pattern apart to get the name back, so the two
// must change together.
QString BibSettingsFile(const QString& folder, const QString& name)
{
    return folder + QStringLiteral("/Quorrel-BIB-") + name + QStringLiteral(".bib");
}

frmQuorrel7::frmQuorrel7(const QString& folder) : folder_(folder)
{
    Load.connect([this] { Form_Load(); });
    Resize.connect([this] { Form_Resize(); });
}

void frmQuorrel7::design()
{
    setup::setUpQuorrelForm(*this, QStringLiteral("Quorrel  Browser-In-Browser Setup"), 5535, 5040,
                            ownerIcon);

    // The two top menus go on the window's menu bar (display mode hides them at load).
    mnusetup->setParentMenu(nullptr);
    mnusetup->setCaption(QStringLiteral("&Setup"));
    const std::pair<forms::Menu*, const char*> items[] = {
        {&*mnuent, "&Enter Web Address For This BIB"},
        {&*mnusetref, "Set Re&fresh Interval For This BIB"},
        {&*mnusetpos, "Set BIB Screen &Position"},
        {&*mnusave, "&Save BrowserInBrowser Settings"},
        {&*mnuopen, "&Open/Renam/Delete a Saved BrowserInBrowser Setting"},
        {&*mnuddsdfk, "-"},
        {&*mnuref, "&Refresh Web Site"},
        {&*mnusbar, "&Turn Off/On Scrollbars"}};
    for (const auto& [menu, caption] : items) {
        menu->setParentMenu(&*mnusetup);
        menu->setCaption(QString::fromUtf8(caption));
    }
    mnuinf->setParentMenu(nullptr);
    mnuinf->setCaption(QStringLiteral("&Info"));
    mnuinfo->setParentMenu(&*mnuinf);
    mnuinfo->setCaption(QStringLiteral("&Info"));
    mnuent->Click.connect([this] { mnuent_Click(); });
    mnusetref->Click.connect([this] { mnusetref_Click(); });
    mnusetpos->Click.connect([this] { mnusetpos_Click(); });
    mnusave->Click.connect([this] { mnusave_Click(); });
    mnuopen->Click.connect([this] { mnuopen_Click(); });
    mnuref->Click.connect([this] { WebBrowser1->Refresh(); });
    mnusbar->Click.connect([this] { mnusbar_Click(); });
    mnuinfo->Click.connect([this] { mnuinfo_Click(); });

    WebBrowser2->setVisible(false);
    WebBrowser1->setSilent(true);
    WebBrowser2->setSilent(true);
    // Each navigation can bring a new page window, and handlers put on the old one do not carry
    // over, so bind1 runs again at every stage of loading.
    WebBrowser1->BeforeNavigate2.connect(
        [this](browser::Dispatch, QString, int, QString, QByteArray, QString, bool&) { bind1(); });
    WebBrowser1->DocumentComplete.connect([this](browser::Dispatch, QString) {
        bind1();
        scrollPage();
    });
    // The page can still grow after DocumentComplete, so the saved offsets are applied once more
    // here. Display mode hides the scrollbars first, as the page shows only the saved part.
    WebBrowser1->DownloadComplete.connect([this] {
        bind1();
        if (displayMode())
            WebBrowser1->Document().setBodyScroll(QStringLiteral("no"));
        scrollPage();
    });
    // Pages the shown page opens land in the hidden browser, which stops them.
    auto intoHidden = [this](browser::Dispatch& ppDisp, bool&) {
        WebBrowser2->setRegisterAsBrowser(true);
        WebBrowser2->setRegisterAsDropTarget(false);
        // Handing back the hidden browser's object makes the new page load there instead of in a
        // window of its own. The cancel flag is left alone.
        ppDisp = WebBrowser2->Object();
    };
    WebBrowser1->NewWindow2.connect([this, intoHidden](browser::Dispatch& d, bool& c) {
        bind1();
        intoHidden(d, c);
    });
    WebBrowser2->NewWindow2.connect(intoHidden);
    WebBrowser2->DownloadBegin.connect([this] { WebBrowser2->Stop(); });
    WebBrowser2->NavigateComplete2.connect(
        [this](browser::Dispatch, QString) { WebBrowser2->Stop(); });

    // One tick a second drives the stop flag, the end time and the refresh, so each of them acts
    // up to about a second late.
    Timer1->setInterval(1000);
    Timer1->setEnabled(true);
    Timer1->Tick.connect([this] { Timer1_Tick(); });
}

void frmQuorrel7::Form_Load()
{
    try {
        if (displayMode()) {
            setCaption(QString());
            mnusetup->setVisible(false);
            mnuinf->setVisible(false);
            setBorderStyle(forms::vbBSNone); // no title bar
        }
        putOnTop(*this);
    } catch (...) {
        vb::recordSwallowedException(std::current_exception());
    }
}

// Fits the browser to the form, leaving more height free in setup mode for the title bar and
// menus. A form of 5000 by 5000 gives a browser of 4900 by 4325 in setup mode and 4940 by 4940 in
// display mode. The lower bound of 0 keeps a very small form from giving a negative size.
void frmQuorrel7::Form_Resize()
{
    try {
        if (displayMode())
            WebBrowser1->Move(-10, 0, std::max(0.0, Width() - 60), std::max(0.0, Height() - 60));
        else
            WebBrowser1->Move(-10, 0, std::max(0.0, Width() - 100), std::max(0.0, Height() - 675));
    } catch (...) {
        vb::recordSwallowedException(std::current_exception());
    }
}

void frmQuorrel7::bind1()
{
    const browser::Document doc = WebBrowser1->Document();
    // Returning true tells the page that its script error has been dealt with, so none is reported
    // on an unattended screen.
    wind1_.handlers.onerror = [](const QString&, const QString&, int) { return true; };
    // The offsets follow the user's scrolling only in setup mode. In display mode they are the
    // saved target that scrollPage returns to after every refresh, so the page's own scrolling
    // must not overwrite them.
    wind1_.handlers.onscroll = [this] {
        if (displayMode())
            return;
        const browser::ElementBox body = WebBrowser1->Document().body();
        rpress1 = body.scrollLeft;
        tpress1 = body.scrollTop;
    };
    wind1_.bind(doc.parentWindow());
    wind2_.handlers.onerror = [](const QString&, const QString&, int) { return true; };
    wind2_.bind(WebBrowser2->Document().parentWindow());
}

void frmQuorrel7::scrollPage()
{
    WebBrowser1->Document().parentWindow().scrollTo(int(rpress1), int(tpress1));
}

// The stop flag is tested before the mode, so it closes a setup window too; the end time and the
// refresh apply to display mode alone. Each Unload is followed by a return because nothing after
// it should touch a closed window.
void frmQuorrel7::Timer1_Tick()
{
    try {
        if (stopsw == QStringLiteral("x")) {
            forms::Unload(*this);
            return;
        }
        if (!displayMode())
            return;
        const QDateTime now = vb::Now();
        if (now > ltim) {
            if (onDisplayEnded)
                onDisplayEnded();
            forms::Unload(*this);
            return;
        }
        if (refreshint.isEmpty())
            return;
        // An empty interval or one that is no number means the page is not refreshed. Fractions
        // work: "0.5" gives 30 seconds.
        const auto minutes = vb::parseNumber(refreshint);
        if (!minutes)
            return;
        // The first tick only sets the due time, since the page has just been loaded. With "5" and
        // a first tick at 12:00:00, the refresh comes on the first tick after 12:05:00, and the
        // next is counted from that refresh.
        if (!nextRefresh_.isValid())
            nextRefresh_ = now.addSecs(qint64(*minutes * 60));
        if (now > nextRefresh_) {
            putOnTop(*this);
            WebBrowser1->Refresh();
            nextRefresh_ = now.addSecs(qint64(*minutes * 60));
            // Raising and refreshing this window may take the focus, so it is handed back to the
            // main browser.
            if (focusMain)
                focusMain();
        }
    } catch (...) {
        vb::recordSwallowedException(std::current_exception());
    }
}

// ---- setup mode ------------------------------------------------------------------------

void frmQuorrel7::mnuent_Click()
{
    const QString answer = dialogs::InputBox(
        QStringLiteral("Enter a Web Address To Go To, Then Click OK"), kTitle, biburl);
    if (answer.isEmpty())
        return;
    // Only web pages can be sent to the machines; they refuse anything else.
    if (!isWebAddress(answer)) {
        dialogs::MsgBox(QStringLiteral("Only http and https addresses can be shown in a "
                                       "BrowserInBrowser."));
        return;
    }
    WebBrowser1->Navigate(answer);
    // A new address starts at the top left, while entering the same one again keeps the scroll
    // offsets. The comparison needs the old biburl, so that is replaced last.
    if (answer != biburl) {
        rpress1 = 0;
        tpress1 = 0;
    }
    biburl = answer;
}

void frmQuorrel7::mnusetref_Click()
{
    // InputBoxEx is used because an empty answer has a meaning here: OK on an empty box turns
    // refreshing off, while Cancel keeps the old interval.
    const dialogs::InputBoxResult r = dialogs::InputBoxEx(
        QStringLiteral(
            "Enter a refresh interval for this BIB web site.\r\n\r\nNumber entered is in "
            "Minutes."),
        kTitle, refreshint);
    if (!r.cancelled)
        refreshint = r.text;
}

void frmQuorrel7::mnusetpos_Click()
{
    const QString answer = dialogs::InputBox(
        QStringLiteral("Enter screen position for this BIB.\r\n\r\nTR = Top Right\r\nCR = Center "
                       "Right\r\nBR = Bottom Right"),
        kTitle, bibpos);
    if (!answer.isEmpty())
        bibpos = answer.toUpper();
}

void frmQuorrel7::mnusave_Click()
{
    const QString name = dialogs::InputBox(
        QStringLiteral("This will save the settings for current window as a file that can be run "
                       "on any machine running the Quorrel. This saves Web Address, Window size, "
                       "ScrollBar Positions, Refresh Interval, and BIB Screen Position, so it will "
                       "look just like you set it when displayed as a BIB on Quorrel screen. "
                       "\r\n\r\nEnter a Name for this BrowserInBrowser."),
        kTitle, bibname);
    if (name.isEmpty())
        return;
    // The name becomes part of a file name in Quorrel's folder.
    if (!isSafeFileNamePart(name)) {
        dialogs::MsgBox(QStringLiteral("A BrowserInBrowser name cannot hold \\, /, :, \"..\" or "
                                       "control characters."),
                        dialogs::vbOKOnly, kTitle);
        return;
    }
    if (bibpos.isEmpty())
        bibpos = QStringLiteral("BR");
    // The order of these seven lines is a file format. mnuopen_Click reads them back by index, and
    // ShowBrowserInBrowser expects the same values one place later, as fields 1 to 7. The address
    // saved is the page now shown, which differs from biburl once the user has followed a link.
    const vb::FileResult r = vb::writeLines(
        BibSettingsFile(folder_, name),
        {bibpos, vb::PrintNumber(static_cast<long long>(Width())),
         vb::PrintNumber(static_cast<long long>(Height())),
         vb::PrintNumber(static_cast<long long>(rpress1)),
         vb::PrintNumber(static_cast<long long>(tpress1)), WebBrowser1->LocationURL(), refreshint});
    dialogs::MsgBox(r ? QStringLiteral("BrowserInBrowser Settings Saved.")
                      : QStringLiteral("BrowserInBrowser Settings were not saved: ") + r.error,
                    dialogs::vbOKOnly, kTitle);
}

void frmQuorrel7::mnuopen_Click()
{
    CommonDialog1->InitDir = folder_;
    CommonDialog1->Filter = QStringLiteral("Quorrel-BIB (Quorrel-BIB-*.bib)|;Quorrel-BIB-*.bib|");
    CommonDialog1->FilterIndex = 1;
    CommonDialog1->FileName.clear();
    CommonDialog1->CancelError = true;
    if (CommonDialog1->ShowOpen() != 0 || CommonDialog1->FileName.isEmpty())
        return;
    const QString path = CommonDialog1->FileName;
    const QStringList lines = vb::readLines(path).value_or(QStringList());
    // Stops at the first line that cannot be read; sizes and positions are whole numbers of any
    // size a window or page can have.
    if (lines.size() < 1)
        return;
    bibpos = lines[0];
    long* numbers[] = {&bibwidth, &bibheight, &rpress1, &tpress1};
    for (int i = 0; i < 4; ++i) {
        const auto n = wholeNumber(lines.value(i + 1));
        if (!n)
            return;
        *numbers[i] = *n;
    }
    if (lines.size() < 7)
        return;
    biburl = lines[5];
    refreshint = lines[6];
    setWidth(double(bibwidth));
    setHeight(double(bibheight));
    WebBrowser1->Navigate(biburl);
    // For a file called Quorrel-BIB-Weather.bib this leaves "Weather". Searching from the end
    // skips a "BIB-" in a folder name.
    QString n = path.mid(path.lastIndexOf(QStringLiteral("BIB-")) + 4);
    n.remove(QStringLiteral(".bib"));
    bibname = n;
}

void frmQuorrel7::mnusbar_Click()
{
    // A tick means the scrollbars are off. The choice acts on the page now shown and is not part
    // of the settings file.
    mnusbar->setChecked(!mnusbar->Checked());
    WebBrowser1->Document().setBodyScroll(mnusbar->Checked() ? QStringLiteral("no")
                                                             : QStringLiteral("yes"));
}

void frmQuorrel7::mnuinfo_Click()
{
    dialogs::MsgBox(
        QStringLiteral(
            "With BrowserInBrowser, you can setup a smaller window that will be displayed in the "
            "main Quorrel ") +
            QStringLiteral("either at the Top Right, Center Right, or Bottom Right. This can be "
                           "used for special things such as a weather ") +
            QStringLiteral("satellite display or special news bulletins. You can enter in any web "
                           "address(url) to navigate to and then adjust the size of the window and "
                           "adjust the scrollbar vertical ") +
            QStringLiteral("and horizontal positions to narrow in on any part of the web page. You "
                           "can set a refresh time for the web page and save ") +
            QStringLiteral("all settings giving it a BIB name. You can then send it to a selected "
                           "machine and it will display the BIB on the selected machine. ") +
            QStringLiteral("You can also set a length of time for it to display on selected "
                           "machine or send a Stop BrowserInBrowser message to stop it."),
        dialogs::vbOKOnly, kTitle);
}

// ---- the main window's side ------------------------------------------------------------------

BibWindowHost::BibWindowHost(MonitorState& state, CyclerLink& link, const QString& folder)
    : s_(state), link_(link), folder_(folder)
{
}

BibWindowHost::~BibWindowHost()
{
    close();
}

void BibWindowHost::close()
{
    if (form_ && form_->isLoaded())
        forms::Unload(*form_);
}

// The form object stays in form_ after it unloads, so a non-null pointer alone does not mean there
// is a window; callers get null once it is closed.
frmQuorrel7* BibWindowHost::window() const
{
    return form_ && form_->isLoaded() ? form_.get() : nullptr;
}

bool BibWindowHost::visible() const
{
    return window() && form_->Visible();
}

// The old object is freed here rather than at Unload, which lets the form unload itself from its
// own timer handler. The callbacks may hold this because the host owns the form and outlives it.
frmQuorrel7& BibWindowHost::ensure()
{
    // An unloaded window is released: the next one starts with every variable empty.
    if (!form_ || !form_->isLoaded()) {
        form_ = std::make_unique<frmQuorrel7>(folder_);
        form_->onDisplayEnded = [this] { s_.bibsw.clear(); };
        form_->focusMain = [this] { link_.focusMainBrowser(); };
    }
    return *form_;
}

void BibWindowHost::ShowBrowserInBrowser(const QStringList& fields)
{
    // A display command that arrives while a window is showing, in either mode, is dropped.
    if (visible())
        return;
    frmQuorrel7& f = ensure();
    const QDateTime now = vb::Now();
    // The end time is in place before Load, ahead of the first timer tick. A length that cannot be
    // read leaves the default of one month.
    f.ltim = defaultEndTime(now);
    if (!fields.value(9).isEmpty()) {
        if (const auto end = lengthEndTime(fields.value(9), now))
            f.ltim = *end;
    }
    forms::Load(f);
    f.mnusetup->setVisible(false);
    f.mnuinf->setVisible(false);
    f.bibpos = fields.value(1);
    s_.bibsw = fields.value(1);
    if (const auto w = wholeNumber(fields.value(2)))
        f.setWidth(double(*w));
    // The saved height includes the title bar and menus, which display mode lacks. A saved 5000
    // becomes 4375, giving a browser of 4315 against 4325 in setup. A size that is no number keeps
    // the current one.
    if (const auto h = wholeNumber(fields.value(3)))
        f.setHeight(std::max(0.0, double(*h) - 625));
    // Called once the position and size are known, because the layout places this window.
    link_.LayoutCyclerWindow();
    // The offsets are set before Navigate, since the page events scroll to them as the page loads.
    f.rpress1 = wholeNumber(fields.value(4)).value_or(0);
    f.tpress1 = wholeNumber(fields.value(5)).value_or(0);
    f.WebBrowser1->Navigate(fields.value(6));
    f.refreshint = fields.value(7);
    s_.bibname = fields.value(8);
    f.Show();
    link_.focusMainBrowser();
}

void BibWindowHost::StopBrowserInBrowser()
{
    // Only raises the flag; the next Timer1_Tick does the closing.
    if (window())
        form_->stopsw = QStringLiteral("x");
}

void BibWindowHost::openSetup(double left, double top)
{
    frmQuorrel7& f = ensure();
    // Set before Load, because Form_Load removes the caption, menus and border when it finds this
    // empty.
    f.setupsw = QStringLiteral("x");
    if (visible())
        return;
    forms::Load(f);
    f.mnusetup->setVisible(true);
    f.Move(left + 500, top + 500, 5000, 5000);
    f.WebBrowser1->Navigate(QStringLiteral("about:blank"));
    f.Show();
}

} // namespace monitor
