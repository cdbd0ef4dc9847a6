#include "platform/dialogs/common_dialog.h"

#include <QFileInfo>

namespace dialogs {

QString CommonDialog::FileTitle() const
{
    QString name = FileName;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QFileInfo(name).fileName();
}

bool CommonDialog::showFile(FileDialogRequest::Kind kind)
{
    FileDialogRequest r;
    r.kind = kind;
    r.title = DialogTitle;
    r.filter = Filter;
    r.filterIndex = qMax(1, FilterIndex);
    r.initDir = InitDir;
    r.fileName = FileName;
    r.defaultExt = DefaultExt;
    r.flags = Flags;
    const FileDialogResult res = provider().fileDialog(r);
    if (!answered(res))
        return false;
    FileName = res.fileName;
    FileNames = res.fileNames;
    FilterIndex = res.filterIndex;
    return true;
}

bool CommonDialog::ShowOpen()
{
    return showFile(FileDialogRequest::Open);
}
bool CommonDialog::ShowSave()
{
    return showFile(FileDialogRequest::Save);
}

bool CommonDialog::ShowColor()
{
    const ColorDialogResult res = provider().colorDialog({Color, Flags, DialogTitle});
    if (!answered(res))
        return false;
    Color = res.color;
    return true;
}

bool CommonDialog::ShowFont()
{
    FontDialogRequest r;
    r.font = {FontName, FontSize, FontBold, FontItalic, FontUnderline, FontStrikethru, Color};
    r.flags = Flags;
    r.title = DialogTitle;
    const FontDialogResult res = provider().fontDialog(r);
    if (!answered(res))
        return false;
    FontName = res.font.name;
    FontSize = res.font.size;
    FontBold = res.font.bold;
    FontItalic = res.font.italic;
    FontUnderline = res.font.underline;
    FontStrikethru = res.font.strikethru;
    if (Flags & cdlCFEffects)
        Color = res.font.color;
    return true;
}

bool CommonDialog::ShowPrinter()
{
    PrintDialogRequest r;
    r.copies = Copies;
    r.fromPage = FromPage;
    r.toPage = ToPage;
    r.minPage = Min;
    r.maxPage = Max;
    r.flags = Flags;
    r.printer = Printer;
    const PrintDialogResult res = provider().printDialog(r);
    if (!answered(res))
        return false;
    Copies = res.copies;
    if (res.pageRange) {
        FromPage = res.fromPage;
        ToPage = res.toPage;
        Flags = (Flags & ~cdlPDSelection) | cdlPDPageNums;
    } else {
        Flags &= ~(cdlPDPageNums | cdlPDSelection);
    }
    return true;
}

} // namespace dialogs
