// The start page on the real web engine, written into data folders whose names hold markup.

#include "main/core/start_page.h"
#include "platform/browser/web_engine.h"
#include "platform/browser/web_runtime.h"
#include "platform/vb/files.h"
#include "tests/support/event_wait.h"
#include "tests/support/qt_messages.h"
#include "tests/support/qstring_print.h"
#include "tests/support/temp_env.h"

#include <QImage>
#include <QWebEnginePage>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The value of a script expression run in the page's own world.
QVariant evaluate(browser::WebEngine& engine, const QString& script)
{
    QVariant result;
    bool done = false;
    engine.page()->runJavaScript(script, [&](const QVariant& v) {
        result = v;
        done = true;
    });
    EXPECT_TRUE(test_support::waitUntil([&] { return done; }, 20000)) << script.toStdString();
    return result;
}

} // namespace

TEST(StartPageOnTheRealEngine, MarkupInTheFolderNameRunsNothingAndThePicturesLoad)
{
    // The engine's profile of each folder may still be writing its own files when the view is
    // gone, so the temporary folder is not always removable at once; that says nothing of the page.
    test_support::expectQtMessage(QStringLiteral("QTemporaryDir: Unable to remove"));
    // The first name ends the attribute and adds markup, and its "#" would cut the address;
    // the second adds an event handler that runs when the cut address fails to load.
    for (const QString& home : {QStringLiteral("a\"><b>#x"),
                                QStringLiteral("a\" onerror=\"document.title='ran'\" x=\"")}) {
        SCOPED_TRACE(home.toStdString());
        test_support::TempEnv env;
        const QString data = env.path(home + "/.local/share/Tavrin");
        ASSERT_TRUE(vb::MkPath(data));
        // The pictures the page expects in the data folder: 8 x 8, 9 x 9 and 10 x 10 pixels.
        const QStringList pictures = {"webtab.gif", "welc.gif", "comp.gif"};
        for (int i = 0; i < pictures.size(); ++i) {
            QImage picture(8 + i, 8 + i, QImage::Format_RGB32);
            picture.fill(Qt::darkCyan);
            ASSERT_TRUE(picture.save(data + "/" + pictures[i], "PNG"));
        }
        tavrin::WriteStartPage(data);

        browser::WebEngine engine(browser::profileFor(data));
        engine.widget()->resize(800, 600);
        engine.widget()->show();
        engine.navigate(tavrin::StartPageFile(data));
        ASSERT_TRUE(test_support::waitUntil(
            [&] {
                return !engine.busy() && engine.readyState() == browser::READYSTATE_COMPLETE &&
                       engine.locationURL().endsWith("/Browsehtm.htm");
            },
            60000));

        // Nothing from the folder name became markup or ran.
        EXPECT_EQ(evaluate(engine, "document.title").toString(), "Tavrin Start Web Page");
        EXPECT_EQ(evaluate(engine, "document.querySelectorAll('b, [onerror], [x]').length").toInt(),
                  0);
        EXPECT_EQ(evaluate(engine, "document.images.length").toInt(), 2);

        // Both pictures and the background are shown at their own sizes.
        evaluate(engine, "window.__bg = new Image();"
                         "window.__bg.src = getComputedStyle(document.body).backgroundImage"
                         ".replace(/^url\\(\"?|\"?\\)$/g, ''); 0");
        const QString sizes = "[window.__bg.naturalWidth].concat(Array.from(document.images, "
                              "i => i.complete ? i.naturalWidth : -1)).join(',')";
        EXPECT_TRUE(test_support::waitUntil(
            [&] { return evaluate(engine, sizes).toString() == "8,9,10"; }, 20000))
            << evaluate(engine, sizes).toString().toStdString();
    }
}
