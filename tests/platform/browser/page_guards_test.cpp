// What a page may do to the program beyond showing itself, without the engine: how many boxes
// in a row before the box offers to stop them, how many windows a second without the user's
// hand, and a close request that reaches the program while a page's box is up.

#include "platform/browser/page_dialogs.h"
#include "platform/browser/page_guards.h"
#include "tests/support/event_wait.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

using namespace browser;

namespace {

TEST(PageDialogGate, TheThirdBoxInARowOffersToStopAndAStoppedPageGetsNoMore)
{
    using Ask = PageDialogGate::Ask;
    PageDialogGate gate;
    // {asked at, answered at, ticked stop, expected}
    const struct {
        qint64 ask;
        qint64 end;
        bool stop;
        Ask expected;
    } steps[] = {
        {0, 100, false, Ask::Show},
        {100, 5000, false, Ask::Show},          // a box read for five seconds ...
        {5000, 5100, false, Ask::ShowWithStop}, // ... the next one came at once: third in a row
        {9000, 9100, false, Ask::Show},         // a pause longer than the row allows
        {9200, 9300, false, Ask::Show},
        {9300, 9400, false, Ask::ShowWithStop},
        {9400, 9500, true, Ask::ShowWithStop},
        {9500, 9500, false, Ask::Refuse},
        {60000, 60000, false, Ask::Refuse}, // stopped for the rest of the page
    };
    for (const auto& s : steps) {
        EXPECT_EQ(int(gate.next(s.ask)), int(s.expected)) << s.ask;
        if (s.expected != Ask::Refuse)
            gate.answered(s.end, s.stop);
    }
    gate.newPage();
    EXPECT_EQ(int(gate.next(70000)), int(Ask::Show));
}

TEST(ScriptWindows, AFewASecondWithoutTheUsersHand)
{
    resetScriptWindowCount();
    // {time, allowed}
    const struct {
        qint64 at;
        bool allowed;
    } steps[] = {
        {1000, true}, {1001, true}, {1002, true}, {1003, false}, {1500, false}, {1999, false},
        {2000, true}, {2001, true}, {2002, true}, {2003, false}, {10000, true},
    };
    for (const auto& s : steps)
        EXPECT_EQ(mayOpenScriptWindow(s.at), s.allowed) << s.at;
    EXPECT_EQ(refusedWindowsText(1), "1 window the page opened on its own was refused");
    EXPECT_EQ(refusedWindowsText(37), "37 windows the page opened on its own were refused");
}

TEST(ScriptWindows, ADocumentOpensAFewInAllHoweverSlowlyItAsks)
{
    // One window every 450 ms keeps under the rate: the document's total ends it.
    resetScriptWindowCount();
    ScriptWindowCount document;
    int opened = 0;
    for (int i = 0; i < 40; ++i)
        opened += mayOpenScriptWindow(document, 1000 + i * 450) ? 1 : 0;
    EXPECT_EQ(opened, kScriptWindowsPerDocument);
    EXPECT_EQ(document.opened, kScriptWindowsPerDocument);
    EXPECT_EQ(document.refused, 40 - kScriptWindowsPerDocument);
    // Once refused it stays refused, however long it waits.
    EXPECT_FALSE(mayOpenScriptWindow(document, 1000000));
    // Its next document counts afresh.
    document = {};
    EXPECT_TRUE(mayOpenScriptWindow(document, 2000000));

    // A fast flood is refused by the rate first, and then for good.
    resetScriptWindowCount();
    ScriptWindowCount fast;
    const bool expected[] = {true, true, true, false, false};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(mayOpenScriptWindow(fast, 5000 + i), expected[i]) << i;
    EXPECT_FALSE(mayOpenScriptWindow(fast, 9000));
    EXPECT_EQ(fast.opened, 3);
    EXPECT_EQ(fast.refused, 3);
    resetScriptWindowCount();
}

TEST(LocalFiles, AWebPageNeverOpensOneALocalPageMay)
{
    const struct {
        const char* page;
        const char* target;
        bool allowed;
    } cases[] = {
        {"http://site.test/a", "file:///etc/passwd", false},
        {"https://site.test/a", "FILE:///etc/passwd", false},
        {"ftp://site.test/", "file:///tmp/x.html", false},
        {"data:text/html,x", "file:///etc/passwd", false},
        {"about:blank", "file:///etc/passwd", false},
        {"", "file:///etc/passwd", false},
        {"file:///home/me/a.html", "file:///home/me/b.html", true},
        {"appdata://pages/start.htm", "file:///home/me/b.html", true},
        {"http://site.test/a", "http://other.test/", true},
        {"file:///home/me/a.html", "https://site.test/", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pageMayOpen(QUrl(c.page), QUrl(c.target)), c.allowed)
            << c.page << " -> " << c.target;
    for (const char* file : {"file:///etc/passwd", " File:///etc/passwd ", "/etc/passwd"})
        EXPECT_TRUE(namesLocalFile(file)) << file;
    for (const char* other : {"http://site.test/", "www.example.com", "passwd", "", "javascript:x"})
        EXPECT_FALSE(namesLocalFile(other)) << other;
}

TEST(RequestRules, OnePerFolderAndAnEmptyRuleRemovesIt)
{
    EXPECT_EQ(requestRule("/tmp/a"), nullptr);
    RequestRule rule;
    rule.refuses = [](const QUrl& u) -> std::optional<QString> {
        return u.host() == "bad.test" ? std::optional<QString>("bad") : std::nullopt;
    };
    setRequestRule("/tmp/a/", rule);
    ASSERT_NE(requestRule("/tmp/a"), nullptr);
    EXPECT_EQ(requestRule("/tmp/b"), nullptr);
    EXPECT_EQ(requestRule("/tmp/a")->refuses(QUrl("http://bad.test/x.png")).value_or(""), "bad");
    setRequestRule("/tmp/a", {});
    EXPECT_EQ(requestRule("/tmp/a"), nullptr);
}

// Answers the page boxes as they come: OK, ticking the stop box when told to.
struct BoxAnswerer {
    int seen = 0;
    int offeredStop = 0;
    bool tick = false;
    QTimer timer;
    BoxAnswerer()
    {
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            QDialog* box = shownPageDialog();
            if (!box || !box->isVisible() || box->property("answered").toBool())
                return;
            box->setProperty("answered", true);
            ++seen;
            if (auto* stop = box->findChild<QCheckBox*>("stopDialogs")) {
                ++offeredStop;
                stop->setChecked(tick);
            }
            box->accept();
        });
        timer.start();
    }
};

TEST(PageDialogs, ABoxAnswersAndItsStopBoxIsHeard)
{
    BoxAnswerer answerer;
    answerer.tick = true;
    QWidget owner;
    owner.show();
    PageDialogAnswer a =
        runPageDialog(&owner, PageDialogKind::Prompt, "t", "Your name?", "Ann", false);
    EXPECT_TRUE(a.accepted);
    EXPECT_EQ(a.text, "Ann");
    EXPECT_FALSE(a.stop);
    a = runPageDialog(&owner, PageDialogKind::Confirm, "t", "Sure?", QString(), true);
    EXPECT_TRUE(a.accepted);
    EXPECT_TRUE(a.stop);
    EXPECT_EQ(answerer.seen, 2);
    EXPECT_EQ(answerer.offeredStop, 1);
}

// While a box is up the other windows get no input, but a request to close one of them ends the
// box at once and closes the window once the box's caller has returned; no box is shown in
// between.
TEST(PageDialogs, ACloseRequestEndsTheBoxesAndClosesTheWindow)
{
    QWidget window;
    window.show();
    int clicks = 0;
    auto* button = new QPushButton("x", &window);
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    button->show();
    bool asked = false;
    PageDialogAnswer inner;
    QTimer::singleShot(50, [&] {
        QDialog* box = shownPageDialog();
        ASSERT_NE(box, nullptr);
        // Input for the window is kept from it.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(button, &press);
        QApplication::sendEvent(button, &release);
        QCloseEvent close;
        QApplication::sendEvent(&window, &close);
        asked = true;
        // A box asked for now is refused at once.
        inner = runPageDialog(&window, PageDialogKind::Confirm, "t", "again?", QString(), false);
    });
    const PageDialogAnswer a =
        runPageDialog(&window, PageDialogKind::Confirm, "t", "Leave?", QString(), false);
    EXPECT_TRUE(asked);
    EXPECT_FALSE(a.accepted);
    EXPECT_FALSE(inner.accepted);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(window.isVisible()); // not closed under the box's caller
    EXPECT_EQ(shownPageDialog(), nullptr);
    // The caller returns, and the window closes.
    EXPECT_TRUE(test_support::waitUntil([&] { return !window.isVisible(); }, 5000));
    // Once it has, boxes are shown again.
    BoxAnswerer answerer;
    EXPECT_TRUE(runPageDialog(nullptr, PageDialogKind::Confirm, "t", "later", {}, false).accepted);
    EXPECT_EQ(answerer.seen, 1);
}

} // namespace
