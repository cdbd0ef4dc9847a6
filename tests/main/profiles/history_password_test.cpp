/*
 * Checks a password that is kept on the first line of a file: first the store itself, then the
 * dialog that asks for it. The store tests work in a temporary folder and bring the file into one
 * of three states, no password, set or damaged, either through the program or by writing the line
 * directly. Two failure tests make the system refuse a change and expect the old password to go on
 * working. The gate tests run a whole window and queue a script for the password dialog before
 * each call that will open it.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <unistd.h>

#include "main/profiles/frmbrowse2.h"
#include "main/profiles/history_password.h"
#include "tests/main/core/tavrin_fixture.h"

namespace {

using tavrin::StoredPassword;

// Gives an empty string for a missing file, an unreadable one and an empty first line alike, so
// use HistoryPasswordState where damage must be told from absence.
QString storedLine(const QString& d)
{
    const auto lines = vb::readLines(tavrin::HistoryPasswordFile(d));
    return lines && !lines->isEmpty() ? lines->first() : QString();
}

// Writes line 1 as another program might (the file is read-only once a password is set).
void writeStored(const QString& d, const QString& line)
{
    // A read-only file has to be made writable first, and GetAttr gives no value when there is no
    // file yet. On failure the ASSERT below leaves this helper, not the calling test.
    const QString path = tavrin::HistoryPasswordFile(d);
    if (vb::GetAttr(path))
        vb::SetAttr(path, vb::vbNormal);
    ASSERT_TRUE(vb::writeLines(path, {line}));
}

TEST(HistoryPassword, NoFileOrEmptyLineMeansNoPassword)
{
    test_support::TempEnv env;
    const QString d = env.root();
    EXPECT_EQ(tavrin::HistoryPasswordState(d), StoredPassword::None);
    // Without a stored password the empty password matches, which is why an unreadable file must
    // not be reported as None.
    EXPECT_TRUE(tavrin::HistoryPasswordMatches(d, QString()));
    writeStored(d, QString());
    EXPECT_EQ(tavrin::HistoryPasswordState(d), StoredPassword::None);
    EXPECT_FALSE(tavrin::HistoryPasswordSet(d));
}

TEST(HistoryPassword, StoredAsASaltedHashNeverInPlainText)
{
    test_support::TempEnv env;
    const QString d = env.root();
    ASSERT_TRUE(tavrin::SetHistoryPassword(d, QStringLiteral("Open Sesame")));
    const QString line = storedLine(d);
    EXPECT_TRUE(line.startsWith(QStringLiteral("pbkdf2-sha256$120000$")));
    EXPECT_FALSE(line.contains(QStringLiteral("Open Sesame")));
    EXPECT_EQ(tavrin::HistoryPasswordState(d), StoredPassword::Set);
    EXPECT_TRUE(tavrin::HistoryPasswordMatches(d, QStringLiteral("Open Sesame")));
    EXPECT_FALSE(tavrin::HistoryPasswordMatches(d, QStringLiteral("open sesame")));
    EXPECT_FALSE(tavrin::HistoryPasswordMatches(d, QStringLiteral("OpenSesame")));
    EXPECT_FALSE(tavrin::HistoryPasswordMatches(d, QString()));
    // A second store of the same password uses a new salt.
    ASSERT_TRUE(tavrin::SetHistoryPassword(d, QStringLiteral("Open Sesame")));
    EXPECT_NE(storedLine(d), line);
    // The file stays hidden and read-only.
    const int attributes = *vb::GetAttr(tavrin::HistoryPasswordFile(d));
    EXPECT_TRUE(attributes & vb::vbHidden);
    EXPECT_TRUE(attributes & vb::vbReadOnly);
}

TEST(HistoryPassword, BlankOrEmptyPasswordDeletesTheFile)
{
    test_support::TempEnv env;
    const QString d = env.root();
    for (const QString& blank : {QString(), QStringLiteral(" ")}) {
        ASSERT_TRUE(tavrin::SetHistoryPassword(d, QStringLiteral("x y")));
        EXPECT_TRUE(tavrin::HistoryPasswordMatches(d, QStringLiteral("x y")));
        ASSERT_TRUE(tavrin::SetHistoryPassword(d, blank));
        EXPECT_FALSE(vb::GetAttr(tavrin::HistoryPasswordFile(d)).has_value());
        EXPECT_EQ(tavrin::HistoryPasswordState(d), StoredPassword::None);
    }
    // Nothing to delete is no failure.
    EXPECT_TRUE(tavrin::SetHistoryPassword(d, QString()));
}

TEST(HistoryPassword, LegacyPlainLineIsAcceptedOnceAndRewrittenAsAHash)
{
    test_support::TempEnv env;
    const QString d = env.root();
    writeStored(d, QStringLiteral("letmein"));
    vb::SetAttr(tavrin::HistoryPasswordFile(d), vb::vbHidden | vb::vbReadOnly);
    // A failed try must leave the plain line as it is. The first right one replaces it, although
    // the file is hidden and read-only, and the last match below then runs against the hash.
    EXPECT_FALSE(tavrin::HistoryPasswordMatches(d, QStringLiteral("wrong")));
    EXPECT_EQ(storedLine(d), QStringLiteral("letmein"));
    EXPECT_TRUE(tavrin::HistoryPasswordMatches(d, QStringLiteral("letmein")));
    EXPECT_TRUE(storedLine(d).startsWith(QStringLiteral("pbkdf2-sha256$")));
    EXPECT_TRUE(tavrin::HistoryPasswordMatches(d, QStringLiteral("letmein")));
}

TEST(HistoryPassword, NoBuiltInMasterPassword)
{
    test_support::TempEnv env;
    const QString d = env.root();
    ASSERT_TRUE(tavrin::SetHistoryPassword(d, QStringLiteral("mine")));
    for (const char* guess :
         {"master", "admin", "password", "tavrin", "Tavrin", "pbkdf2-sha256", "pivotal39071"})
        EXPECT_FALSE(tavrin::HistoryPasswordMatches(d, QString::fromLatin1(guess))) << guess;
    // The stored line itself is not a password either.
    EXPECT_FALSE(tavrin::HistoryPasswordMatches(d, storedLine(d)));
}

// A hash line whose parameters are not what this program writes is a damaged file: it refuses
// every password at once, and an iteration count in the millions is never run.
TEST(HistoryPassword, HashLineWithForeignParametersIsDamaged)
{
    test_support::TempEnv env;
    const QString d = env.root();
    ASSERT_TRUE(tavrin::SetHistoryPassword(d, QStringLiteral("pw")));
    const QStringList good = storedLine(d).split(QLatin1Char('$'));
    ASSERT_EQ(good.size(), 4);
    const QString salt = good[2];
    const QString key = good[3];
    // Rebuilds a line around the salt and key of a working one, so an entry can spoil one field
    // while the others stay valid.
    const auto with = [&](const QString& iterations, const QString& s, const QString& k) {
        return QStringLiteral("pbkdf2-sha256$") + iterations + QLatin1Char('$') + s +
               QLatin1Char('$') + k;
    };
    // The counts cover values too large (2147483647 is the top of a signed 32-bit integer, and the
    // twenty-digit one does not fit 64 bits), too small, negative, not numeric and empty. Further
    // entries spoil the length or the digits of salt and key, or the number of fields, with three
    // or five in place of four.
    const QStringList damaged = {
        with(QStringLiteral("20000000"), salt, key),
        with(QStringLiteral("2147483647"), salt, key),
        with(QStringLiteral("99999999999999999999"), salt, key),
        with(QStringLiteral("1"), salt, key),
        with(QStringLiteral("0"), salt, key),
        with(QStringLiteral("-120000"), salt, key),
        with(QStringLiteral("x"), salt, key),
        with(QStringLiteral(""), salt, key),
        with(QStringLiteral("120000"), salt.left(30), key),
        with(QStringLiteral("120000"), salt, key + QStringLiteral("00")),
        with(QStringLiteral("120000"), salt, QStringLiteral("zz") + key.mid(2)),
        QStringLiteral("pbkdf2-sha256$120000$") + salt,
        QStringLiteral("pbkdf2-sha256$x$00$00"),
        with(QStringLiteral("120000"), salt, key) + QStringLiteral("$extra"),
    };
    for (const QString& line : damaged) {
        writeStored(d, line);
        EXPECT_EQ(tavrin::HistoryPasswordState(d), StoredPassword::Damaged) << line.toStdString();
        EXPECT_FALSE(tavrin::HistoryPasswordMatches(d, QStringLiteral("pw"))) << line.toStdString();
        EXPECT_FALSE(tavrin::HistoryPasswordMatches(d, QString())) << line.toStdString();
        // A plain legacy line is matched by typing it as it stands, so this makes sure that a
        // spoilt hash line does not fall back to that comparison.
        EXPECT_FALSE(tavrin::HistoryPasswordMatches(d, line)) << line.toStdString();
    }
    // The program's own line, put back, works again.
    writeStored(d, with(QStringLiteral("120000"), salt, key));
    // The same salt and key work with the proper count, so the refusals above came from the spoilt
    // fields and not from the setup.
    EXPECT_TRUE(tavrin::HistoryPasswordMatches(d, QStringLiteral("pw")));
}

TEST(HistoryPassword, UnreadableFileIsDamagedNotAbsent)
{
    test_support::TempEnv env;
    const QString d = env.root();
    // Something that cannot be read as a file stands where the password is kept.
    vb::MkDir(tavrin::HistoryPasswordFile(d));
    // A folder of that name exists but gives no lines. Taking it for None would open the gate to
    // an empty password.
    EXPECT_EQ(tavrin::HistoryPasswordState(d), StoredPassword::Damaged);
    EXPECT_FALSE(tavrin::HistoryPasswordMatches(d, QString()));
}

TEST(HistoryPassword, FailedChangeKeepsTheOldPassword)
{
    // The new file cannot be made (no file may be opened any more: a limit that stops every
    // process, the superuser's too, where folder permissions would not): the change fails,
    // says why, and the old password still opens the gate.
    test_support::TempEnv env;
    const QString d = env.path(QStringLiteral("data"));
    vb::MkPath(d);
    ASSERT_TRUE(tavrin::SetHistoryPassword(d, QStringLiteral("old")));
    rlimit was{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &was), 0);
    // dup returns the lowest free descriptor, so all numbers below it are in use. With the soft
    // limit set to it, say 7, just 0 to 6 are allowed and the next open fails. The hard limit
    // stays as it was, which lets the process raise the soft one again.
    const int lowestFree = dup(0);
    ASSERT_GE(lowestFree, 0);
    close(lowestFree);
    rlimit none = was;
    none.rlim_cur = rlim_t(lowestFree);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &none), 0);
    const vb::FileResult changed = tavrin::SetHistoryPassword(d, QStringLiteral("new"));
    // The limit has to be lifted before the checks, because matching the password opens the file.
    setrlimit(RLIMIT_NOFILE, &was);
    EXPECT_FALSE(changed);
    EXPECT_FALSE(changed.error.isEmpty());
    EXPECT_TRUE(tavrin::HistoryPasswordMatches(d, QStringLiteral("old")));
    EXPECT_FALSE(tavrin::HistoryPasswordMatches(d, QStringLiteral("new")));
}

TEST(HistoryPassword, FailedRemovalKeepsTheOldPassword)
{
    // The password file cannot be deleted from a folder its user may not write. Folder
    // permissions do not stop the superuser, so as root the removal runs in a child process
    // that has become an unprivileged user.
    test_support::TempEnv env;
    const QString d = env.path(QStringLiteral("data"));
    vb::MkPath(d);
    ASSERT_TRUE(tavrin::SetHistoryPassword(d, QStringLiteral("old")));
    const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther |
                          QFileDevice::ExeOther;
    QFile::setPermissions(d, readOnly);
    bool removed = true;
    if (geteuid() != 0) {
        removed = tavrin::SetHistoryPassword(d, QString()).ok;
    } else {
        constexpr uid_t kNobody = 65534;
        // The child reaches the data folder through the temporary root, so others need search
        // permission on the root as well.
        QFile::setPermissions(env.root(), readOnly | QFileDevice::WriteOwner);
        // The user owns the folder and the file, so only the folder's missing write permission
        // stands in the way.
        ASSERT_EQ(chown(QFile::encodeName(d).constData(), kNobody, kNobody), 0);
        const QByteArray file = QFile::encodeName(tavrin::HistoryPasswordFile(d));
        ASSERT_EQ(chown(file.constData(), kNobody, kNobody), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The group goes first: once the user has changed, the process no longer has the right
            // to change its group.
            if (setgid(kNobody) != 0 || setuid(kNobody) != 0)
                _exit(3);
            // _exit ends the child without running the exit handlers or flushing the buffered
            // output it inherited, so the test run is not finished twice. Its code carries the
            // result: 0 removed, 1 refused, 3 no change of user.
            _exit(tavrin::SetHistoryPassword(d, QString()).ok ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_NE(WEXITSTATUS(status), 3) << "could not become an unprivileged user";
        removed = WEXITSTATUS(status) == 0;
        ASSERT_EQ(chown(QFile::encodeName(d).constData(), 0, 0), 0);
    }
    // The owner gets write permission back here, without which the folder could not be emptied
    // afterwards.
    QFile::setPermissions(d,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_FALSE(removed);
    EXPECT_TRUE(QFileInfo::exists(tavrin::HistoryPasswordFile(d)));
    EXPECT_TRUE(tavrin::HistoryPasswordMatches(d, QStringLiteral("old")));
}

// ---- the gate, through the password dialog of a running Tavrin

struct GateWindow : tavrin_test::TavrinHarness {
    QString d;
    GateWindow()
    {
        vb::MkPath(perUserFolder());
        d = perUserFolder();
        startAndHandOver();
    }
    int dialogsShown = 0;
    void typePassword(const QString& text)
    {
        // The script runs later, when the next modal dialog opens, so it must be pushed before the
        // call that opens it. The text is captured by value because typePassword has returned by
        // then. The cast is unchecked: the next modal form has to be the password dialog.
        forms::pushModalScript([this, text](forms::Form& f) {
            auto& dialog = static_cast<tavrin::frmbrowse2&>(f);
            ++dialogsShown;
            prompt = dialog.Label1->Caption();
            dialog.Text1->setText(text);
            dialog.Command1->Click.raise();
        });
    }
    void exitDialog()
    {
        forms::pushModalScript([this](forms::Form& f) {
            ++dialogsShown;
            static_cast<tavrin::frmbrowse2&>(f).Command2->Click.raise();
        });
    }
    QString prompt;
};

TEST(HistoryPasswordGate, NoFileRunsWithoutAsking)
{
    GateWindow w;
    EXPECT_EQ(tavrin::AskHistoryPassword(*w.session), tavrin::PasswordGate::Open);
    EXPECT_TRUE(tavrin::PassHistoryPassword(*w.session));
    EXPECT_EQ(w.dialogsShown, 0);
    EXPECT_TRUE(w.dialogs.shown().isEmpty());
}

TEST(HistoryPasswordGate, RightWrongAndExit)
{
    GateWindow w;
    ASSERT_TRUE(tavrin::SetHistoryPassword(w.d, QStringLiteral("a b")));
    w.typePassword(QStringLiteral("a b"));
    EXPECT_EQ(tavrin::AskHistoryPassword(*w.session), tavrin::PasswordGate::Open);
    EXPECT_EQ(w.prompt, QStringLiteral("Enter Password for this Function."));
    w.typePassword(QStringLiteral("A B"));
    EXPECT_EQ(tavrin::AskHistoryPassword(*w.session, QStringLiteral("Other prompt")),
              tavrin::PasswordGate::Wrong);
    EXPECT_EQ(w.prompt, QStringLiteral("Other prompt"));
    w.exitDialog();
    // Leaving the dialog is told apart from a wrong password here, while PassHistoryPassword below
    // turns it into a refusal with a message.
    EXPECT_EQ(tavrin::AskHistoryPassword(*w.session), tavrin::PasswordGate::NotTyped);
    // The gate that counts "Exit" as wrong says so.
    w.exitDialog();
    w.dialogs.expectMsgBox(QStringLiteral("Incorrect Password Entered - Function not Performed"),
                           dialogs::vbOK);
    EXPECT_FALSE(tavrin::PassHistoryPassword(*w.session));
    EXPECT_EQ(w.dialogs.pending(), 0);
    EXPECT_EQ(w.dialogsShown, 4);
}

TEST(HistoryPasswordGate, DamagedFileRefusesWithAMessageAndAsksNothing)
{
    GateWindow w;
    writeStored(w.d, QStringLiteral("pbkdf2-sha256$2147483647$00$00"));
    w.dialogs.expectMsgBox(QStringLiteral("cannot be read or is damaged - Function not Performed"),
                           dialogs::vbOK);
    EXPECT_EQ(tavrin::AskHistoryPassword(*w.session), tavrin::PasswordGate::Damaged);
    // Both calls report the damage with a message box of their own, so one is expected before
    // each; no password dialog may open.
    w.dialogs.expectMsgBox(QStringLiteral("QvHistP.hst"), dialogs::vbOK);
    EXPECT_FALSE(tavrin::PassHistoryPassword(*w.session));
    EXPECT_EQ(w.dialogs.pending(), 0);
    EXPECT_EQ(w.dialogsShown, 0);
}

} // namespace
