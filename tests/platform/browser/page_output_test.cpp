// Printing, previewing and saving a page on the real engine, answered by scripted dialogs.
#include "platform/browser/web_browser.h"
#include "platform/browser/web_engine.h"
#include "platform/browser/web_runtime.h"
#include "platform/dialogs/scripted_dialogs.h"
#include "platform/forms/form.h"
#include "platform/vb/text_file.h"
#include "tests/support/event_wait.h"
#include "tests/support/temp_env.h"
#include "tests/support/test_files.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEnginePage>
#include <QWidget>
#include <gtest/gtest.h>

using namespace browser;

namespace {

class PageForm : public forms::Form {
public:
    forms::Ctl<WebBrowser> WebBrowser1{this, "WebBrowser1"};

protected:
    void design() override
    {
        setCaption("Page");
        Move(0, 0, 12000, 9000);
        WebBrowser1->Move(0, 0, 11800, 8500);
    }
};

// A form showing a local page on the real engine.
struct Shown {
    test_support::TempEnv env;
    ScopedEngineFactory factory{[] {
        // One engine profile for the whole run: it lives as long as the process.
        static QTemporaryDir profileDir;
        return std::make_unique<WebEngine>(profileFor(profileDir.path()));
    }};
    dialogs::ScriptedDialogs dialogs;
    PageForm form;
    Shown()
    {
        const QString page = env.path("page.htm");
        EXPECT_TRUE(
            test_support::writeFile(page, "<html><head><title>Printed page</title></head>"
                                          "<body><h1>Tavrin prints</h1><p>Second line of text.</p>"
                                          "</body></html>"));
        bool complete = false;
        form.WebBrowser1->DocumentComplete.connect([&](Dispatch d, QString) {
            if (d == form.WebBrowser1->Object())
                complete = true;
        });
        form.Show();
        form.WebBrowser1->Navigate2(page);
        test_support::waitUntil([&] { return complete; }, 30000);
    }
    ~Shown() { forms::Unload(form); }

    // Prints the page to a PDF file through the print dialog; the engine's page, which writes it.
    QWebEnginePage* printToPdf(const QString& pdf)
    {
        dialogs::PrintDialogResult answer;
        answer.outputFile = pdf;
        dialogs.expectPrint(answer);
        auto* engine = dynamic_cast<WebEngine*>(form.WebBrowser1->engine());
        form.WebBrowser1->ExecWB(OLECMDID_PRINT, OLECMDEXECOPT_DODEFAULT);
        return engine ? engine->page() : nullptr;
    }
};

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(PageOutput, PrintingToAPdfFileGivesAPageOfTheDocument)
{
    Shown s;
    const QString pdf = s.env.path("out.pdf");
    ASSERT_NE(s.printToPdf(pdf), nullptr);
    ASSERT_TRUE(test_support::waitUntil([&] { return fileBytes(pdf).contains("%%EOF"); }, 30000));
    const QByteArray bytes = fileBytes(pdf);
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_TRUE(bytes.contains("/Type /Page") || bytes.contains("/Type/Page"));
}

TEST(PageOutput, AWindowClosedJustAfterPrintingToAPdfFileStillGetsTheWholeFile)
{
    Shown s;
    const QString pdf = s.env.path("out.pdf");
    const QPointer<QWebEnginePage> page = s.printToPdf(pdf);
    ASSERT_FALSE(page.isNull());
    // Closed in the same turn, before the engine has written anything: the engine and its page
    // stay until the file is done, then go.
    forms::Unload(s.form);
    ASSERT_TRUE(test_support::waitUntil([&] { return fileBytes(pdf).contains("%%EOF"); }, 30000));
    EXPECT_TRUE(fileBytes(pdf).startsWith("%PDF"));
    EXPECT_TRUE(test_support::waitUntil([&] { return page.isNull(); }, 30000));
}

TEST(PageOutput, ACancelledPrintWritesNothing)
{
    Shown s;
    s.dialogs.expectPrintCancel();
    s.form.WebBrowser1->ExecWB(OLECMDID_PRINT, OLECMDEXECOPT_DODEFAULT);
    EXPECT_EQ(s.dialogs.pending(), 0);
}

TEST(PageOutput, SaveAsTextWritesThePagesVisibleText)
{
    Shown s;
    const QString txt = s.env.path("saved.txt");
    s.dialogs.expectFileSave(txt, QString(), 3);
    s.form.WebBrowser1->ExecWB(OLECMDID_SAVEAS, OLECMDEXECOPT_DODEFAULT);
    ASSERT_TRUE(test_support::waitUntil([&] { return QFile::exists(txt); }, 30000));
    const QString text = vb::readText(txt).value_or(QString());
    EXPECT_TRUE(text.contains("Tavrin prints"));
    EXPECT_TRUE(text.contains("Second line of text."));
    EXPECT_FALSE(text.contains("<h1>"));
}

TEST(PageOutput, PrintPreviewShowsAPreviewWindow)
{
    Shown s;
    // While the preview waits for the engine's pages the pointer shows the program busy.
    bool busySeen = false;
    QTimer sample;
    sample.setInterval(5);
    QObject::connect(&sample, &QTimer::timeout, [&] {
        if (const QCursor* c = QGuiApplication::overrideCursor(); c && c->shape() == Qt::WaitCursor)
            busySeen = true;
    });
    sample.start();
    s.form.WebBrowser1->ExecWB(OLECMDID_PRINTPREVIEW, OLECMDEXECOPT_DODEFAULT);
    QPrintPreviewDialog* preview = nullptr;
    ASSERT_TRUE(test_support::waitUntil(
        [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QPrintPreviewDialog*>(w); d && d->isVisible())
                    preview = d;
            return preview != nullptr;
        },
        30000));
    // Let the pages render into the preview before the picture is taken.
    test_support::waitUntil([] { return false; }, 3000);
    EXPECT_TRUE(busySeen);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr); // given back once the pages came
    const QImage shot = preview->grab().toImage();
    EXPECT_FALSE(shot.isNull());
    const QString dir = QStringLiteral(SUITE_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    EXPECT_TRUE(shot.save(dir + "/tavrin_print_preview.png"));
    preview->close();
}

} // namespace
