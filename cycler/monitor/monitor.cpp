#include "cycler/monitor/monitor.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include "cycler/monitor/command_line.h"
#include "cycler/monitor/command_signing.h"
#include "cycler/monitor/monitor_files.h"
#include "cycler/monitor/shared_files.h"
#include "cycler/process/restart.h"
#include "platform/dialogs/dialogs.h"
#include "platform/shell/app_paths.h"
#include "platform/shell/process.h"
#include "platform/vb/datetime.h"
#include "platform/vb/error.h"
#include "platform/vb/text_file.h"

namespace monitor {

namespace {
bool isMessageFunction(const QString& f)
{
    return f == kDisplayMessageCentered || f == kDisplayMarqueeMessage || f == kStopDisplayMessage;
}

// A refused command's function as the status line names it: one of the known functions by its
// name, anything else not at all (the file may hold somebody else's text).
QString namedFunction(const QString& function)
{
    if (commandFunctions().contains(function))
        return QLatin1Char('\'') + function + QLatin1Char('\'');
    return QStringLiteral("of an unknown function");
}

} // namespace

Monitor::Monitor(CyclerLink& link, const QString& folder)
    : strip(state, link), machine(machineName()),
      programPath(QCoreApplication::applicationFilePath()),
      programArguments(QCoreApplication::arguments().mid(1)), link_(link), folder_(folder)
{
}

void Monitor::load()
{
    state.statloc = loadStatloc(folder_);
}

void Monitor::WriteStatusFile()
{
    try {
        if (state.statloc.isEmpty())
            return;
        const QString path = MachineStatusFile(state.statloc, machine);
        if (state.exitsw == QStringLiteral("x")) {
            QFile::remove(path);
            return;
        }
        StatusExtras x;
        x.user = shell::Environ(QStringLiteral("USERNAME"));
        x.programFolder = shell::programFolder();
        x.version = shell::appVersionText();
        x.stripShown = strip.shown();
        x.msgdat1 = state.msgdat1;
        x.msgdat3 = state.msgdat3;
        x.bibsw = state.bibsw;
        x.bibname = state.bibname;
        x.note = state.note;
        // Written whole and renamed into place: a console never reads half a line, and a link
        // left under the name is replaced, not written through.
        writeSharedFile(
            path, vb::joinLines({BuildStatusLine(vb::Now(), link_.cyclerFacts(), x)}).toUtf8());
    } catch (...) {
        vb::recordSwallowedException(std::current_exception());
    }
}

void Monitor::Timer5_Tick()
{
    WriteStatusFile();
    pollCommand();
    // The page's own status texts write over the status line; a refusal stays readable there
    // for a minute.
    if (!state.note.isEmpty() && vb::Now() < noteShownUntil_)
        link_.showRefusal(state.note);
}

void Monitor::refuse(const QString& path, const QString& why)
{
    // A command that cannot be carried out is removed, so that it is not read again every three
    // seconds, and the status line tells the console why.
    QFile::remove(path);
    note(why);
}

void Monitor::note(const QString& why)
{
    const QDateTime now = vb::Now();
    state.note = now.toString(QStringLiteral("HH:mm:ss")) + QLatin1Char(' ') + why;
    noteShownUntil_ = now.addSecs(kNoteShownSeconds);
    // The machine's own screen says it too: its status line.
    link_.showRefusal(state.note);
}

void Monitor::pollCommand()
{
    // Without a status folder there is nothing to poll: a command file is never looked for
    // anywhere else.
    if (state.statloc.isEmpty())
        return;
    const QString path = MachineCommandFile(state.statloc, machine);
    const SharedFile file = readSharedFile(path, kMaxCommandBytes);
    switch (file.result) {
    case SharedRead::Ok:
        break;
    case SharedRead::Missing:
        return;
    case SharedRead::Unreadable:
        // Left in place: whoever wrote it can give this machine's account access.
        note(QStringLiteral("Cannot read the command file: ") + file.error);
        return;
    case SharedRead::TooLong:
        refuse(path,
               QStringLiteral("Refused a command longer than %1 bytes").arg(kMaxCommandBytes));
        return;
    case SharedRead::Link:
    case SharedRead::NotRegular:
    case SharedRead::HardLinked:
        // Only the name goes: a link's target is not touched.
        refuse(path, QStringLiteral("Refused the command file: ") + sharedReadText(file));
        return;
    }
    const QStringList lines = vb::splitLines(vb::decodeText(file.bytes));
    QStringList fields = lines.value(0).split(QLatin1Char('^'));

    const QString key = monitorKey();
    std::int64_t issued = 0;
    if (!key.isEmpty()) {
        const std::int64_t now = vb::Now().toMSecsSinceEpoch();
        const std::int64_t last = lastAcceptedCommandTime(machine);
        // A mark further ahead (a command an older Quorrel took from a fast clock) comes back
        // to the most it may be, so it locks the other consoles out for that skew at most.
        if (replayMark(last, now) < last)
            setLastAcceptedCommandTime(machine, replayMark(last, now));
        const VerifiedCommand v = verifyCommand(fields, machine, key, now, last);
        if (v.check != TagCheck::Valid) {
            refuse(path, QStringLiteral("Refused %1 command %2")
                             .arg(tagCheckText(v.check), namedFunction(v.fields.value(0))));
            return;
        }
        fields = v.fields;
        issued = v.issued;
    } else if (!obeyedWithoutKey(fields.value(0))) {
        refuse(path, QStringLiteral("Refused command %1: no monitor key set")
                         .arg(namedFunction(fields.value(0))));
        return;
    }
    if (fields.size() < 3) {
        refuse(path, QStringLiteral("Refused an unreadable command"));
        return;
    }

    QString why;
    state.fields = fields;
    if (issued > 0)
        setLastAcceptedCommandTime(machine, issued);
    if (fields[0] == kSendNewVersion || fields[0] == kRestartQuorrel) {
        // The command file goes only once the successor runs; a failure is noted.
        if (!restart(fields, why))
            refuse(path, why);
        return;
    }
    if (!carryOut(fields, why)) {
        refuse(path, why);
        return;
    }
    QFile::remove(path);
    state.note.clear();
}

bool Monitor::carryOut(const QStringList& fields, QString& why)
{
    const QString& function = fields[0];
    const QDateTime now = vb::Now();
    if (isMessageFunction(function)) {
        // Only a message command sets the message's end time; other commands leave a shown
        // message as long as it was sent for.
        QDateTime end = defaultEndTime(now);
        if (!fields[2].isEmpty()) {
            const auto e = lengthEndTime(fields[2], now);
            if (!e) {
                why = QStringLiteral("Refused '%1': unreadable length").arg(function);
                return false;
            }
            end = *e;
        }
        if (function == kStopDisplayMessage) {
            state.ltim = end;
            strip.StopDisplayMessage();
            return true;
        }
        if (!colourField(fields.value(4)) || !colourField(fields.value(5))) {
            why = QStringLiteral("Refused '%1': unreadable colour").arg(function);
            return false;
        }
        state.ltim = end;
        if (function == kDisplayMessageCentered)
            strip.DisplayMessageCentered(fields);
        else
            strip.DisplayMarqueeMessage(fields);
        return true;
    }
    if (function == kDisplayBrowserInBrowser) {
        if (!isWebAddress(fields.value(6))) {
            why = QStringLiteral("Refused a picture-in-picture address that is not http or https");
            return false;
        }
        if (!bib_) {
            why = QStringLiteral("Refused picture-in-picture: not available");
            return false;
        }
        bib_->ShowBrowserInBrowser(fields);
        return true;
    }
    if (function == kStopBrowserInBrowser) {
        state.bibsw.clear();
        if (bib_)
            bib_->StopBrowserInBrowser();
        return true;
    }
    why = QStringLiteral("Ignored a command of an unknown function");
    return false;
}

bool Monitor::restart(const QStringList& fields, QString& why)
{
    if (fields[0] == kSendNewVersion) {
        const QString expected = fields.value(6).toLower();
        const QString source = state.statloc + QLatin1Char('/') + QFileInfo(programPath).fileName();
        const SharedFile in = readSharedFile(source, kMaxProgramBytes);
        if (expected.size() != 64 || in.result == SharedRead::Missing) {
            why = QStringLiteral("Cannot update: no new program file in the status folder");
            return false;
        }
        if (!in.ok()) {
            why = QStringLiteral("Cannot update: the new program file was refused: ") +
                  sharedReadText(in);
            return false;
        }
        // The bytes checked are the bytes installed: the file in the share may change meanwhile.
        const QByteArray& program = in.bytes;
        if (sha256Hex(program) != expected) {
            why = QStringLiteral("Refused new version: its SHA-256 does not match the command");
            return false;
        }
        const QFileInfo target(programPath);
        if (!QFileInfo(target.absolutePath()).isWritable()) {
            why = QStringLiteral("Cannot update: the program folder is not writable");
            return false;
        }
        const vb::FileResult written = vb::replaceFile(programPath, program);
        if (!written) {
            why = QStringLiteral("Cannot update: ") + written.error;
            return false;
        }
        QFile::setPermissions(programPath, QFile::permissions(programPath) | QFile::ExeOwner |
                                               QFile::ExeGroup | QFile::ExeOther);
    }
    state.exitsw = QStringLiteral("x");
    WriteStatusFile();
    const shell::StartResult started = shell::startProgram(
        programPath, restartArguments(programArguments, QCoreApplication::applicationPid()));
    if (!started.ok) {
        state.exitsw.clear();
        why = QStringLiteral("Restart failed: ") + started.error;
        return false;
    }
    QFile::remove(MachineCommandFile(state.statloc, machine));
    shell::endProgram(0);
    return true;
}

void Monitor::mnustatloc_Click()
{
    try {
        const dialogs::InputBoxResult answer =
            dialogs::InputBoxEx(kStatusFolderPrompt, QStringLiteral("Quorrel Status Setup"),
                                configuredStatusFolder(folder_));
        if (answer.cancelled || answer.text.isEmpty() || answer.text == QStringLiteral(" "))
            return;
        writeStatusFolderLine(folder_, answer.text);
        state.statloc = withoutTrailingSeparator(answer.text);
    } catch (...) {
        vb::recordSwallowedException(std::current_exception());
    }
}

} // namespace monitor
