#include "platform/dialogs/scripted_dialogs.h"

#include <QtGlobal>

#include <type_traits>

namespace dialogs {

namespace {

// An answer for the next dialog of one kind whose text holds the fragment, carrying one value.
template <class A, class T>
A answerWith(DialogKind kind, const QString& fragment, T A::*field, std::type_identity_t<T> value)
{
    A a;
    a.kind = kind;
    a.fragment = fragment;
    a.*field = std::move(value);
    return a;
}

} // namespace

QString dialogKindName(DialogKind kind)
{
    switch (kind) {
    case DialogKind::MsgBox:
        return QStringLiteral("message box");
    case DialogKind::InputBox:
        return QStringLiteral("input box");
    case DialogKind::FileOpen:
        return QStringLiteral("file open dialog");
    case DialogKind::FileSave:
        return QStringLiteral("file save dialog");
    case DialogKind::Color:
        return QStringLiteral("colour dialog");
    case DialogKind::Font:
        return QStringLiteral("font dialog");
    case DialogKind::Print:
        return QStringLiteral("print dialog");
    case DialogKind::PageSetup:
        return QStringLiteral("page setup dialog");
    }
    return {};
}

ScriptedDialogs::ScriptedDialogs(Reporter reporter)
    : reporter_(std::move(reporter)), previous_(setProvider(this))
{
}

ScriptedDialogs::~ScriptedDialogs()
{
    setProvider(previous_);
    for (const Answer& a : queue_)
        report(QStringLiteral("expected %1 \"%2\" was never shown")
                   .arg(dialogKindName(a.kind), a.fragment));
}

void ScriptedDialogs::report(const QString& problem)
{
    if (reporter_)
        reporter_(problem);
    else
        qWarning("scripted dialogs: %s", qPrintable(problem));
}

ScriptedDialogs& ScriptedDialogs::queue(Answer a)
{
    queue_.push_back(std::move(a));
    return *this;
}

ScriptedDialogs& ScriptedDialogs::queueCancel(DialogKind kind, const QString& fragment)
{
    return queue(answerWith(kind, fragment, &Answer::cancel, true));
}

ScriptedDialogs& ScriptedDialogs::queueFile(DialogKind kind, const QString& path,
                                            const QString& fragment, int filterIndex)
{
    Answer a = answerWith(kind, fragment, &Answer::text, path);
    a.filterIndex = filterIndex;
    return queue(std::move(a));
}

ScriptedDialogs& ScriptedDialogs::expectMsgBox(const QString& fragment, int answer)
{
    return queue(answerWith(DialogKind::MsgBox, fragment, &Answer::button, answer));
}

ScriptedDialogs& ScriptedDialogs::expectInputBox(const QString& fragment, const QString& answer)
{
    return queue(answerWith(DialogKind::InputBox, fragment, &Answer::text, answer));
}

ScriptedDialogs& ScriptedDialogs::expectInputBoxCancel(const QString& fragment)
{
    return queueCancel(DialogKind::InputBox, fragment);
}

ScriptedDialogs& ScriptedDialogs::expectFileOpen(const QString& path, const QString& fragment,
                                                 int filterIndex)
{
    return queueFile(DialogKind::FileOpen, path, fragment, filterIndex);
}

ScriptedDialogs& ScriptedDialogs::expectFileOpenCancel(const QString& fragment)
{
    return queueCancel(DialogKind::FileOpen, fragment);
}

ScriptedDialogs& ScriptedDialogs::expectFileSave(const QString& path, const QString& fragment,
                                                 int filterIndex)
{
    return queueFile(DialogKind::FileSave, path, fragment, filterIndex);
}

ScriptedDialogs& ScriptedDialogs::expectFileSaveCancel(const QString& fragment)
{
    return queueCancel(DialogKind::FileSave, fragment);
}

ScriptedDialogs& ScriptedDialogs::expectColor(win::ColorValue color)
{
    return queue(answerWith(DialogKind::Color, {}, &Answer::color, color));
}

ScriptedDialogs& ScriptedDialogs::expectColorCancel()
{
    return queueCancel(DialogKind::Color);
}

ScriptedDialogs& ScriptedDialogs::expectFont(const FontChoice& font)
{
    return queue(answerWith(DialogKind::Font, {}, &Answer::font, font));
}

ScriptedDialogs& ScriptedDialogs::expectFontCancel()
{
    return queueCancel(DialogKind::Font);
}

ScriptedDialogs& ScriptedDialogs::expectPrint(const PrintDialogResult& result)
{
    return queue(answerWith(DialogKind::Print, {}, &Answer::print, result));
}

ScriptedDialogs& ScriptedDialogs::expectPrintCancel()
{
    return queueCancel(DialogKind::Print);
}

ScriptedDialogs& ScriptedDialogs::expectPageSetup(const PageSetupResult& result)
{
    return queue(answerWith(DialogKind::PageSetup, {}, &Answer::page, result));
}

ScriptedDialogs& ScriptedDialogs::expectPageSetupCancel()
{
    return queueCancel(DialogKind::PageSetup);
}

namespace {

ScriptedDialogs::Shown shownOf(DialogKind kind, const QString& prompt = {},
                               const QString& title = {}, int style = 0,
                               const QString& defaultText = {}, const QString& initDir = {},
                               int filterIndex = 0)
{
    ScriptedDialogs::Shown s;
    s.kind = kind;
    s.prompt = prompt;
    s.title = title;
    s.style = style;
    s.defaultText = defaultText;
    s.initDir = initDir;
    s.filterIndex = filterIndex;
    return s;
}

} // namespace

QStringList ScriptedDialogs::prompts() const
{
    QStringList out;
    for (const Shown& s : shown_)
        if (s.kind == DialogKind::MsgBox || s.kind == DialogKind::InputBox)
            out << s.prompt;
    return out;
}

const ScriptedDialogs::Answer* ScriptedDialogs::take(Shown shown, const QString& matchText)
{
    const bool fits = !queue_.empty() && queue_.front().kind == shown.kind &&
                      matchText.contains(queue_.front().fragment);
    shown.expected = fits;
    shown_ << shown;
    if (fits) {
        current_ = std::move(queue_.front());
        queue_.pop_front();
        return &current_;
    }
    const QString next = queue_.empty()
                             ? QStringLiteral("nothing")
                             : dialogKindName(queue_.front().kind) + QStringLiteral(" \"") +
                                   queue_.front().fragment + QLatin1Char('"');
    const QString problem = QStringLiteral("unexpected %1 \"%2\" (caption \"%3\"); queued next: %4")
                                .arg(dialogKindName(shown.kind), shown.prompt, shown.title, next);
    unexpected_ << problem;
    report(problem);
    return nullptr;
}

int ScriptedDialogs::msgBox(const MsgBoxRequest& r)
{
    const Answer* a = take(shownOf(DialogKind::MsgBox, r.prompt, r.title, r.style), r.prompt);
    return a ? a->button : refusalAnswer(r.style);
}

InputBoxResult ScriptedDialogs::inputBox(const InputBoxRequest& r)
{
    const Answer* a =
        take(shownOf(DialogKind::InputBox, r.prompt, r.title, 0, r.defaultText), r.prompt);
    if (!a || a->cancel)
        return {};
    return {false, a->text};
}

FileDialogResult ScriptedDialogs::fileDialog(const FileDialogRequest& r)
{
    const DialogKind kind =
        r.kind == FileDialogRequest::Save ? DialogKind::FileSave : DialogKind::FileOpen;
    const int index = qMax(1, r.filterIndex);
    const Answer* a = take(shownOf(kind, r.filter, r.title, r.flags, r.fileName, r.initDir, index),
                           r.title + QLatin1Char('\n') + r.filter);
    if (!a || a->cancel)
        return {};
    FileDialogResult out;
    out.cancelled = false;
    out.fileName = a->text;
    out.fileNames = {a->text};
    out.filterIndex = a->filterIndex > 0 ? a->filterIndex : index;
    return out;
}

ColorDialogResult ScriptedDialogs::colorDialog(const ColorDialogRequest& r)
{
    const Answer* a = take(shownOf(DialogKind::Color, {}, r.title, r.flags), {});
    if (!a || a->cancel)
        return {};
    return {false, a->color};
}

FontDialogResult ScriptedDialogs::fontDialog(const FontDialogRequest& r)
{
    const Answer* a = take(shownOf(DialogKind::Font, {}, r.title, r.flags, r.font.name), {});
    if (!a || a->cancel)
        return {};
    return {false, a->font};
}

PrintDialogResult ScriptedDialogs::printDialog(const PrintDialogRequest& r)
{
    const Answer* a = take(shownOf(DialogKind::Print, {}, {}, r.flags), {});
    if (!a || a->cancel)
        return {};
    PrintDialogResult out = a->print;
    out.cancelled = false;
    return out;
}

PageSetupResult ScriptedDialogs::pageSetupDialog(const PageSetupRequest&)
{
    const Answer* a = take(shownOf(DialogKind::PageSetup), {});
    if (!a || a->cancel)
        return {};
    PageSetupResult out = a->page;
    out.cancelled = false;
    return out;
}

} // namespace dialogs
