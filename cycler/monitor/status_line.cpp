/*
 * Turns the main window's facts and the monitoring's extras into one line of text. BuildStatusLine
 * joins what statusFields collects, and readers know a field only by its position.
 */
#include "cycler/monitor/status_line.h"

namespace monitor {

QString cyclingStateText(const CyclerFacts& facts)
{
    // No mark at all also reads "Stopped"; started and paused together read "Paused".
    QString state = QStringLiteral("Stopped");
    if (facts.started)
        state = QStringLiteral("Started");
    if (facts.stopped)
        state = QStringLiteral("Stopped");
    if (facts.paused)
        state = QStringLiteral("Paused");
    return state;
}

QString statusField(const QString& value)
{
    QString v = value;
    for (QChar& c : v) {
        // Each character is replaced one for one, so "\r\n" becomes two blanks.
        if (c == QLatin1Char('^') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    }
    return v;
}

QStringList statusFields(const QDateTime& now, const CyclerFacts& facts, const StatusExtras& x)
{
    QString address = facts.locationURL;
    // Only "%20" is turned back; other escapes stay as they are.
    address.replace(QStringLiteral("%20"), QStringLiteral(" "));
    const QString title = facts.locationURL == QStringLiteral("about:blank")
                              ? QStringLiteral("Quorrel Stopped")
                              : facts.locationName;
    QStringList f;
    // A hidden strip still fills fields 9 and 10, with "No" and a blank, so the picture-in-picture
    // field stays the eleventh.
    f << now.toString(QStringLiteral("HH:mm:ss")) << x.user << cyclingStateText(facts)
      << title + QStringLiteral(" -- ") + address << facts.counter << facts.currentplaylist
      << x.programFolder << x.version
      << (x.stripShown ? QStringLiteral("Yes - Msg='") + x.msgdat1 + QLatin1Char('\'')
                       : QStringLiteral("No"))
      << (x.stripShown ? x.msgdat3 : QStringLiteral(" "))
      << (x.bibsw.isEmpty() ? QStringLiteral("No")
                            : QStringLiteral("Yes - '") + x.bibname + QLatin1Char('\''));
    if (!x.note.isEmpty())
        f << x.note;
    // Cleaning comes last so that it also covers the fields put together from several values.
    for (QString& field : f)
        field = statusField(field);
    return f;
}

QString BuildStatusLine(const QDateTime& now, const CyclerFacts& facts, const StatusExtras& x)
{
    return statusFields(now, facts, x).join(QLatin1Char('^'));
}

} // namespace monitor
