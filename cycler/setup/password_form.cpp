/*
 * Runs one dialog that either checks the setup password or sets, changes or removes it.
 * PasswordCheckPassed puts "x" in setsw and shows the form; Form_Load shapes the boxes to suit,
 * and McToolBar1_Click turns setsw into "ok" on a match. The form works on its own copy of
 * PasswordVars, yet the answer is read from the opener's, so the members have to refer to the same
 * strings. Outside check mode, a successful save changes password and setby and closes the form.
 */
#include "cycler/setup/password_form.h"

#include "cycler/setup/command_bar.h"
#include "cycler/setup/password_hash.h"
#include "cycler/setup/quorrel_form.h"
#include "platform/dialogs/dialogs.h"
#include "platform/shell/app_paths.h"

namespace setup {

namespace {
const QString kWrong = QStringLiteral("Wrong Password - Try again");
const QString kMismatch =
    QStringLiteral("Verify Password does not match Password entered, try again.");
// The password is kept only as a salted hash record; with none set, only an empty box matches.
bool matches(const QString& record, const QString& typed)
{
    return verifyPassword(typed, record);
}
} // namespace

frmQuorrel3::frmQuorrel3(PasswordVars vars) : s_(vars)
{
    Load.connect([this] { Form_Load(); });
}

void frmQuorrel3::design()
{
    setUpQuorrelForm(*this, QStringLiteral("Quorrel Password"), 4515, 3885, ownerIcon);
    setBorderStyle(forms::vbFixedDialog);
    setMinButton(false);
    setMaxButton(false);
    setStartUpPosition(1);

    Label4->Move(360, 60, 3735, 255);
    Label4->setForeColor(0x00FF0000);
    Label4->setFontName(QStringLiteral("Tahoma"));
    Label4->setCaption(QString());
    Label1->setCaption(QStringLiteral("Password"));
    Label1->Move(360, 360, 3735, 255);
    Label3->setCaption(QStringLiteral("New Password"));
    Label3->Move(360, 960, 3735, 255);
    Label5->setCaption(QStringLiteral("Verify Password"));
    Label5->Move(360, 1560, 3735, 255);
    int tab = 1;
    int top = 600;
    // Each box sits 240 below the top of its label: tops 600, 1200 and 1800 against 360, 960 and
    // 1560. Tab positions run 1 to 3 in the same order.
    for (forms::TextBox* t : {&*Text1, &*Text2, &*Text3}) {
        t->Move(360, top, 3735, 285);
        t->setPasswordChar(QStringLiteral("*"));
        t->setTabIndex(tab++);
        top += 600;
    }
    Label2->Move(360, 2220, 3735, 855);
    Label2->setForeColor(0x000000FF);
    Label2->setWordWrap(true);

    McToolBar1->Move(600, 3240, 1350, 390);
    setupCommandBar(*McToolBar1, QStringLiteral("Save"), QString(), 90, 26);
    McToolBar2->Move(2520, 3240, 1350, 390);
    setupCommandBar(*McToolBar2, QStringLiteral("Exit"), QString(), 90, 26);
    McToolBar1->Click.connect([this](int) { McToolBar1_Click(); });
    McToolBar2->Click.connect([this](int) { McToolBar2_Click(); });
}

// Chooses among checking, setting a first password and changing one. The boxes hidden here also
// steer McToolBar1_Click.
void frmQuorrel3::Form_Load()
{
    if (!s_.password.isEmpty())
        Label4->setCaption(QStringLiteral("Password last updated by: ") + s_.setby.toUpper());
    if (s_.setsw == QStringLiteral("x")) {
        Label2->setCaption(QStringLiteral("Enter Password and click CONTINUE button."));
        for (forms::Control* c :
             std::initializer_list<forms::Control*>{&*Label3, &*Text2, &*Label5, &*Text3})
            c->setVisible(false);
        McToolBar1->SetButtonValue(1, 1, QStringLiteral("Continue"));
    } else if (s_.password.isEmpty()) {
        Label2->setCaption(QStringLiteral(
            "To Set a Password, Enter Password, then enter same password in Verify Password, "
            "click SAVE button."));
        Label3->setVisible(false);
        // Besides hiding a box with no use yet, this tells McToolBar1_Click that a first password
        // is being set.
        Text2->setVisible(false);
    } else {
        Label2->setCaption(QStringLiteral(
            "To Change Password, Enter Old Password then Enter New Password/Verify Password , "
            "click SAVE button. To Delete Password, Enter Old Password then Enter nothing in New "
            "Password/Verify Password, click SAVE button."));
    }
}

void frmQuorrel3::McToolBar1_Click()
{
    // Every comparison is exact: letter case counts and nothing is trimmed.
    if (s_.setsw == QStringLiteral("x")) {
        // A wrong entry leaves the form open and setsw at "x", so the person can try again.
        if (matches(s_.password, Text1->Text())) {
            s_.setsw = QStringLiteral("ok");
            forms::Unload(*this);
        } else {
            dialogs::MsgBox(kWrong);
        }
        // Check mode hides Text2 as well, so it must leave here or it would run into the branch
        // that sets a first password.
        return;
    }
    if (!Text2->Visible()) {
        if (Text1->Text() != Text3->Text()) {
            dialogs::MsgBox(kMismatch);
            return;
        }
        // An empty password would guard nothing while saying it was set.
        if (Text1->Text().isEmpty()) {
            dialogs::MsgBox(QStringLiteral("No Password entered - Password has not been Set"));
            return;
        }
        s_.password = hashPassword(Text1->Text());
        s_.setby = shell::Environ(QStringLiteral("USERNAME"));
        dialogs::MsgBox(QStringLiteral("Password has been Set"));
        forms::Unload(*this);
        return;
    }
    // The old password is proved before the new ones are compared, so nothing about the stored
    // record changes without it.
    if (!matches(s_.password, Text1->Text())) {
        dialogs::MsgBox(kWrong);
        return;
    }
    if (Text2->Text() != Text3->Text()) {
        dialogs::MsgBox(kMismatch);
        return;
    }
    const bool removed = Text2->Text().isEmpty();
    // Removal stores an empty string, not the hash of one: a hash record is never empty, and
    // PasswordCheckPassed would go on asking for a password.
    s_.password = removed ? QString() : hashPassword(Text2->Text());
    s_.setby = shell::Environ(QStringLiteral("USERNAME"));
    dialogs::MsgBox(removed ? QStringLiteral("Password has been Removed")
                            : QStringLiteral("Password has been Changed"));
    forms::Unload(*this);
}

// Exit leaves setsw as it stands; in check mode that is still "x", which PasswordCheckPassed
// reports as not passed.
void frmQuorrel3::McToolBar2_Click()
{
    forms::Unload(*this);
}

void ShowPasswordForm(PasswordVars vars, forms::Form* owner)
{
    frmQuorrel3 form(vars);
    showQuorrelDialog(form, owner);
}

bool PasswordCheckPassed(PasswordVars vars, forms::Form* owner)
{
    // Cleared first so that an "ok" from an earlier check cannot count for this one.
    vars.setsw.clear();
    if (vars.password.isEmpty())
        return true;
    vars.setsw = QStringLiteral("x");
    ShowPasswordForm(vars, owner);
    return vars.setsw == QStringLiteral("ok");
}

} // namespace setup
