/*
 * Holds the rules a machine applies to a command's fields: which functions need a key, when a
 * display ends, and which colours and addresses are accepted. The functions keep no state, and the
 * parsers answer nullopt for unusable text, leaving the fallback to the caller.
 */
#include "cycler/monitor/command_line.h"

#include <QUrl>
#include <cmath>

#include "platform/vb/convert.h"

namespace monitor {

QStringList commandFunctions()
{
    return {kDisplayMessageCentered,  kDisplayMarqueeMessage, kStopDisplayMessage,
            kDisplayBrowserInBrowser, kStopBrowserInBrowser,  kSendNewVersion,
            kRestartQuorrel};
}

// The match is exact, and a function not named here needs the key.
bool obeyedWithoutKey(const QString& function)
{
    return function == kDisplayMessageCentered || function == kDisplayMarqueeMessage ||
           function == kStopDisplayMessage || function == kStopBrowserInBrowser;
}

QDateTime defaultEndTime(const QDateTime& now)
{
    return now.addMonths(1);
}

// "90M" gives now plus 5400 seconds. Text with none of the letters keeps the one-month default.
std::optional<QDateTime> lengthEndTime(const QString& length, const QDateTime& now)
{
    QDateTime end = defaultEndTime(now);
    QString text = length.toUpper();
    // Whole units, halves to even as the runtime's Long conversion gives them.
    auto units = [](const QString& t) -> std::optional<double> {
        const auto n = vb::parseNumber(t);
        // The bound keeps the product with 3600 well inside qint64. After rounding, "2.5H" counts
        // as 2 hours and "3.5H" as 4.
        if (!n || !std::isfinite(*n) || std::fabs(*n) > 1e9)
            return std::nullopt;
        return vb::roundHalfEven(*n);
    };
    struct Step {
        QChar letter;
        qint64 seconds;
    };
    for (const Step step :
         {Step{QLatin1Char('H'), 3600}, Step{QLatin1Char('M'), 60}, Step{QLatin1Char('S'), 1}}) {
        if (!text.contains(step.letter))
            continue;
        text.remove(step.letter);
        const auto n = units(text);
        if (!n)
            return std::nullopt;
        end = now.addSecs(qint64(*n) * step.seconds);
    }
    return std::min(end, defaultEndTime(now));
}

std::optional<long> colourField(const QString& text)
{
    const auto n = vb::parseNumber(text);
    // Accepts whole numbers that fit 32 bits, signed or unsigned; NaN fails the floor comparison.
    if (!n || *n != std::floor(*n) || *n < -2147483648.0 || *n > 4294967295.0)
        return std::nullopt;
    return long(*n);
}

bool isWebAddress(const QString& address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() &&
           (scheme == QStringLiteral("http") || scheme == QStringLiteral("https")) &&
           !url.host().isEmpty();
}

} // namespace monitor
