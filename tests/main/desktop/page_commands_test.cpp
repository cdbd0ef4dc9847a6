/*
 * The tests raise the window's own button and menu clicks and then read back what arrived at a
 * fake browser engine or a speech recorder. The printing tests keep only the ExecWB entries of the
 * engine's call log, so navigation calls don't disturb the counts. With the split screen on, a
 * scripted input box chooses which browser gets the command, so its answer must be set up before
 * the click. The reading test runs as one chain, in which each step starts from the voice and
 * clipboard state left by the step before.
 */
#include <gtest/gtest.h>

#include "main/desktop/page_commands.h"
#include "platform/browser/fake_engine.h"
#include "platform/browser/web_browser.h"
#include "platform/media/clipboard.h"
#include "platform/media/speech.h"
#include "tests/main/desktop/desktop_tools_fixture.h"

using desktop_test::AnnaRunning;

namespace {

// The cast is unchecked, so b must run on a FakeEngine. The log is never reset between clicks;
// callers compare sizes or look at the last entry.
QStringList commandsOf(browser::WebBrowser& b)
{
    QStringList out;
    for (const QString& c : static_cast<browser::FakeEngine*>(b.engine())->calls())
        if (c.startsWith(QLatin1String("ExecWB")))
            out << c;
    return out;
}

struct Pages : AnnaRunning {
    // Looks up websw at every call, so it follows the current tab and not the one that was current
    // at the start.
    browser::WebBrowser& tab() { return *w().TabBrowser(w().websw); }
    // Sets only the two switches by hand, with no click and no layout. Together they are enough to
    // make the page commands ask for a side.
    void splitScreen()
    {
        w().srchsw = QStringLiteral("b");
        w().favsw = QStringLiteral("x");
    }
};

TEST(PageCommands, WithoutTheSplitScreenTheCurrentTabIsUsedWithoutAQuestion)
{
    Pages p;
    struct Case {
        std::function<void(tavrin::frmBrowse&)> click;
        const char* command;
    };
    const Case cases[] = {
        {[](tavrin::frmBrowse& w) { w.Command13->Click.raise(); }, "ExecWB 6 0"},
        {[](tavrin::frmBrowse& w) { w.mnuprint(0).Click.raise(); }, "ExecWB 6 0"},
        {[](tavrin::frmBrowse& w) { w.mnuprintpre->Click.raise(); }, "ExecWB 7 0"},
        {[](tavrin::frmBrowse& w) { w.mnuprintset(1).Click.raise(); }, "ExecWB 8 0"},
        {[](tavrin::frmBrowse& w) { w.mnuprint(2).Click.raise(); }, "ExecWB 4 0"},
        {[](tavrin::frmBrowse& w) { w.Command14->Click.raise(); }, "ExecWB 6 0"},
    };
    for (const Case& c : cases) {
        // The count is needed because neighbouring cases expect the same text: after the first
        // click "ExecWB 6 0" is already the last entry, so a second button that did nothing would
        // pass on the text alone.
        const int before = commandsOf(p.tab()).size();
        c.click(p.w());
        const QStringList now = commandsOf(p.tab());
        ASSERT_EQ(now.size(), before + 1) << c.command;
        EXPECT_EQ(now.last(), QString::fromLatin1(c.command));
    }
    // No answer was scripted, so an input box opened by one of the six clicks would be listed
    // here.
    EXPECT_TRUE(p.dialogs.shown().isEmpty());
}

TEST(PageCommands, TheSplitScreenAsksLeftOrRight)
{
    Pages p;
    p.splitScreen();
    p.dialogs.expectInputBox(QStringLiteral("Print from Browser on Left or Right??"),
                             QStringLiteral("1"));
    p.w().Command13->Click.raise();
    EXPECT_EQ(commandsOf(*p.w().WebBrowser2), QStringList{QStringLiteral("ExecWB 6 0")});
    EXPECT_TRUE(p.dialogs.prompts().last().endsWith(
        QStringLiteral("\r\n\r\nEnter 1 for left, 2 for right.")));

    // Answer 1 went to WebBrowser2; answer 2 must go to the current tab.
    p.dialogs.expectInputBox(QStringLiteral("Save Document from Browser"), QStringLiteral("2"));
    p.w().mnuprint(2).Click.raise();
    EXPECT_EQ(commandsOf(p.tab()).last(), QStringLiteral("ExecWB 4 0"));

    // The sum covers both sides, so a command sent to either browser after an empty or cancelled
    // answer would raise it.
    const int before = commandsOf(p.tab()).size() + commandsOf(*p.w().WebBrowser2).size();
    p.dialogs.expectInputBox(QStringLiteral("Print Preview"), QString());
    p.w().mnuprintpre->Click.raise();
    p.dialogs.expectInputBoxCancel(QStringLiteral("Page Setup"));
    p.w().mnuprintset(1).Click.raise();
    EXPECT_EQ(commandsOf(p.tab()).size() + commandsOf(*p.w().WebBrowser2).size(), before);
}

TEST(PageCommands, PrintPressesTheXpButtonsEvenWhenTheQuestionIsCancelled)
{
    Pages p;
    p.splitScreen();
    p.w().xpsw = QStringLiteral("x");
    p.dialogs.expectInputBoxCancel(QStringLiteral("Print from Browser"));
    p.w().Command13->Click.raise();
    EXPECT_EQ(p.w().printsw, QStringLiteral("x"));
    // find gives null for an index that isn't loaded, and such a button is skipped.
    for (int i : {36, 8})
        if (controls::ucButton* b = p.w().ucButton1.find(i)) {
            EXPECT_TRUE(b->Checked());
            EXPECT_EQ(b->ButtonStyle(), 1);
        }
    p.w().xpsw.clear();
}

TEST(PageCommands, TheSecondPrintButtonDoesNothingOnATabThatNeverNavigated)
{
    Pages p;
    tavrin::frmBrowse& w = p.w();
    // A browser made afresh for tab 2 that was never given a page.
    w.WebBrowser9.Unload(2);
    // Unloading index 2 first makes Load build a new element, whose LocationURL is empty, instead
    // of keeping a browser that already has a page.
    ASSERT_TRUE(w.WebBrowser9.Load(2));
    browser::WebBrowser& fresh = w.WebBrowser9(2);
    ASSERT_TRUE(fresh.LocationURL().isEmpty());
    w.websw = 2;
    w.Command14->Click.raise();
    EXPECT_TRUE(commandsOf(fresh).isEmpty());
    // Once it shows a page, the same button prints it without a question.
    fresh.Navigate2(QStringLiteral("http://one.test/"));
    // The fake page load runs on the test's clock, so it needs this step to complete before the
    // click.
    p.clock->advance(500);
    w.Command14->Click.raise();
    EXPECT_EQ(commandsOf(fresh), QStringList{QStringLiteral("ExecWB 6 0")});
}

TEST(ReadingAloud, PageSelectionClipboardPauseAndStop)
{
    // Declared before Pages, so the recorder exists before the window starts and is destroyed
    // after it.
    media::SpeechRecorder voice;
    Pages p;
    p.web.addPage([] {
        browser::FakePage page =
            tavrin_test::Page(QStringLiteral("http://text.test/"), QStringLiteral("Text"));
        page.text = QStringLiteral("Hello from the page");
        return page;
    }());
    p.tab().Navigate2(QStringLiteral("http://text.test/"));
    p.clock->advance(500);
    tavrin::frmBrowse& w = p.w();

    w.mnuprint(4).Click.raise();
    EXPECT_EQ(voice.spoken().back(), QStringLiteral("Hello from the page"));

    w.mnuprint(7).Click.raise();
    EXPECT_TRUE(w.mnuprint(7).Checked());
    EXPECT_EQ(voice.state(), media::Speaker::State::Paused);
    w.mnuprint(7).Click.raise();
    EXPECT_FALSE(w.mnuprint(7).Checked());
    EXPECT_EQ(voice.state(), media::Speaker::State::Speaking);

    // A new speak during a pause takes a new voice and removes the check.
    w.mnuprint(7).Click.raise();
    media::setClipboardText(QStringLiteral("from the clipboard"));
    w.mnuprint(6).Click.raise();
    EXPECT_FALSE(w.mnuprint(7).Checked());
    EXPECT_EQ(voice.spoken().back(), QStringLiteral("from the clipboard"));

    // Nothing selected: nothing read, the clipboard left empty.
    const size_t spoken = voice.spoken().size();
    // The clipboard still holds the text of the step before. Were it not emptied ahead of the
    // copy, that old text would be read as if it were the selection, hence the check on the count
    // and on the empty clipboard.
    w.mnuprint(5).Click.raise();
    EXPECT_EQ(voice.spoken().size(), spoken);
    EXPECT_EQ(media::clipboardText(), QString());
    EXPECT_EQ(commandsOf(p.tab()).last(), QStringLiteral("ExecWB 12 0"));

    w.mnuprint(8).Click.raise();
    EXPECT_EQ(voice.calls().back().call, media::SpeechRecorder::Call::Stop);
}

} // namespace
