// The dialogs on Qt widgets. Every text a program passes is shown as plain text, never as
// markup: prompts carry page titles and addresses that come from the web.
#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QTreeView>
#include <algorithm>

#include "platform/dialogs/dialog_hook.h"
#include "platform/dialogs/dialogs.h"

namespace dialogs {
namespace {

QWidget* ownerWindow()
{
    return QApplication::activeWindow();
}

// The buttons of a message box and the answer each gives.
struct MsgBoxChoices {
    QList<QAbstractButton*> buttons;
    QList<int> answers;
};

// Gives a message box its title, text, icon and buttons, the default and the escape button.
MsgBoxChoices setUpMsgBox(QMessageBox& box, const MsgBoxRequest& r)
{
    box.setWindowTitle(r.title);
    box.setTextFormat(Qt::PlainText);
    box.setText(r.prompt);
    switch (r.style & 0x70) {
    case vbCritical:
        box.setIcon(QMessageBox::Critical);
        break;
    case vbQuestion:
        box.setIcon(QMessageBox::Question);
        break;
    case vbExclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case vbInformation:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        box.setIcon(QMessageBox::NoIcon);
        break;
    }
    struct Choice {
        QMessageBox::StandardButton button;
        int answer;
    };
    QList<Choice> choices;
    switch (r.style & 7) {
    case vbOKCancel:
        choices = {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}};
        break;
    case vbAbortRetryIgnore:
        choices = {{QMessageBox::Abort, vbAbort},
                   {QMessageBox::Retry, vbRetry},
                   {QMessageBox::Ignore, vbIgnore}};
        break;
    case vbYesNoCancel:
        choices = {
            {QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
        break;
    case vbYesNo:
        choices = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}};
        break;
    case vbRetryCancel:
        choices = {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}};
        break;
    default:
        choices = {{QMessageBox::Ok, vbOK}};
        break;
    }
    MsgBoxChoices out;
    for (const Choice& c : choices) {
        out.buttons << box.addButton(c.button);
        out.answers << c.answer;
    }
    const QList<QAbstractButton*>& buttons = out.buttons;
    const int def = qMin(int((r.style >> 8) & 3), int(buttons.size()) - 1);
    box.setDefaultButton(static_cast<QPushButton*>(buttons[def]));
    const int refusal = refusalAnswer(r.style);
    for (int i = 0; i < choices.size(); ++i)
        if (choices[i].answer == refusal)
            box.setEscapeButton(buttons[i]);
    if (r.style & (vbSystemModal | vbMsgBoxSetForeground))
        box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    return out;
}

QColor toQColor(win::ColorValue c)
{
    return QColor(win::RedOf(c), win::GreenOf(c), win::BlueOf(c));
}

// The file list's columns after the name (size, type, date modified) as wide as their widest
// entry, never narrower than they are, and the dialog widened so that the list shows them all:
// at the dialog's own sizes "plain text document" and the date were cut to "pla...ent". Runs
// whenever the list fills, as the dialog reads a folder from a thread.
void fitFileListColumns(QFileDialog& dlg)
{
    auto* tree = dlg.findChild<QTreeView*>();
    if (!tree || !tree->model())
        return;
    QPointer<QFileDialog> dialog(&dlg);
    const auto fit = [dialog, tree] {
        if (!dialog)
            return;
        QHeaderView* h = tree->header();
        for (int i = 1; i < h->count(); ++i) {
            if (h->isSectionHidden(i))
                continue;
            const int before = h->sectionSize(i);
            tree->resizeColumnToContents(i);
            if (h->sectionSize(i) < before)
                h->resizeSection(i, before);
        }
        const int need = h->length() - tree->viewport()->width();
        if (need > 0) {
            const QScreen* screen = dialog->screen();
            const int most = screen ? screen->availableGeometry().width() : dialog->width() + need;
            dialog->resize(std::min(dialog->width() + need, most), dialog->height());
        }
    };
    const auto later = [tree, fit] { QTimer::singleShot(0, tree, fit); };
    QObject::connect(tree->model(), &QAbstractItemModel::rowsInserted, tree, later);
    QObject::connect(tree->model(), &QAbstractItemModel::layoutChanged, tree, later);
    QObject::connect(tree->model(), &QAbstractItemModel::dataChanged, tree, later);
}

class RealDialogs final : public Provider {
public:
    int msgBox(const MsgBoxRequest& r) override
    {
        if (r.modeless) {
            // A window of its own, not the active window's: a note about a window that is going
            // (minimised, hidden) shows now, not with that window when it comes back, where it
            // would take the first key meant for the window.
            auto* box = new QMessageBox;
            box->setAttribute(Qt::WA_DeleteOnClose);
            box->setWindowModality(Qt::NonModal);
            MsgBoxRequest note = r;
            note.style = vbOKOnly | (r.style & 0x70); // an OK button and the icon: no question
            setUpMsgBox(*box, note);
            notifyDialogCreated(BuiltDialog::MessageBox, box);
            box->show();
            return vbOK;
        }
        QMessageBox box(ownerWindow());
        const MsgBoxChoices choices = setUpMsgBox(box, r);
        notifyDialogCreated(BuiltDialog::MessageBox, &box);
        box.exec();
        for (int i = 0; i < choices.answers.size(); ++i)
            if (box.clickedButton() == choices.buttons[i])
                return choices.answers[i];
        return refusalAnswer(r.style);
    }

    InputBoxResult inputBox(const InputBoxRequest& r) override
    {
        QInputDialog dlg(ownerWindow());
        dlg.setWindowTitle(r.title);
        dlg.setInputMode(QInputDialog::TextInput);
        dlg.setLabelText(r.prompt);
        for (QLabel* l : dlg.findChildren<QLabel*>()) {
            l->setTextFormat(Qt::PlainText);
            l->setWordWrap(true);
        }
        dlg.setTextValue(r.defaultText);
        if (r.xTwips >= 0 && r.yTwips >= 0)
            dlg.move(r.xTwips / 15, r.yTwips / 15);
        notifyDialogCreated(BuiltDialog::InputBox, &dlg);
        if (dlg.exec() != QDialog::Accepted)
            return {};
        return {false, dlg.textValue()};
    }

    FileDialogResult fileDialog(const FileDialogRequest& r) override
    {
        const QList<FileFilter> filters = parseFilter(r.filter);
        QFileDialog dlg(ownerWindow(), r.title);
        dlg.setOption(QFileDialog::DontUseNativeDialog, true);
        dlg.setOption(QFileDialog::HideNameFilterDetails, true);
        if (!r.initDir.isEmpty() && QDir(r.initDir).exists())
            dlg.setDirectory(r.initDir);
        if (!filters.isEmpty())
            dlg.setNameFilters(qtNameFilters(filters));
        const int index = qBound(1, r.filterIndex, int(qMax<qsizetype>(1, filters.size())));
        if (!filters.isEmpty())
            dlg.selectNameFilter(dlg.nameFilters().value(index - 1));
        if (r.kind == FileDialogRequest::Save) {
            dlg.setAcceptMode(QFileDialog::AcceptSave);
            dlg.setFileMode(QFileDialog::AnyFile);
            dlg.setOption(QFileDialog::DontConfirmOverwrite, !(r.flags & cdlOFNOverwritePrompt));
        } else if (r.flags & cdlOFNPickFolder) {
            dlg.setAcceptMode(QFileDialog::AcceptOpen);
            dlg.setFileMode(QFileDialog::Directory);
            dlg.setOption(QFileDialog::ShowDirsOnly, true);
        } else {
            dlg.setAcceptMode(QFileDialog::AcceptOpen);
            dlg.setFileMode((r.flags & cdlOFNAllowMultiselect) ? QFileDialog::ExistingFiles
                                                               : QFileDialog::ExistingFile);
        }
        if (!r.defaultExt.isEmpty())
            dlg.setDefaultSuffix(r.defaultExt);
        if (!r.fileName.isEmpty())
            dlg.selectFile(r.fileName);
        fitFileListColumns(dlg);
        notifyDialogCreated(BuiltDialog::File, &dlg);
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
            return {};
        FileDialogResult out;
        out.cancelled = false;
        out.fileNames = dlg.selectedFiles();
        for (QString& f : out.fileNames)
            f = QDir::toNativeSeparators(f);
        out.fileName = out.fileNames.front();
        // With the pattern part hidden, the dialog names the chosen filter by its description.
        out.filterIndex = index;
        const QString chosen = dlg.selectedNameFilter();
        for (int i = 0; i < filters.size(); ++i)
            if (chosen == dlg.nameFilters().value(i) || chosen == filters[i].description.trimmed())
                out.filterIndex = i + 1;
        return out;
    }

    ColorDialogResult colorDialog(const ColorDialogRequest& r) override
    {
        QColorDialog dlg(toQColor(r.color), ownerWindow());
        if (!r.title.isEmpty())
            dlg.setWindowTitle(r.title);
        notifyDialogCreated(BuiltDialog::Color, &dlg);
        if (dlg.exec() != QDialog::Accepted)
            return {};
        const QColor c = dlg.selectedColor();
        if (!c.isValid())
            return {};
        return {false, win::RGB(c.red(), c.green(), c.blue())};
    }

    FontDialogResult fontDialog(const FontDialogRequest& r) override
    {
        QFont initial(r.font.name);
        if (r.font.size > 0)
            initial.setPointSizeF(r.font.size);
        initial.setBold(r.font.bold);
        initial.setItalic(r.font.italic);
        initial.setUnderline(r.font.underline);
        initial.setStrikeOut(r.font.strikethru);
        QFontDialog dlg(initial, ownerWindow());
        if (!r.title.isEmpty())
            dlg.setWindowTitle(r.title);
        notifyDialogCreated(BuiltDialog::Font, &dlg);
        if (dlg.exec() != QDialog::Accepted)
            return {};
        const QFont f = dlg.selectedFont();
        FontDialogResult out;
        out.cancelled = false;
        out.font = {f.family(),    f.pointSizeF(), f.bold(),    f.italic(),
                    f.underline(), f.strikeOut(),  r.font.color};
        return out;
    }

    PrintDialogResult printDialog(const PrintDialogRequest& r) override
    {
        QPrinter local;
        QPrinter* printer = r.printer ? r.printer : &local;
        printer->setCopyCount(qMax(1, r.copies));
        if (r.fromPage > 0 && r.toPage >= r.fromPage)
            printer->setFromTo(r.fromPage, r.toPage);
        QPrintDialog dlg(printer, ownerWindow());
        if (r.minPage > 0 && r.maxPage >= r.minPage)
            dlg.setMinMax(r.minPage, r.maxPage);
        dlg.setOption(QAbstractPrintDialog::PrintPageRange, !(r.flags & cdlPDNoPageNums));
        dlg.setOption(QAbstractPrintDialog::PrintToFile, true);
        notifyDialogCreated(BuiltDialog::Print, &dlg);
        if (dlg.exec() != QDialog::Accepted)
            return {};
        PrintDialogResult out;
        out.cancelled = false;
        out.copies = printer->copyCount();
        out.pageRange = printer->printRange() == QPrinter::PageRange;
        out.fromPage = printer->fromPage();
        out.toPage = printer->toPage();
        out.printerName = printer->printerName();
        out.outputFile = printer->outputFileName();
        return out;
    }

    PageSetupResult pageSetupDialog(const PageSetupRequest& r) override
    {
        QPrinter local;
        QPrinter* printer = r.printer ? r.printer : &local;
        QPageSetupDialog dlg(printer, ownerWindow());
        if (dlg.exec() != QDialog::Accepted)
            return {};
        const QPageLayout layout = printer->pageLayout();
        const QMarginsF m = layout.margins(QPageLayout::Millimeter);
        PageSetupResult out;
        out.cancelled = false;
        out.landscape = layout.orientation() == QPageLayout::Landscape;
        out.paperName = layout.pageSize().name();
        out.leftMm = m.left();
        out.topMm = m.top();
        out.rightMm = m.right();
        out.bottomMm = m.bottom();
        return out;
    }
};

} // namespace

Provider& realDialogs()
{
    static RealDialogs real;
    return real;
}

} // namespace dialogs
