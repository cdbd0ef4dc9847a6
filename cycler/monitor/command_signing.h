#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

// Commands in the shared folder are signed. Whoever can write that folder (every display machine
// can) must not be able to take a machine over, so the console and the machines share a monitor
// key, and each command line carries, as one extra trailing field, the time it was issued and an
// HMAC-SHA256 of the target machine, that time and every other field under the key.
namespace monitor {

// The monitor key of this machine's settings; empty when none is set.
QString monitorKey();
void setMonitorKey(const QString& key);
// The shortest key accepted.
constexpr int kMinimumKeyLength = 8;

// The time of the newest command a machine obeyed (milliseconds since the epoch, UTC), kept in
// the settings so that a copy of an old command is refused even after a restart. Kept per
// machine name: two Quorrels of one account (a test, a console machine) must not share it.
std::int64_t lastAcceptedCommandTime(const QString& machine);
void setLastAcceptedCommandTime(const QString& machine, std::int64_t msecs);

// The trailing field for fields addressed to machine: "<issued msecs>:<64 hex digits>".
QString commandTag(const QStringList& fields, const QString& machine, const QString& key,
                   std::int64_t issuedMsecs);
// fields with the tag appended.
QStringList signCommand(QStringList fields, const QString& machine, const QString& key,
                        std::int64_t issuedMsecs);

// How far ahead of this machine's clock a command may be dated (the consoles' clocks differ a
// little); the replay mark never moves further ahead of now than this.
constexpr std::int64_t kMaxAheadMs = 5LL * 60 * 1000;
// The replay mark a command must be newer than: the last one obeyed, but no later than now
// plus kMaxAheadMs.
std::int64_t replayMark(std::int64_t lastAccepted, std::int64_t nowMsecs);

enum class TagCheck {
    Valid,
    Missing,  // the last field is no tag
    Wrong,    // a tag that the key does not give
    Stale,    // issued more than an hour before now, or more than kMaxAheadMs after
    Replayed, // not newer than the last command obeyed
};
struct VerifiedCommand {
    TagCheck check = TagCheck::Missing;
    QStringList fields;      // the fields without the tag (all of them when there is none)
    std::int64_t issued = 0; // the tag's time when it has one
};
// Checks the last field of a command line's fields. The comparison of the digests takes the
// same time whatever they hold.
VerifiedCommand verifyCommand(const QStringList& fieldsWithTag, const QString& machine,
                              const QString& key, std::int64_t nowMsecs, std::int64_t lastAccepted);
// Short words for the status note.
QString tagCheckText(TagCheck check);

} // namespace monitor
