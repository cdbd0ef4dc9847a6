/*
 * Passes the old process's id to its successor on the command line and lets the successor wait for
 * that process to end. restartArguments writes the flag and the number; predecessorPid reads them
 * back for awaitPredecessor.
 */
#include "cycler/process/restart.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

namespace monitor {

namespace {
const QString kWait = QStringLiteral("--after-pid");
}

QStringList withoutWaitArguments(const QStringList& arguments)
{
    QStringList out;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == kWait) {
            // Skips the number after the flag as well: "a --after-pid 12 b" leaves "a b". Without
            // this, repeated restarts would pile up old waits.
            ++i;
            continue;
        }
        out << arguments[i];
    }
    return out;
}

QStringList restartArguments(const QStringList& ownArguments, qint64 pid)
{
    return withoutWaitArguments(ownArguments) << kWait << QString::number(pid);
}

qint64 predecessorPid(const QStringList& arguments)
{
    const qsizetype i = arguments.indexOf(kWait);
    if (i < 0 || i + 1 >= arguments.size())
        return 0;
    bool ok = false;
    const qint64 pid = arguments[i + 1].toLongLong(&ok);
    // Text that is no number, zero or a negative value all mean no wait.
    return ok && pid > 0 ? pid : 0;
}

void awaitPredecessor(const QStringList& arguments, int timeoutMs, const QString& procRoot)
{
    const qint64 pid = predecessorPid(arguments);
    if (pid == 0)
        return;
    const QString path = procRoot + QLatin1Char('/') + QString::number(pid);
    QElapsedTimer waited;
    waited.start();
    // Looks every 50 ms; a timeout returns just like a normal end.
    while (QFileInfo::exists(path) && waited.elapsed() < timeoutMs)
        QThread::msleep(50);
}

QString sha256Hex(const QByteArray& data)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex());
}

} // namespace monitor
