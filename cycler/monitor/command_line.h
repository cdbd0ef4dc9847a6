#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

// The command line a console writes into a machine's command file: the function names, the
// length rule, and the limits a machine puts on what it is sent.
namespace monitor {

inline const QString kSendNewVersion = QStringLiteral("Send New Version");
inline const QString kRestartQuorrel = QStringLiteral("Restart Quorrel");
inline const QString kStopDisplayMessage = QStringLiteral("Stop Display Message");
inline const QString kDisplayMessageCentered = QStringLiteral("Display Message Centered");
inline const QString kDisplayMarqueeMessage = QStringLiteral("Display Marquee Message");
inline const QString kDisplayBrowserInBrowser = QStringLiteral("Display BrowserInBrowser");
inline const QString kStopBrowserInBrowser = QStringLiteral("Stop BrowserInBrowser");

// The seven functions in the console's order.
QStringList commandFunctions();
// Functions a machine obeys without a monitor key: they only show or hide text, or close a
// window; nothing in them runs, opens or replaces anything.
bool obeyedWithoutKey(const QString& function);

// Limits on what a machine takes from a command file.
constexpr int kMaxCommandBytes = 8192;
constexpr int kMaxMessageChars = 500;

// The end time of a message or picture-in-picture window: one month from now by default; a
// length with "H", "M" or "S" (any case) counts whole hours, minutes or seconds from now, each
// letter taken in that order on the text the one before left ("1H30M" fails: "130M" is no
// number). nullopt when a conversion fails. No end time lies beyond the one-month default.
std::optional<QDateTime> lengthEndTime(const QString& length, const QDateTime& now);
// One month from now.
QDateTime defaultEndTime(const QDateTime& now);

// A colour field: a decimal number, nullopt when it is not one.
std::optional<long> colourField(const QString& text);

// Only http and https addresses may be opened from a command.
bool isWebAddress(const QString& address);

} // namespace monitor
