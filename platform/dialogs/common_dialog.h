#pragma once

#include <QString>
#include <QStringList>

#include "platform/dialogs/dialogs.h"

class QPrinter;

namespace dialogs {

// A form's common-dialog control: its settings stay between uses, each Show... shows one dialog
// through the provider in force and leaves the choice in the settings. Show... returns false on
// Cancel (and sets Cancelled()), leaving the settings as they were; a caller that set
// CancelError treats that as the error it asked for.
class CommonDialog {
public:
    QString DialogTitle;
    QString Filter;      // "Text (*.txt)|*.txt|" form
    int FilterIndex = 0; // 1-based; 0 counts as 1
    QString InitDir;
    QString FileName;
    QStringList FileNames; // every file chosen with cdlOFNAllowMultiselect
    QString DefaultExt;
    int Flags = 0;
    bool CancelError = false;

    win::ColorValue Color = 0;

    QString FontName;
    double FontSize = 0;
    bool FontBold = false;
    bool FontItalic = false;
    bool FontUnderline = false;
    bool FontStrikethru = false;

    int Copies = 1;
    int FromPage = 0;
    int ToPage = 0;
    int Min = 0;
    int Max = 0;
    QPrinter* Printer = nullptr; // set up by ShowPrinter when given

    // The name part of FileName.
    QString FileTitle() const;
    bool Cancelled() const { return cancelled_; }

    bool ShowOpen();
    bool ShowSave();
    bool ShowColor();
    bool ShowFont();
    bool ShowPrinter();

private:
    bool showFile(FileDialogRequest::Kind kind);
    // Notes whether the user cancelled the dialog; true when its answer is to be taken.
    template <class Result> bool answered(const Result& res)
    {
        cancelled_ = res.cancelled;
        return !res.cancelled;
    }
    bool cancelled_ = false;
};

} // namespace dialogs
