#include "cycler/monitor/command_signing.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <algorithm>

#include "cycler/monitor/monitor_settings.h"
#include "platform/security/password_digest.h"
#include "platform/win/settings.h"

namespace monitor {

namespace {
// A command waits in the share until a machine's poll finds it, so one issued up to an hour ago
// still counts. One dated ahead of this machine's clock is a console whose clock runs fast:
// taking it would make its time the replay mark and refuse every command of the consoles with
// the right time until that hour had passed, so only a small skew is allowed ahead.
constexpr std::int64_t kMaxAgeMs = 60LL * 60 * 1000;

QByteArray digest(const QStringList& fields, const QString& machine, const QString& key,
                  std::int64_t issued)
{
    // The machine name is part of what is signed, so a command for one machine cannot be moved
    // to another's file; it is compared without case, as the console may list it in other case.
    const QByteArray message = machine.toUpper().toUtf8() + '\n' + QByteArray::number(issued) +
                               '\n' + fields.join(QLatin1Char('^')).toUtf8();
    return QMessageAuthenticationCode::hash(message, key.toUtf8(), QCryptographicHash::Sha256);
}
} // namespace

std::int64_t replayMark(std::int64_t lastAccepted, std::int64_t nowMsecs)
{
    // A mark stored ahead of that (by an older Quorrel, or before the clock was set back) would
    // lock out the right-timed consoles; any command it guards against is too new anyway.
    return std::min(lastAccepted, nowMsecs + kMaxAheadMs);
}

QString monitorKey()
{
    return win::GetSetting(kMonitorSettingsApp, kMonitorSettingsSection, QStringLiteral("Key"));
}

void setMonitorKey(const QString& key)
{
    if (key.isEmpty())
        win::DeleteSetting(kMonitorSettingsApp, kMonitorSettingsSection, QStringLiteral("Key"));
    else
        win::SaveSetting(kMonitorSettingsApp, kMonitorSettingsSection, QStringLiteral("Key"), key);
}

std::int64_t lastAcceptedCommandTime(const QString& machine)
{
    return win::GetSetting(kMonitorSettingsApp, kMonitorSettingsSection,
                           QStringLiteral("LastCommand ") + machine.toUpper())
        .toLongLong();
}

void setLastAcceptedCommandTime(const QString& machine, std::int64_t msecs)
{
    win::SaveSetting(kMonitorSettingsApp, kMonitorSettingsSection,
                     QStringLiteral("LastCommand ") + machine.toUpper(), QString::number(msecs));
}

QString commandTag(const QStringList& fields, const QString& machine, const QString& key,
                   std::int64_t issuedMsecs)
{
    return QString::number(issuedMsecs) + QLatin1Char(':') +
           QString::fromLatin1(digest(fields, machine, key, issuedMsecs).toHex());
}

QStringList signCommand(QStringList fields, const QString& machine, const QString& key,
                        std::int64_t issuedMsecs)
{
    const QString tag = commandTag(fields, machine, key, issuedMsecs);
    fields << tag;
    return fields;
}

VerifiedCommand verifyCommand(const QStringList& fieldsWithTag, const QString& machine,
                              const QString& key, std::int64_t nowMsecs, std::int64_t lastAccepted)
{
    VerifiedCommand v;
    v.fields = fieldsWithTag;
    if (fieldsWithTag.isEmpty())
        return v;
    const QString tag = fieldsWithTag.last();
    const qsizetype colon = tag.indexOf(QLatin1Char(':'));
    bool timeOk = false;
    const std::int64_t issued = colon > 0 ? tag.left(colon).toLongLong(&timeOk) : 0;
    const QByteArray given = QByteArray::fromHex(tag.mid(colon + 1).toLatin1());
    if (!timeOk || given.size() != 32 || tag.size() != colon + 1 + 64)
        return v;
    v.fields.removeLast();
    v.issued = issued;
    if (!security::constantTimeEquals(given, digest(v.fields, machine, key, issued))) {
        v.check = TagCheck::Wrong;
        return v;
    }
    if (issued > nowMsecs + kMaxAheadMs || issued < nowMsecs - kMaxAgeMs)
        v.check = TagCheck::Stale;
    else if (issued <= replayMark(lastAccepted, nowMsecs))
        v.check = TagCheck::Replayed;
    else
        v.check = TagCheck::Valid;
    return v;
}

QString tagCheckText(TagCheck check)
{
    switch (check) {
    case TagCheck::Valid:
        return QStringLiteral("signed");
    case TagCheck::Missing:
        return QStringLiteral("unsigned");
    case TagCheck::Wrong:
        return QStringLiteral("wrongly signed");
    case TagCheck::Stale:
        return QStringLiteral("too old or too new");
    case TagCheck::Replayed:
        return QStringLiteral("already obeyed");
    }
    return QString();
}

} // namespace monitor
