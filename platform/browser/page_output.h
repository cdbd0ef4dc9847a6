#pragma once

// Printing, print preview, page setup and Save As of a page shown by the real engine. The
// dialogs go through platform/dialogs, so tests answer them like any other dialog.

#include <QString>

class QPageLayout;
class QWebEngineDownloadRequest;
class QWebEnginePage;
class QWebEngineView;

namespace browser::output {

// Asks with the print dialog (unless prompt is false) and prints. A printer that writes to a
// PDF file gets the page as the engine's own PDF; a real printer gets it through the view.
void print(QWebEngineView* view, bool prompt);
// A preview window that shows the page as it would print, with its own print button.
void preview(QWebEngineView* view);
// Paper, orientation and margins for the prints and previews that follow (for this run).
void pageSetup(QWebEngineView* view);

// The forms Save As offers, in the order of its filter.
enum class SaveForm { Complete = 1, HtmlOnly = 2, Text = 3 };
// Saves to a given path in a given form (the text form is the page's visible text, written
// whole); with prompt, asks for the file and the form first.
void saveAs(QWebEnginePage* page, bool prompt, const QString& path = QString(),
            SaveForm form = SaveForm::HtmlOnly);

// A download the engine asks for on its own (the page's menu: "Save page", "Save link"): the
// page is saved as Save As saves it, its file and form asked for; anything else is written where
// the person says, or not at all when they cancel. Only in a program that asks for downloads
// (askForDownloads): elsewhere, as in an unattended program, the engine drops the request and
// no question waits for someone who is not there.
void takeDownload(QWebEngineDownloadRequest* download);
// Turns the questions of takeDownload on for this process (off at the start).
void askForDownloads(bool on);

// Writes the page as the engine's own PDF file, and counts it among the page's files under way
// until the engine reports its end (a moment after the file is whole).
void printToPdf(QWebEnginePage* page, const QString& path, const QPageLayout& layout);
// The PDF files the page is still writing.
int pdfFilesUnderWay(const QWebEnginePage* page);

} // namespace browser::output
