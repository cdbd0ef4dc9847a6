#include "main/profiles/history_password.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QRegularExpression>

#include "main/core/session.h"
#include "main/profiles/frmbrowse2.h"
#include "platform/dialogs/dialogs.h"
#include "platform/vb/text_file.h"

namespace tavrin {

const char* const kWrongPasswordMessage = "Incorrect Password Entered - Function not Performed";
const char* const kDamagedPasswordMessage =
    "The history password file (QvHistP.hst) cannot be read or is damaged - Function not "
    "Performed";

namespace {

// The count this program writes. A stored count is accepted only within a narrow band around
// it: the file is outside input, and a count in the millions would hold the window for minutes
// at every check, one below the band would weaken the hash.
constexpr int kIterations = 120000;
constexpr int kMinIterations = 100000;
constexpr int kMaxIterations = 300000;
constexpr int kSaltLength = 16;
constexpr int kKeyLength = 32;
const QString kHashTag = QStringLiteral("pbkdf2-sha256");

QByteArray deriveKey(const QString& password, const QByteArray& salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt,
                                              iterations, kKeyLength);
}

// Compares without stopping at the first difference, so the time taken tells nothing.
bool sameBytes(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

struct Stored {
    StoredPassword state = StoredPassword::None;
    QString line;
    // For a hash line.
    bool hashed = false;
    int iterations = 0;
    QByteArray salt;
    QByteArray key;
};

bool isHex(const QString& text, int bytes)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9a-fA-F]*$"));
    return text.size() == 2 * bytes && hex.match(text).hasMatch();
}

Stored readStored(const QString& dataFolder)
{
    Stored s;
    const QString path = HistoryPasswordFile(dataFolder);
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
    if (!s.line.startsWith(kHashTag + QLatin1Char('$')))
        return s; // an earlier version's plain line
    s.hashed = true;
    const QStringList parts = s.line.split(QLatin1Char('$'));
    bool ok = false;
    if (parts.size() == 4)
        s.iterations = parts[1].toInt(&ok);
    if (!ok || s.iterations < kMinIterations || s.iterations > kMaxIterations ||
        !isHex(parts[2], kSaltLength) || !isHex(parts[3], kKeyLength)) {
        s.state = StoredPassword::Damaged;
        return s;
    }
    s.salt = QByteArray::fromHex(parts[2].toLatin1());
    s.key = QByteArray::fromHex(parts[3].toLatin1());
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
    if (password.isEmpty() || password == QLatin1String(" ")) {
        if (!vb::GetAttr(path))
            return {};
        vb::SetAttr(path, vb::vbNormal);
        const vb::KillResult killed = vb::Kill(path);
        if (!killed.ok()) {
            vb::SetAttr(path, vb::vbHidden | vb::vbReadOnly);
            return vb::FileResult::failure(killed.error);
        }
        return {};
    }
    QByteArray salt(kSaltLength, '\0');
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), kSaltLength / 4);
    const QByteArray key = deriveKey(password, salt, kIterations);
    return writePasswordLine(path, kHashTag + QLatin1Char('$') + QString::number(kIterations) +
                                       QLatin1Char('$') + QString::fromLatin1(salt.toHex()) +
                                       QLatin1Char('$') + QString::fromLatin1(key.toHex()));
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
    if (s.hashed)
        return sameBytes(deriveKey(typed, s.salt, s.iterations), s.key);
    // A password an earlier version kept in plain text: accepted this once, then kept hashed.
    if (!sameBytes(s.line.toUtf8(), typed.toUtf8()))
        return false;
    SetHistoryPassword(dataFolder, typed);
    return true;
}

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
    if (!typed || typed->isEmpty())
        return PasswordGate::NotTyped;
    return HistoryPasswordMatches(d, *typed) ? PasswordGate::Open : PasswordGate::Wrong;
}

bool PassHistoryPassword(TavrinSession& s)
{
    switch (AskHistoryPassword(s)) {
    case PasswordGate::Open:
        return true;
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
