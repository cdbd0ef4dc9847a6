/*
 * Runs print, preview, setup, save and speech commands against a window's browsers. The page
 * commands first settle which browser is meant, then send it a command through one helper that
 * ignores a null browser, so a cancelled question simply ends the command. Speech works on the
 * current tab or the clipboard without asking. Each window has one voice in the session, replaced
 * for each new reading and for Stop, while Pause acts on the voice already there.
 */
#include "main/desktop/page_commands.h"

#include <QPointer>
#include <map>

#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/desktop/busy_pointer.h"
#include "platform/browser/web_browser.h"
#include "platform/dialogs/dialogs.h"
#include "platform/media/clipboard.h"
#include "platform/media/speech.h"
#include "platform/vb/error.h"

namespace tavrin {

namespace {

bool secondBrowserBeside(const frmBrowse& f)
{
    return f.srchsw == QLatin1String("b") &&
           (f.favsw == QLatin1String("x") || f.favsw1 == QLatin1String("x"));
}

void exec(browser::WebBrowser* b, int command)
{
    if (b)
        vb::resumeNext([&] { b->ExecWB(command, browser::OLECMDEXECOPT_DODEFAULT); });
}

// The window's voice. Every speak and Stop take a new one, which silences the old.
media::Speaker& newVoice(frmBrowse& f)
{
    // Voices are kept by window address. Replacing the entry destroys the old speaker, so a
    // reference from an earlier call must not be used after the next call for the same window.
    std::unique_ptr<media::Speaker>& voice = f.session.desktop.voices[&f];
    if (voice)
        voice->stop();
    voice = std::make_unique<media::Speaker>();
    return *voice;
}

void speak(media::Speaker& voice, const QString& text)
{
    // Empty text is not spoken, but the previous reading has already been stopped by newVoice.
    if (!text.isEmpty())
        voice.speak(text);
}

} // namespace

browser::WebBrowser* PageCommandTarget(frmBrowse& f, const QString& question)
{
    if (secondBrowserBeside(f)) {
        const QString answer =
            dialogs::InputBox(question + QStringLiteral("\r\n\r\nEnter 1 for left, 2 for right."),
                              QStringLiteral("Tavrin"));
        // The answer is compared exactly: "1" gives the left browser, "2" goes on to the current
        // tab, and anything else, such as "1 " with a blank, gives no browser.
        if (answer == QLatin1String("1"))
            return &*f.WebBrowser2;
        if (answer != QLatin1String("2"))
            return nullptr;
    }
    return f.TabBrowser(f.websw);
}

void PrintCurrentPage(frmBrowse& f)
{
    vb::resumeNext([&] { f.PlayClickSound(); });
    if (f.xpsw == QLatin1String("x")) {
        for (int i : {36, 8})
            if (controls::ucButton* b = f.ucButton1.find(i)) {
                b->setChecked(true);
                b->setButtonStyle(1);
            }
        f.printsw = QStringLiteral("x");
    }
    exec(PageCommandTarget(f, QStringLiteral("Print from Browser on Left or Right??")),
         browser::OLECMDID_PRINT);
}

void PrintCurrentTabDirect(frmBrowse& f)
{
    vb::resumeNext([&] { f.PlayClickSound(); });
    browser::WebBrowser* b = f.TabBrowser(f.websw);
    // An empty address means the tab has not navigated, so there is nothing to print.
    if (b && !b->LocationURL().isEmpty())
        exec(b, browser::OLECMDID_PRINT);
}

void PrintPreview(frmBrowse& f)
{
    // Making the preview (the printer, its window, the first pages) takes seconds: the pointer
    // says the program is busy until the preview shows.
    browser::WebBrowser* target =
        PageCommandTarget(f, QStringLiteral("Print Preview from Browser on Left or Right??"));
    // Made only after the question is answered, so the busy pointer is not up while the user is
    // still choosing.
    const BusyPointer busy(f);
    exec(target, browser::OLECMDID_PRINTPREVIEW);
}

void PageSetup(frmBrowse& f)
{
    exec(PageCommandTarget(f, QStringLiteral("Page Setup for Browser on Left or Right??")),
         browser::OLECMDID_PAGESETUP);
}

void SaveCurrentPageAs(frmBrowse& f)
{
    exec(PageCommandTarget(f, QStringLiteral("Save Document from Browser on Left or Right??")),
         browser::OLECMDID_SAVEAS);
}

void SpeechCommand(frmBrowse& f, int index)
{
    forms::Menu* pause = f.mnuprint.find(7);
    browser::WebBrowser* tab = f.TabBrowser(f.websw);
    switch (index) {
    case 4: {
        // Taken before the tab is checked, so an earlier reading stops even when there is no page
        // to read.
        media::Speaker& voice = newVoice(f);
        // The body text of the tab's own document; frames are not read.
        if (tab) {
            // The page's text is followed live from the first reading on.
            if (browser::Engine* e = tab->engine())
                e->leaveLeanNow();
            vb::resumeNext([&] { speak(voice, tab->Document().innerText()); });
        }
        break;
    }
    case 5: {
        // Emptied before the copy, so that any text found afterwards comes from this copy and not
        // from before. The user's former clipboard contents are lost.
        media::clearClipboard();
        media::Speaker& voice = newVoice(f);
        exec(tab, browser::OLECMDID_COPY);
        const QString now = media::clipboardText();
        if (!now.isEmpty()) {
            speak(voice, now);
        } else {
            // The page copies on a later turn of the event loop: the voice speaks it then.
            QPointer<media::Speaker> later(&voice);
            // If another speak or Stop replaces the voice before the copy arrives, the guarded
            // pointer is null and the late text is not spoken.
            media::onNextClipboardChange(&voice, [later] {
                if (later)
                    speak(*later, media::clipboardText());
            });
        }
        break;
    }
    case 6:
        speak(newVoice(f), media::clipboardText());
        break;
    case 7: {
        if (!pause)
            return;
        pause->setChecked(!pause->Checked());
        // The voice is kept rather than replaced, so the same reading can go on after a pause.
        // With no voice yet, only the check changes.
        std::unique_ptr<media::Speaker>& voice = f.session.desktop.voices[&f];
        if (voice) {
            if (pause->Checked())
                voice->pause();
            else
                voice->resume();
        }
        return;
    }
    case 8:
        // A new voice silences the old one and is given nothing to say, which is all that Stop
        // needs.
        newVoice(f);
        break;
    default:
        return;
    }
    // Reached after 4, 5, 6 and 8, which have just made a new voice that is not paused. Pause
    // itself returns earlier, or its own check would be cleared here.
    if (pause)
        pause->setChecked(false);
}

} // namespace tavrin
