#include "main/profiles/user_profiles.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>

#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/profiles/frmbrowse2.h"
#include "platform/vb/files.h"
#include "platform/vb/text_file.h"

namespace tavrin {

namespace {

constexpr int kIterations = 120000;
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

QString storedLine(const QString& dataFolder)
{
    const auto lines = vb::readLines(HistoryPasswordFile(dataFolder));
    return lines && !lines->isEmpty() ? lines->first() : QString();
}

// The file is kept hidden and read-only; it is unlocked only for the moment of the rewrite.
bool writePasswordLine(const QString& dataFolder, const QString& line)
{
    const QString path = HistoryPasswordFile(dataFolder);
    if (vb::FileExists(path))
        vb::SetAttr(path, vb::vbNormal);
    const bool ok = bool(vb::writeLines(path, {line}));
    vb::SetAttr(path, vb::vbHidden | vb::vbReadOnly);
    return ok;
}

} // namespace

QString ProfileListFile(const QString& dataFolder)
{
    return dataFolder + QStringLiteral("/BrowseProfiles.txt");
}

QStringList ProfileNames(const QString& dataFolder)
{
    QStringList names;
    const auto lines = vb::readLines(ProfileListFile(dataFolder));
    if (!lines)
        return names;
    for (int i = 0; i < lines->size(); ++i) {
        QString l = lines->at(i);
        if (i == 0 && (l == QLatin1String("N") || l.startsWith(QLatin1String("ASK"))))
            continue;
        const int mark = l.indexOf(QLatin1Char('^'));
        if (mark >= 0)
            l = l.left(mark);
        if (!l.trimmed().isEmpty())
            names << l;
    }
    return names;
}

QString StartupProfile(TavrinSession& s)
{
    if (!s.core.RequestedProfile.isEmpty())
        return s.core.RequestedProfile;
    const auto lines = vb::readLines(ProfileListFile(s.core.DataFolder));
    if (lines)
        for (const QString& l : *lines)
            if (l.endsWith(QLatin1String("^x")))
                return l.left(l.size() - 2);
    return QString();
}

void LoadUserProfile(frmBrowse& f)
{
    TavrinSession& s = f.session;
    CoreState& core = s.core;
    browsing::BrowsingState& bs = s.browsing;
    core.CurrentUser = StartupProfile(s);
    const QString user = core.CurrentUser;
    const QString d = core.DataFolder;

    if (f.window2.isEmpty() && f.offsw.isEmpty()) {
        f.numtabs = 1;
        f.RebuildWebTabs();
    }

    const auto profile =
        vb::readLines(d + QStringLiteral("/Browse") + user + QStringLiteral(".txt"));
    if (!user.isEmpty() && profile && profile->size() >= 2 &&
        profile->at(1) != QLatin1String("!")) {
        const QString line = profile->at(1);
        if (line.contains(QLatin1String("::"))) {
            const QStringList parts = line.split(QStringLiteral("::"));
            for (int i = 0; i < browsing::kHomePageCount && i < parts.size(); ++i)
                bs.HomePages[std::size_t(i)] = parts[i];
        } else if (!line.isEmpty()) {
            bs.HomePages[0] = line;
        }
    }

    f.numtabs = bs.ProfileTabCount > 0 ? bs.ProfileTabCount : 6;
    bs.ProfileTabCount = f.numtabs;
    bs.NoAddressCompletion = !user.isEmpty() && vb::FileExists(d + QStringLiteral("/NoAlter") +
                                                               user + QStringLiteral(".txt"))
                                 ? QStringLiteral("x")
                                 : QString();
    s.profiles.ProfileTitle = QStringLiteral("Tavrin");
    f.setCaption(s.profiles.ProfileTitle);
}

QString HistoryPasswordFile(const QString& dataFolder)
{
    return dataFolder + QStringLiteral("/QvHistP.hst");
}

bool HistoryPasswordSet(const QString& dataFolder)
{
    return !storedLine(dataFolder).isEmpty();
}

bool SetHistoryPassword(const QString& dataFolder, const QString& password)
{
    if (password.isEmpty())
        return writePasswordLine(dataFolder, QString());
    QByteArray salt(16, '\0');
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), 4);
    const QByteArray key = deriveKey(password, salt, kIterations);
    return writePasswordLine(dataFolder, kHashTag + QLatin1Char('$') +
                                             QString::number(kIterations) + QLatin1Char('$') +
                                             QString::fromLatin1(salt.toHex()) + QLatin1Char('$') +
                                             QString::fromLatin1(key.toHex()));
}

bool CheckHistoryPassword(const QString& dataFolder, const QString& typed)
{
    const QString line = storedLine(dataFolder);
    if (line.isEmpty())
        return true;
    const QStringList parts = line.split(QLatin1Char('$'));
    if (parts.size() == 4 && parts[0] == kHashTag) {
        bool ok = false;
        const int iterations = parts[1].toInt(&ok);
        if (!ok || iterations < 1)
            return false;
        const QByteArray salt = QByteArray::fromHex(parts[2].toLatin1());
        const QByteArray key = QByteArray::fromHex(parts[3].toLatin1());
        return sameBytes(deriveKey(typed, salt, iterations), key);
    }
    // A password an earlier version kept in plain text: accepted this once, then kept hashed.
    if (!sameBytes(line.toUtf8(), typed.toUtf8()))
        return false;
    SetHistoryPassword(dataFolder, typed);
    return true;
}

std::optional<QString> AskFunctionPassword(TavrinSession& s)
{
    const QString oldMode = s.core.SelectionDialogMode;
    s.core.SelectionDialogMode = QStringLiteral("pw");
    frmbrowse2& dialog = s.selectionDialog();
    dialog.Show(forms::vbModal);
    s.core.SelectionDialogMode = oldMode;
    std::optional<QString> typed = dialog.typedPassword;
    dialog.typedPassword.reset();
    return typed;
}

bool PassHistoryPassword(TavrinSession& s)
{
    const QString d = s.core.DataFolder;
    if (!HistoryPasswordSet(d))
        return true;
    const std::optional<QString> typed = AskFunctionPassword(s);
    return typed && CheckHistoryPassword(d, *typed);
}

void ShowProfileChooser(TavrinSession& s)
{
    s.core.SelectionDialogMode.clear();
    s.selectionDialog().Show(forms::vbModal);
}

} // namespace tavrin
