#include "platform/browser/page_output.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPaintEngine>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScopeGuard>
#include <QTimer>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <algorithm>
#include <memory>
#include <optional>

#include "platform/dialogs/dialogs.h"
#include "platform/vb/text_file.h"

namespace browser::output {

namespace {

constexpr char kPdfFilesUnderWay[] = "pdfFilesUnderWay";

// Dots per inch of the pages drawn for the print preview.
constexpr int kPreviewResolution = 150;

// The page setup chosen last; prints and previews of this run use it.
std::optional<QPageLayout>& chosenLayout()
{
    static std::optional<QPageLayout> layout;
    return layout;
}

std::shared_ptr<QPrinter> newPrinter()
{
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    if (chosenLayout())
        printer->setPageLayout(*chosenLayout());
    return printer;
}

bool writesPdf(const QPrinter& p)
{
    return !p.outputFileName().isEmpty() &&
           (p.outputFormat() == QPrinter::PdfFormat ||
            p.outputFileName().endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive));
}

void printThrough(QWebEngineView* view, const std::shared_ptr<QPrinter>& printer)
{
    if (writesPdf(*printer)) {
        printToPdf(view->page(), printer->outputFileName(), printer->pageLayout());
        return;
    }
    // The engine prints on its own time: the printer lives until it says it is done.
    QObject::connect(
        view, &QWebEngineView::printFinished, view, [printer](bool) {}, Qt::SingleShotConnection);
    view->print(printer.get());
}

} // namespace

int pdfFilesUnderWay(const QWebEnginePage* page)
{
    return page ? page->property(kPdfFilesUnderWay).toInt() : 0;
}

void printToPdf(QWebEnginePage* page, const QString& path, const QPageLayout& layout)
{
    if (!page)
        return;
    if (!page->property(kPdfFilesUnderWay).isValid())
        QObject::connect(
            page, &QWebEnginePage::pdfPrintingFinished, page, [page](const QString&, bool) {
                page->setProperty(kPdfFilesUnderWay, std::max(0, pdfFilesUnderWay(page) - 1));
            });
    page->setProperty(kPdfFilesUnderWay, pdfFilesUnderWay(page) + 1);
    page->printToPdf(path, layout);
}

void print(QWebEngineView* view, bool prompt)
{
    if (!view)
        return;
    auto printer = newPrinter();
    if (prompt) {
        dialogs::PrintDialogRequest request;
        request.printer = printer.get();
        const dialogs::PrintDialogResult r = dialogs::provider().printDialog(request);
        if (r.cancelled)
            return;
        if (!r.outputFile.isEmpty()) {
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(r.outputFile);
        }
    }
    printThrough(view, printer);
}

void preview(QWebEngineView* view)
{
    if (!view)
        return;
    auto printer = newPrinter();
    auto* dialog = new QPrintPreviewDialog(printer.get(), view->window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QStringLiteral("Print Preview"));
    QPointer<QWebEngineView> target(view);
    const int printResolution = printer->resolution();
    QObject::connect(
        dialog, &QPrintPreviewDialog::paintRequested, dialog,
        [target, printResolution](QPrinter* p) {
            if (!target)
                return;
            // The engine hands its pages over as pictures drawn at the printer's resolution: at
            // the 1200 dpi of a print, seconds a page, and the preview came many seconds late.
            // The preview shows pages at screen size, where 150 dpi is as much as the eye gets;
            // the pages the preview prints (its printer not previewing then) are drawn at the
            // printer's own resolution.
            const bool previewing =
                p->paintEngine() && p->paintEngine()->type() == QPaintEngine::Picture;
            p->setResolution(previewing ? kPreviewResolution : printResolution);
            // The preview paints synchronously while the engine prints on its own
            // time: wait here for the pages, within the preview's own paint only. The pointer says
            // the program is busy meanwhile.
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            const auto restore = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
            QEventLoop wait;
            QObject::connect(target, &QWebEngineView::printFinished, &wait, &QEventLoop::quit);
            target->print(p);
            wait.exec();
        });
    QObject::connect(dialog, &QObject::destroyed, dialog, [printer] {});
    dialog->open();
}

void pageSetup(QWebEngineView* view)
{
    Q_UNUSED(view);
    auto printer = newPrinter();
    dialogs::PageSetupRequest request;
    request.printer = printer.get();
    const dialogs::PageSetupResult r = dialogs::provider().pageSetupDialog(request);
    if (r.cancelled)
        return;
    QPageLayout layout = printer->pageLayout();
    layout.setOrientation(r.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    if (r.leftMm || r.topMm || r.rightMm || r.bottomMm)
        layout.setMargins(QMarginsF(r.leftMm, r.topMm, r.rightMm, r.bottomMm));
    chosenLayout() = layout;
}

void saveAs(QWebEnginePage* page, bool prompt, const QString& path, SaveForm form)
{
    if (!page)
        return;
    QString target = path;
    if (prompt) {
        dialogs::FileDialogRequest request;
        request.kind = dialogs::FileDialogRequest::Save;
        request.title = QStringLiteral("Save Web Page");
        request.filter =
            QStringLiteral("Web Page, complete (*.htm;*.html)|*.htm;*.html|Web Page, HTML only "
                           "(*.htm;*.html)|*.htm;*.html|Text File (*.txt)|*.txt|");
        request.filterIndex = 1;
        request.fileName = page->title();
        request.flags = dialogs::cdlOFNOverwritePrompt;
        const dialogs::FileDialogResult r = dialogs::provider().fileDialog(request);
        if (r.cancelled || r.fileName.isEmpty())
            return;
        target = r.fileName;
        form = r.filterIndex == 3   ? SaveForm::Text
               : r.filterIndex == 2 ? SaveForm::HtmlOnly
                                    : SaveForm::Complete;
    }
    if (target.isEmpty())
        return;
    switch (form) {
    case SaveForm::Text:
        page->toPlainText([target](const QString& text) { vb::writeText(target, text); });
        break;
    case SaveForm::Complete:
        page->save(target, QWebEngineDownloadRequest::CompleteHtmlSaveFormat);
        break;
    case SaveForm::HtmlOnly:
        page->save(target, QWebEngineDownloadRequest::SingleHtmlSaveFormat);
        break;
    }
}

namespace {
bool& downloadsAsked()
{
    static bool asked = false;
    return asked;
}
} // namespace

void askForDownloads(bool on)
{
    downloadsAsked() = on;
}

void takeDownload(QWebEngineDownloadRequest* download)
{
    // A save the program asked for itself comes already under way, with its file.
    if (!downloadsAsked() || !download ||
        download->state() != QWebEngineDownloadRequest::DownloadRequested)
        return;
    if (download->isSavePageDownload()) {
        // The page's own "Save page": the same question as Save As, once the engine's request
        // has been let go.
        QPointer<QWebEnginePage> page = download->page();
        download->cancel();
        QTimer::singleShot(0, [page] {
            if (page)
                saveAs(page, true);
        });
        return;
    }
    dialogs::FileDialogRequest request;
    request.kind = dialogs::FileDialogRequest::Save;
    request.title = QStringLiteral("Save As");
    request.filter = QStringLiteral("All Files (*.*)|*.*|");
    request.initDir = download->downloadDirectory();
    request.fileName = download->downloadFileName();
    request.flags = dialogs::cdlOFNOverwritePrompt;
    const dialogs::FileDialogResult r = dialogs::provider().fileDialog(request);
    if (r.cancelled || r.fileName.isEmpty()) {
        download->cancel();
        return;
    }
    const QFileInfo target(r.fileName);
    download->setDownloadDirectory(target.absolutePath());
    download->setDownloadFileName(target.fileName());
    download->accept();
}

} // namespace browser::output
