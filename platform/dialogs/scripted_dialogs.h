#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>

#include "platform/dialogs/dialogs.h"

namespace dialogs {

enum class DialogKind { MsgBox, InputBox, FileOpen, FileSave, Color, Font, Print, PageSetup };
QString dialogKindName(DialogKind kind);

// The dialogs of a test. While it lives it is the provider in force: each dialog the code shows
// takes the next queued answer, in the order queued, when it is of the queued kind and its text
// holds the queued fragment. Everything shown is recorded. A dialog that does not match the next
// answer is refused (answered as Cancel/No, or cancelled), recorded in unexpected() and reported
// at once; answers still queued when it goes away are reported too. Reports go to the callback
// given, else to a Qt warning, which fails the running test.
class ScriptedDialogs final : public Provider {
public:
    using Reporter = std::function<void(const QString& problem)>;
    explicit ScriptedDialogs(Reporter reporter = {});
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    // Queue answers. A fragment must appear in the prompt (message and input boxes) or in the
    // title or filter (file dialogs); an empty fragment matches any.
    ScriptedDialogs& expectMsgBox(const QString& fragment, int answer);
    ScriptedDialogs& expectInputBox(const QString& fragment, const QString& answer);
    ScriptedDialogs& expectInputBoxCancel(const QString& fragment);
    ScriptedDialogs& expectFileOpen(const QString& path, const QString& fragment = QString(),
                                    int filterIndex = 0);
    ScriptedDialogs& expectFileOpenCancel(const QString& fragment = QString());
    ScriptedDialogs& expectFileSave(const QString& path, const QString& fragment = QString(),
                                    int filterIndex = 0);
    ScriptedDialogs& expectFileSaveCancel(const QString& fragment = QString());
    ScriptedDialogs& expectColor(win::ColorValue color);
    ScriptedDialogs& expectColorCancel();
    ScriptedDialogs& expectFont(const FontChoice& font);
    ScriptedDialogs& expectFontCancel();
    ScriptedDialogs& expectPrint(const PrintDialogResult& result);
    ScriptedDialogs& expectPrintCancel();
    ScriptedDialogs& expectPageSetup(const PageSetupResult& result);
    ScriptedDialogs& expectPageSetupCancel();

    // One dialog that was shown.
    struct Shown {
        DialogKind kind = DialogKind::MsgBox;
        QString prompt; // message/input box prompt; file dialog filter
        QString title;
        int style = 0;       // message box style, file/colour/font/print flags
        QString defaultText; // input box default; file dialog file name
        QString initDir;     // file dialogs
        int filterIndex = 0; // file dialogs
        bool expected = true;
    };
    const QList<Shown>& shown() const { return shown_; }
    // The prompts of the message and input boxes shown, in order.
    QStringList prompts() const;
    // Descriptions of the dialogs that were refused.
    const QStringList& unexpected() const { return unexpected_; }
    // Answers queued and not yet used.
    int pending() const { return int(queue_.size()); }

    int msgBox(const MsgBoxRequest& request) override;
    InputBoxResult inputBox(const InputBoxRequest& request) override;
    FileDialogResult fileDialog(const FileDialogRequest& request) override;
    ColorDialogResult colorDialog(const ColorDialogRequest& request) override;
    FontDialogResult fontDialog(const FontDialogRequest& request) override;
    PrintDialogResult printDialog(const PrintDialogRequest& request) override;
    PageSetupResult pageSetupDialog(const PageSetupRequest& request) override;

private:
    struct Answer {
        DialogKind kind = DialogKind::MsgBox;
        QString fragment;
        bool cancel = false;
        int button = 0;
        QString text;
        int filterIndex = 0;
        win::ColorValue color = 0;
        FontChoice font;
        PrintDialogResult print;
        PageSetupResult page;
    };
    ScriptedDialogs& queue(Answer a);
    // A queued Cancel press on the next dialog of this kind.
    ScriptedDialogs& queueCancel(DialogKind kind, const QString& fragment = {});
    ScriptedDialogs& queueFile(DialogKind kind, const QString& path, const QString& fragment,
                               int filterIndex);
    // Records the dialog and takes the next answer when it fits; nullptr when refused.
    const Answer* take(Shown shown, const QString& matchText);
    void report(const QString& problem);

    Reporter reporter_;
    Provider* previous_;
    std::deque<Answer> queue_;
    Answer current_;
    QList<Shown> shown_;
    QStringList unexpected_;
};

} // namespace dialogs
