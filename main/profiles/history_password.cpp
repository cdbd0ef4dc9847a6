/*
 * Keeps the history password in one hidden, read-only file and decides whether a guarded function
 * may run. Nothing is cached: readStored classifies the file afresh for each state check and each
 * comparison. PassHistoryPassword relies on AskHistoryPassword, which checks the state, gets the
 * text from the modal dialog through AskFunctionPassword and passes it to HistoryPasswordMatches.
 * A match against a plain line goes on to SetHistoryPassword, so the file may change during a
 * check.
 */
#include "main/profiles/history_password.h"

#include <QFileInfo>

#include "main/core/session.h"
#include "main/profiles/frmbrowse2.h"
#include "platform/dialogs/dialogs.h"
#include "platform/security/password_digest.h"
#include "platform/vb/text_file.h"

namespace tavrin {

const char* const kWrongPasswordMessage = "Incorrect Password Entered - Function not Performed";
const char* const kDamagedPasswordMessage =
    "The history password file (QvHistP.hst) cannot be read or is damaged - Function not "
    "Performed";

namespace {

// The count written and the band a stored count must lie in are the programs' shared rule
// (security::kPasswordIterations, security::parseStoredPassword).
constexpr int kIterations = security::kPasswordIterations;
// Both lengths go to the writer in SetHistoryPassword and to the parser in readStored. They must
// stay in step with the files already on disk, or a stored hash may be taken for damaged.
constexpr int kSaltLength = 16;
constexpr int kKeyLength = 32;

// The result of one read of the file. Set with an empty hash means that line holds a plain
// password; HistoryPasswordMatches relies on this to choose its comparison.
struct Stored {
    StoredPassword state = StoredPassword::None;
    QString line;
    // For a hash line.
    std::optional<security::Pbkdf2Hash> hash;
};

Stored readStored(const QString& dataFolder)
{
    Stored s;
    const QString path = HistoryPasswordFile(dataFolder);
    // Existence is tested apart from reading, so a file that is there but cannot be read ends as
    // Damaged and does not pass for "no password".
    if (!vb::GetAttr(path))
        return s; // absent: no password
    const auto lines = vb::readLines(path);
    if (!lines) {
        s.state = StoredPassword::Damaged;
        return s;
    }
    s.line = lines->isEmpty() ? QString() : lines->first();
    if (s.line.isEmpty())
        return s;
    s.state = StoredPassword::Set;
    if (!security::hasPbkdf2Scheme(s.line))
        return s; // an earlier version's plain line
    // The scheme has been recognised by now, so a line that fails to parse is a broken hash. It
    // must not fall back to being compared as plain text.
    s.hash = security::parseStoredPassword(s.line, kSaltLength, kKeyLength);
    if (!s.hash)
        s.state = StoredPassword::Damaged;
    return s;
}

// The file is kept hidden and read-only; it is unlocked only for the moment of the rewrite, and
// locked again whether or not the rewrite took place.
vb::FileResult writePasswordLine(const QString& path, const QString& line)
{
    const bool existed = vb::GetAttr(path).has_value();
    if (existed)
        vb::SetAttr(path, vb::vbNormal);
    const vb::FileResult written = vb::writeLines(path, {line});
    // Locks the file whenever there should be one: the old file after a failed rewrite, or the new
    // one after a success. Only a failed first write leaves nothing to lock.
    if (existed || written)
        vb::SetAttr(path, vb::vbHidden | vb::vbReadOnly);
    return written;
}

} // namespace

QString HistoryPasswordFile(const QString& dataFolder)
{
    return dataFolder + QStringLiteral("/QvHistP.hst");
}

StoredPassword HistoryPasswordState(const QString& dataFolder)
{
    return readStored(dataFolder).state;
}

bool HistoryPasswordSet(const QString& dataFolder)
{
    return HistoryPasswordState(dataFolder) == StoredPassword::Set;
}

vb::FileResult SetHistoryPassword(const QString& dataFolder, const QString& password)
{
    const QString path = HistoryPasswordFile(dataFolder);
    // Just the empty text and one single blank remove the password; two blanks are hashed and
    // stored like any other text. Removing a password that is not there counts as success.
    if (password.isEmpty() || password == QLatin1String(" ")) {
        if (!vb::GetAttr(path))
            return {};
        // The read-only attribute would block the deletion, so it is lifted first and put back if
        // the deletion fails.
        vb::SetAttr(path, vb::vbNormal);
        const vb::KillResult killed = vb::Kill(path);
        if (!killed.ok()) {
            vb::SetAttr(path, vb::vbHidden | vb::vbReadOnly);
            return vb::FileResult::failure(killed.error);
        }
        return {};
    }
    return writePasswordLine(path, security::formatPbkdf2(security::makePbkdf2(
                                       password, kIterations, kSaltLength, kKeyLength)));
}

bool HistoryPasswordMatches(const QString& dataFolder, const QString& typed)
{
    const Stored s = readStored(dataFolder);
    switch (s.state) {
    case StoredPassword::None:
        return true;
    case StoredPassword::Damaged:
        return false;
    case StoredPassword::Set:
        break;
    }
    if (s.hash)
        return security::matchesPbkdf2(typed, *s.hash);
    // A password an earlier version kept in plain text: accepted this once, then kept hashed.
    if (!security::constantTimeEquals(s.line.toUtf8(), typed.toUtf8()))
        return false;
    // The result is not needed for the answer: the typed text has already matched. If the rewrite
    // fails, the plain line stays and the next match tries again.
    SetHistoryPassword(dataFolder, typed);
    return true;
}

// Borrows the session's one selection dialog. Mode and prompt must be set before Show, which
// returns only when the modal dialog has closed. Afterwards the caller's mode is restored, and
// prompt and typed text are cleared so that neither leaks into the next use.
std::optional<QString> AskFunctionPassword(TavrinSession& s, const QString& prompt)
{
    const QString oldMode = s.core.SelectionDialogMode;
    s.core.SelectionDialogMode = QStringLiteral("pw");
    frmbrowse2& dialog = s.selectionDialog();
    dialog.passwordPrompt = prompt;
    dialog.Show(forms::vbModal);
    dialog.passwordPrompt.clear();
    s.core.SelectionDialogMode = oldMode;
    std::optional<QString> typed = dialog.typedPassword;
    dialog.typedPassword.reset();
    return typed;
}

PasswordGate AskHistoryPassword(TavrinSession& s, const QString& prompt)
{
    const QString d = s.core.DataFolder;
    switch (HistoryPasswordState(d)) {
    case StoredPassword::None:
        return PasswordGate::Open;
    case StoredPassword::Damaged:
        dialogs::MsgBox(QString::fromLatin1(kDamagedPasswordMessage));
        return PasswordGate::Damaged;
    case StoredPassword::Set:
        break;
    }
    const std::optional<QString> typed = AskFunctionPassword(s, prompt);
    // Leaving the dialog and confirming an empty text are treated alike, and neither reaches the
    // comparison.
    if (!typed || typed->isEmpty())
        return PasswordGate::NotTyped;
    return HistoryPasswordMatches(d, *typed) ? PasswordGate::Open : PasswordGate::Wrong;
}

bool PassHistoryPassword(TavrinSession& s)
{
    switch (AskHistoryPassword(s)) {
    case PasswordGate::Open:
        return true;
    // AskHistoryPassword has already shown the damaged-file message, so returning here avoids a
    // second one.
    case PasswordGate::Damaged:
        return false;
    case PasswordGate::Wrong:
    case PasswordGate::NotTyped:
        break;
    }
    dialogs::MsgBox(QString::fromLatin1(kWrongPasswordMessage));
    return false;
}

} // namespace tavrin
