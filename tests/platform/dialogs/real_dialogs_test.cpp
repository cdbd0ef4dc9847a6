// The real dialogs, driven as a person would: each test acts on the modal dialog once it shows.
#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "platform/dialogs/common_dialog.h"
#include "platform/dialogs/dialogs.h"
#include "tests/support/temp_env.h"
#include "tests/support/test_files.h"

namespace {

using namespace dialogs;

// Runs act on the modal dialog as soon as it is up; closes it if act leaves it open.
void whenShown(std::function<void(QWidget*)> act, int triesLeft = 2000)
{
    // A zero timer fires only when an event loop turns, and here that is the loop the dialog call
    // blocks in. So whenShown has to be called before the call that opens the dialog.
    QTimer::singleShot(0, qApp, [act = std::move(act), triesLeft]() mutable {
        QWidget* w = QApplication::activeModalWidget();
        if (!w) {
            // Each miss queues another look with one try fewer, so the default of 2000 allows 2001
            // looks. After the last one act is dropped without running and nothing is reported
            // here.
            if (triesLeft > 0)
                whenShown(std::move(act), triesLeft - 1);
            return;
        }
        act(w);
        // A failed ASSERT inside act only returns from act, which would leave the dialog open and
        // the blocked call waiting for ever. Rejecting it here lets the test go on and report.
        if (w->isVisible())
            if (auto* d = qobject_cast<QDialog*>(w))
                d->reject();
    });
}

// Three of the calls differ only in buttons and key, which shows how the default button and Escape
// map to answers.
TEST(RealDialogs, MessageBoxShowsPlainTextWithTheDefaultButtonAndCaption)
{
    QCoreApplication::setApplicationName("Tavrin");
    QString caption, text;
    // Starts as the opposite of what is expected, so the check for plain text cannot pass unless
    // the lambda ran and read the box.
    Qt::TextFormat format = Qt::RichText;
    // Capturing locals by reference works because MsgBox does not return before the box has been
    // answered, so they are still alive when this runs.
    whenShown([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        caption = box->windowTitle();
        text = box->text();
        format = box->textFormat();
        QTest::keyClick(box, Qt::Key_Return); // the default button
    });
    // vbDefaultButton2 moves the default to the second button, No, so Return gives vbNo. Without
    // it, as in the next call, Return gives vbYes.
    EXPECT_EQ(MsgBox("<b>Remove</b> '<x>' ???", vbYesNo + vbQuestion + vbDefaultButton2), vbNo);
    EXPECT_EQ(caption, QStringLiteral("Tavrin"));
    EXPECT_EQ(text, QStringLiteral("<b>Remove</b> '<x>' ???"));
    EXPECT_EQ(format, Qt::PlainText);

    whenShown([](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); });
    EXPECT_EQ(MsgBox("Sure?", vbYesNo), vbYes);

    whenShown([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    EXPECT_EQ(MsgBox("Save changes?", vbYesNoCancel + vbExclamation, "Warning"), vbCancel);

    // With a lone OK button there is no cancel answer to give, so Escape counts as OK.
    whenShown([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    EXPECT_EQ(MsgBox("Update Complete"), vbOK);
}

// A note goes on at once: a window of its own, of no other window (one going away would take
// it along), holding no window, closed by its OK button.
TEST(RealDialogs, ANoteShowsWithoutWaitingAndHoldsNoWindow)
{
    QCoreApplication::setApplicationName("Tavrin");
    QWidget owner;
    owner.show();
    owner.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    Note("No tray here, so the window stays on the taskbar.", vbInformation);
    QMessageBox* note = nullptr;
    // Note hands back no pointer, so its box is looked up among the visible top-level windows.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
            note = box;
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->parentWidget(), nullptr);
    EXPECT_EQ(note->windowModality(), Qt::NonModal);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(note->windowTitle(), QStringLiteral("Tavrin"));
    EXPECT_EQ(note->text(), QStringLiteral("No tray here, so the window stays on the taskbar."));
    EXPECT_EQ(note->icon(), QMessageBox::Information);
    ASSERT_EQ(note->buttons().size(), 1);
    // A QPointer turns null when its object is destroyed, so it can be tested after the click
    // where the raw pointer could not. The deletion may come through the event loop, hence the
    // wait of up to 2000 ms.
    QPointer<QMessageBox> gone(note);
    note->buttons().first()->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return gone.isNull(); }, 2000)); // it frees itself
}

TEST(RealDialogs, InputBoxReturnsTheTextOrEmptyOnCancel)
{
    whenShown([](QWidget* w) {
        auto* dlg = qobject_cast<QInputDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->textValue(), QStringLiteral("21"));
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Quorrel"));
        // The text goes through the line edit itself, as typing would, and not through the
        // dialog's value.
        dlg->findChild<QLineEdit*>()->setText("5");
        dlg->accept();
    });
    EXPECT_EQ(InputBox("Enter Number of Web Tabs Desired (1 to 20).", "Quorrel", "21"),
              QStringLiteral("5"));

    whenShown([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    // Cancel gives an empty string, not the default text that was offered.
    EXPECT_EQ(InputBox("Enter a Web Address To Go To, Then Click OK", "", "http://a/"), QString());

    whenShown([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    EXPECT_TRUE(InputBoxEx("Refresh").cancelled);

    // OK on an emptied field yields the same text as Cancel, so only the cancelled flag of
    // InputBoxEx separates the two.
    whenShown([](QWidget* w) {
        auto* dlg = static_cast<QInputDialog*>(w);
        dlg->findChild<QLineEdit*>()->clear();
        dlg->accept();
    });
    const InputBoxResult empty = InputBoxEx("Refresh", "", "30s");
    EXPECT_FALSE(empty.cancelled);
    EXPECT_EQ(empty.text, QString());
}

TEST(RealDialogs, FileOpenUsesTheFilterAndFolderAndReturnsTheFullPath)
{
    test_support::TempEnv env;
    const QString dir = env.path("data");
    for (const char* name : {"Quorrel1.txt", "other.txt"}) {
        ASSERT_TRUE(test_support::writeFile(dir + "/" + name, QByteArray()));
    }
    QStringList filters;
    QString shownDir;
    whenShown([&](QWidget* w) {
        auto* dlg = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        filters = dlg->nameFilters();
        shownDir = dlg->directory().absolutePath();
        // FilterIndex counts from 1, so 2 preselects the second entry of the Filter string.
        EXPECT_EQ(dlg->selectedNameFilter(), QStringLiteral("AutoBrowseLists (Quorrel*.txt)"));
        dlg->selectNameFilter(filters.value(0));
        dlg->selectFile(dir + "/Quorrel1.txt");
        // QFileDialog makes accept protected, while QDialog has it public. The cast makes the call
        // possible, and as accept is virtual, the file dialog's own version still runs.
        static_cast<QDialog*>(dlg)->accept();
    });
    CommonDialog cd;
    // The semicolon before the second pattern leaves an empty pattern in front of it, which must
    // not reach the dialog's name filters checked below.
    cd.Filter = "All Files (*.*)|*.*|AutoBrowseLists (Quorrel*.txt)|;Quorrel*.txt|";
    cd.FilterIndex = 2;
    cd.InitDir = dir + "/";
    ASSERT_TRUE(cd.ShowOpen());
    EXPECT_EQ(cd.FileName, dir + "/Quorrel1.txt");
    EXPECT_EQ(cd.FilterIndex, 1); // the person picked the first filter
    EXPECT_EQ(shownDir, dir);
    EXPECT_EQ(filters, (QStringList{"All Files (*.*) (*.*)",
                                    "AutoBrowseLists (Quorrel*.txt) (Quorrel*.txt)"}));

    // The same object is used again, so a Cancel has to leave the earlier FileName standing.
    whenShown([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    EXPECT_FALSE(cd.ShowOpen());
    EXPECT_EQ(cd.FileName, dir + "/Quorrel1.txt");
}

TEST(RealDialogs, ColourDialogReturnsTheColourOrCancel)
{
    whenShown([](QWidget* w) {
        auto* dlg = qobject_cast<QColorDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        // The lowest byte of the colour value is red: 0x123456 is red 0x56, green 0x34 and blue
        // 0x12.
        EXPECT_EQ(dlg->currentColor(), QColor(0x56, 0x34, 0x12));
        dlg->setCurrentColor(QColor(10, 20, 30));
        dlg->accept();
    });
    CommonDialog cd;
    cd.Color = 0x123456;
    ASSERT_TRUE(cd.ShowColor());
    EXPECT_EQ(cd.Color, win::RGB(10, 20, 30));

    whenShown([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    EXPECT_FALSE(cd.ShowColor());
    EXPECT_EQ(cd.Color, win::RGB(10, 20, 30));
}

} // namespace
