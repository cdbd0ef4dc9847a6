#include "platform/dialogs/dialogs.h"
#include "platform/dialogs/dialog_hook.h"

#include <QCoreApplication>

#include "platform/vb/error.h"

namespace dialogs {
namespace {

Provider*& installed()
{
    static Provider* p = nullptr;
    return p;
}

QString orProgramName(const QString& title)
{
    return title.isEmpty() ? QCoreApplication::applicationName() : title;
}

} // namespace

int refusalAnswer(int style)
{
    switch (style & 7) {
    case vbOKCancel:
    case vbYesNoCancel:
    case vbRetryCancel:
        return vbCancel;
    case vbYesNo:
        return vbNo;
    case vbAbortRetryIgnore:
        return vbAbort;
    default:
        return vbOK;
    }
}

QList<FileFilter> parseFilter(const QString& filter)
{
    QList<FileFilter> out;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        FileFilter f;
        f.description = parts[i];
        for (const QString& p : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts))
            if (!p.trimmed().isEmpty())
                f.patterns << p.trimmed();
        if (f.description.isEmpty() && f.patterns.isEmpty())
            continue;
        out << f;
    }
    // A description without its pattern part ("Text (*.txt)") still counts, for all files.
    if (parts.size() % 2 == 1 && !parts.back().isEmpty())
        out << FileFilter{parts.back(), {}};
    return out;
}

QStringList qtNameFilters(const QList<FileFilter>& filters)
{
    QStringList out;
    for (const FileFilter& f : filters) {
        const QStringList pats =
            f.patterns.isEmpty() ? QStringList{QStringLiteral("*")} : f.patterns;
        out << f.description + QStringLiteral(" (") + pats.join(QLatin1Char(' ')) +
                   QLatin1Char(')');
    }
    return out;
}

Provider& provider()
{
    return installed() ? *installed() : realDialogs();
}

Provider* setProvider(Provider* p)
{
    Provider* before = installed();
    installed() = p;
    return before;
}

namespace {
DialogCreatedHook& createdHook()
{
    static DialogCreatedHook hook;
    return hook;
}
} // namespace

DialogCreatedHook setDialogCreatedHook(DialogCreatedHook hook)
{
    DialogCreatedHook before = std::move(createdHook());
    createdHook() = std::move(hook);
    return before;
}

void notifyDialogCreated(BuiltDialog kind, QWidget* dialog)
{
    if (!dialog || !createdHook())
        return;
    try {
        createdHook()(kind, dialog);
    } catch (...) {
        vb::recordSwallowedException(std::current_exception());
        // A theme that fails leaves the dialog as it was built.
    }
}

int MsgBox(const QString& prompt, int style, const QString& title)
{
    return provider().msgBox({prompt, style, orProgramName(title)});
}

void Note(const QString& prompt, int style, const QString& title)
{
    provider().msgBox({prompt, style, orProgramName(title), true});
}

InputBoxResult InputBoxEx(const QString& prompt, const QString& title, const QString& defaultText,
                          int xTwips, int yTwips)
{
    return provider().inputBox({prompt, orProgramName(title), defaultText, xTwips, yTwips});
}

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText,
                 int xTwips, int yTwips)
{
    const InputBoxResult r = InputBoxEx(prompt, title, defaultText, xTwips, yTwips);
    return r.cancelled ? QString() : r.text;
}

} // namespace dialogs
