/*
 * Drives the password window and its hash records with no person present. A window test queues its
 * expected message boxes and a script, then calls ShowPasswordForm or PasswordCheckPassed; the
 * script fills the boxes and raises toolbar clicks, and the outcome is read from the shared
 * SetupState. The state going in also picks the window's mode: set, change or check. The record
 * tests need neither window nor state.
 */
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include "cycler/setup/command_bar.h"
#include "cycler/setup/password_form.h"
#include "cycler/setup/password_hash.h"
#include "platform/dialogs/scripted_dialogs.h"
#include "platform/security/password_digest.h"
#include "platform/vb/clock.h"
#include "tests/cycler/qstring_stream.h"
#include "tests/support/temp_env.h"

using namespace setup;

namespace {

class PasswordForm : public ::testing::Test {
protected:
    test_support::TempEnv env;
    vb::ScopedVirtualClock clock;
    dialogs::ScriptedDialogs dialogs;
    SetupState state;

    // Saving a password puts this name in setby, so it is fixed here rather than taken from the
    // account running the tests.
    void SetUp() override { env.set("USERNAME", "Alice"); }

    // Opens the form as the main window does and lets the script act as the user.
    void open(std::function<void(frmQuorrel3&)> user)
    {
        // Queued before the showing, because the script has to be waiting when the window opens.
        // The cast is unchecked, so the next modal form must be a frmQuorrel3.
        forms::pushModalScript([user](forms::Form& f) { user(static_cast<frmQuorrel3&>(f)); });
        ShowPasswordForm(state, nullptr);
    }
    // Text1 takes the old password in change mode but the new one in set mode, where Text2 is
    // hidden and left empty; Text3 takes the repeat.
    static void type(frmQuorrel3& f, const QString& a, const QString& b, const QString& c)
    {
        f.Text1->setText(a);
        f.Text2->setText(b);
        f.Text3->setText(c);
    }
};

TEST(PasswordRecord, SaltedAndComparedExactly)
{
    const QString h1 = hashPassword("Secret ");
    EXPECT_NE(h1, hashPassword("Secret ")); // salted
    EXPECT_FALSE(h1.contains(','));         // the options line splits at ","
    EXPECT_FALSE(h1.contains("Secret"));
    EXPECT_TRUE(verifyPassword("Secret ", h1));
    EXPECT_FALSE(verifyPassword("Secret", h1));  // a trailing blank is part of it
    EXPECT_FALSE(verifyPassword("secret ", h1)); // letter case counts
}

// A stored record is outside input: only the band of counts the programs write is taken. A count
// of millions is refused before any hashing (it would freeze the window at every check).
TEST(PasswordRecord, OnlyTheWrittenBandOfIterationCountsIsTaken)
{
    const QString written = hashPassword("Door");
    EXPECT_TRUE(written.startsWith("pbkdf2-sha256$120000$")) << written.toStdString();
    // Both ends belong to the band: 100000 and 300000 pass, one less or one more fails. Password
    // and key match in each record, so the count alone decides.
    const struct {
        int iterations;
        bool taken;
    } cases[] = {{1, false}, {99999, false}, {100000, true}, {300000, true}, {300001, false}};
    for (const auto& c : cases) {
        const QString record =
            security::formatPbkdf2(security::makePbkdf2("Door", c.iterations, 16, 32));
        EXPECT_EQ(verifyPassword("Door", record), c.taken) << c.iterations;
    }
    // Filled in by hand, since deriving a real key with ten million rounds would itself be slow.
    // The key is filler and would not match anyway, so it is the limit of 1000 ms below that shows
    // no hashing took place.
    security::Pbkdf2Hash huge;
    huge.iterations = 10000000;
    huge.salt = QByteArray(16, 'a');
    huge.key = QByteArray(32, 'b');
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(verifyPassword("Door", security::formatPbkdf2(huge)));
    EXPECT_LT(t.elapsed(), 1000);
}

TEST_F(PasswordForm, SetModeTextsAndResult)
{
    dialogs.expectMsgBox("Verify Password does not match Password entered, try again.",
                         dialogs::vbOK);
    dialogs.expectMsgBox("Password has not been Set", dialogs::vbOK);
    dialogs.expectMsgBox("Password has been Set", dialogs::vbOK);
    open([](frmQuorrel3& f) {
        EXPECT_EQ(f.Caption(), "Quorrel Password");
        EXPECT_EQ(f.Label2->Caption(), "To Set a Password, Enter Password, then enter same "
                                       "password in Verify Password, click SAVE button.");
        EXPECT_FALSE(f.Text2->Visible());
        EXPECT_TRUE(f.Text3->Visible());
        EXPECT_EQ(f.Label4->Caption(), QString());
        EXPECT_EQ(commandBarCaption(*f.McToolBar1), "Save");
        EXPECT_EQ(f.Text1->PasswordChar(), "*");
        // The two entries differ only in the case of the P, which already counts as a mismatch.
        type(f, "Pass 1", "", "pass 1");
        f.McToolBar1->Click.raise(1); // mismatch: stays open
        EXPECT_TRUE(f.isLoaded());
        type(f, "", "", "");
        f.McToolBar1->Click.raise(1); // nothing typed: refused
        EXPECT_TRUE(f.isLoaded());
        type(f, "Pass 1", "", "Pass 1");
        f.McToolBar1->Click.raise(1);
        EXPECT_FALSE(f.isLoaded());
    });
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_TRUE(verifyPassword("Pass 1", state.password));
    EXPECT_EQ(state.setby, "Alice");
}

TEST_F(PasswordForm, CheckModeWrongThenRightAndExitFails)
{
    state.password = hashPassword("Door");
    state.setby = "bob";
    dialogs.expectMsgBox("Wrong Password - Try again", dialogs::vbOK);
    forms::pushModalScript([](forms::Form& form) {
        auto& f = static_cast<frmQuorrel3&>(form);
        EXPECT_EQ(f.Label2->Caption(), "Enter Password and click CONTINUE button.");
        EXPECT_EQ(commandBarCaption(*f.McToolBar1), "Continue");
        EXPECT_EQ(f.Label4->Caption(), "Password last updated by: BOB");
        EXPECT_FALSE(f.Text2->Visible());
        EXPECT_FALSE(f.Text3->Visible());
        f.Text1->setText("door");
        f.McToolBar1->Click.raise(1);
        EXPECT_TRUE(f.isLoaded());
        f.Text1->setText("Door");
        f.McToolBar1->Click.raise(1);
    });
    EXPECT_TRUE(PasswordCheckPassed(state, nullptr));
    EXPECT_EQ(state.setsw, "ok");

    // setsw is still "ok" from the first check, so this also shows that an earlier pass does not
    // carry over to a later check.
    forms::pushModalScript(
        [](forms::Form& form) { static_cast<frmQuorrel3&>(form).McToolBar2->Click.raise(1); });
    EXPECT_FALSE(PasswordCheckPassed(state, nullptr)); // Exit is a failed check
    EXPECT_EQ(state.setsw, "x");
}

TEST_F(PasswordForm, CheckModeWithoutAPasswordPassesAnEmptyBox)
{
    // Set by hand to open the window in check mode; PasswordCheckPassed would not show it at all
    // without a stored password.
    state.setsw = "x";
    open([](frmQuorrel3& f) {
        EXPECT_EQ(f.Label4->Caption(), QString());
        f.McToolBar1->Click.raise(1);
    });
    EXPECT_EQ(state.setsw, "ok");
}

TEST_F(PasswordForm, NoPasswordNoForm)
{
    EXPECT_TRUE(PasswordCheckPassed(state, nullptr));
    EXPECT_EQ(forms::pendingModalScripts(), 0u);
}

TEST_F(PasswordForm, ChangeAndRemove)
{
    state.password = hashPassword("Old");
    dialogs.expectMsgBox("Wrong Password - Try again", dialogs::vbOK)
        .expectMsgBox("Verify Password does not match", dialogs::vbOK)
        .expectMsgBox("Password has been Changed", dialogs::vbOK);
    open([](frmQuorrel3& f) {
        EXPECT_TRUE(f.Text2->Visible());
        EXPECT_TRUE(f.Label2->Caption().startsWith("To Change Password, Enter Old Password"));
        // The new password and its repeat agree here, so only the old password, wrong in letter
        // case, can be refused. The next try has the old one right and the repeat wrong.
        type(f, "old", "New", "New");
        f.McToolBar1->Click.raise(1);
        type(f, "Old", "New", "new");
        f.McToolBar1->Click.raise(1);
        type(f, "Old", "New", "New");
        f.McToolBar1->Click.raise(1);
    });
    EXPECT_TRUE(verifyPassword("New", state.password));

    dialogs.expectMsgBox("Password has been Removed", dialogs::vbOK);
    open([](frmQuorrel3& f) {
        // The right old password with both new boxes empty means removal, not an empty new
        // password.
        type(f, "New", "", "");
        f.McToolBar1->Click.raise(1);
    });
    EXPECT_EQ(state.password, QString());
    EXPECT_EQ(state.setby, "Alice");
}

TEST_F(PasswordForm, ExitInSetModeChangesNothing)
{
    state.password = hashPassword("Keep");
    const QString before = state.password;
    open([](frmQuorrel3& f) {
        // With Save these entries would remove the password. The record is compared as text
        // because each hashing gives a new salt, so even saving "Keep" again would show.
        type(f, "Keep", "", "");
        f.McToolBar2->Click.raise(1);
    });
    EXPECT_EQ(state.password, before);
}

} // namespace
