// A person looks back at the pages of the day with Lindhop: lists them, previews one, deletes
// one and then all of them.
#include "tests/e2e/support/accessible.h"
#include "tests/e2e/support/app.h"
#include "tests/e2e/support/page_server.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QThread>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace e2e {
namespace {

const QRgb kColours[] = {qRgb(0xd0, 0x20, 0x20), qRgb(0x20, 0xb0, 0x40), qRgb(0x20, 0x40, 0xd0)};

class LindhopJourney : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (HasFailure() && lindhop) {
            std::printf("screen at the failure: %s\n",
                        qPrintable(desktop.keep(desktop.grab(), QStringLiteral("lindhop"))));
            std::printf("Lindhop's last output:\n%s\n", qPrintable(lindhop->output()));
        }
    }
    // The day's pages: Tavrin visits three, and is closed from the window manager.
    void browseThreePages()
    {
        const char* names[] = {"red", "green", "blue"};
        for (int i = 0; i < 3; ++i)
            server.page(QStringLiteral("/%1.html").arg(QLatin1String(names[i])),
                        QStringLiteral("<!DOCTYPE html><html><head><title>%1</title></head><body "
                                       "style='margin:0;background:%2'></body></html>")
                            .arg(QLatin1String(names[i]), QColor(kColours[i]).name())
                            .toUtf8());
        App tavrin(tavrinProgram(), home);
        const WindowId w =
            tavrin.waitForWindow(QRegularExpression(QStringLiteral(" - Tavrin$")), 60s);
        ASSERT_NE(w, 0u) << tavrin.output().toStdString();
        ASSERT_TRUE(waitUntil(
            [&] { return desktop.title(w).startsWith(QStringLiteral("Tavrin Start Web Page")); },
            30s));
        for (const char* name : names) {
            desktop.click(tavrinAddressBox(tavrin));
            desktop.key(QStringLiteral("ctrl+a"));
            desktop.type(
                server.url(QStringLiteral("/%1.html").arg(QLatin1String(name))).toString());
            desktop.key(QStringLiteral("Return"));
            ASSERT_TRUE(waitUntil(
                [&] {
                    return desktop.title(w).startsWith(QLatin1String(name) + QStringLiteral(" - "));
                },
                20s));
        }
        desktop.requestClose(w);
        ASSERT_TRUE(tavrin.waitForExit(30s)) << "Tavrin did not end after a close request";
    }
    // The middle of the address box of a Tavrin started by the test: the box (named by the
    // text it holds) of the address bar.
    QPoint tavrinAddressBox(const App& tavrin) const
    {
        return desktop
            .find(QStringLiteral("combo box"), QStringLiteral("*"), tavrin.pid(),
                  QStringLiteral("Toolbar8(0)"))
            .center();
    }
    QRect client() const { return desktop.clientGeometry(window); }
    // One of Lindhop's controls, found by role and name.
    QRect control(const QString& role, const QString& name) const
    {
        return desktop.find(role, name, lindhop->pid());
    }
    // The list's lines now showing: the cells of its address column ("url"), top to bottom.
    QList<QRect> listedLines() const
    {
        const QRect column = desktop.findNow(QStringLiteral("table column header"),
                                             QStringLiteral("url"), lindhop->pid());
        QList<QRect> lines;
        if (column.isNull())
            return lines;
        for (const Accessible& cell :
             findAccessible(QStringLiteral("table cell"), QStringLiteral("*"), lindhop->pid(),
                            QStringLiteral("ListView1")))
            if (cell.rect.left() == column.left())
                lines << cell.rect;
        std::sort(lines.begin(), lines.end(),
                  [](const QRect& a, const QRect& b) { return a.top() < b.top(); });
        return lines;
    }
    int listedCount() const { return int(listedLines().size()); }
    // The preview under the list: the browser that shows the item chosen.
    QRect preview() const { return control(QStringLiteral("filler"), QStringLiteral("w1")); }
    // Which of the day's pages the preview under the list shows: its colour, or 0.
    QRgb previewColour() const
    {
        const QRect shown = preview();
        const QImage shot = desktop.grab(QRect(shown.center(), QSize(1, 1)));
        for (QRgb c : kColours)
            if (!shot.isNull() && shot.pixel(0, 0) == c)
                return c;
        return 0;
    }
    // Answers every box Lindhop puts up (the question, then its report) until `done` holds or
    // `timeout` passes; gives the number of boxes answered, or -1 when `done` never held.
    int answerBoxesUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout)
    {
        int answered = 0;
        const bool held = waitUntil(
            [&] {
                if (done())
                    return true;
                for (WindowId w : lindhop->windows())
                    if (w != window) {
                        desktop.settledGeometry(w, 300ms);
                        desktop.key(QStringLiteral("Return"));
                        waitUntil([&] { return !lindhop->windows().contains(w); }, 10s);
                        ++answered;
                        break;
                    }
                return false;
            },
            timeout);
        return held ? answered : -1;
    }
    // Whether a row of the screen is one white stretch across nearly all of the client area's
    // width.
    bool whiteAcross(int y) const
    {
        const QImage shot = desktop.grab(QRect(client().left(), y, client().width(), 1));
        int white = 0;
        for (int x = 0; x < shot.width(); ++x)
            white += shot.pixel(x, 0) == qRgb(255, 255, 255) ? 1 : 0;
        return white >= shot.width() * 9 / 10;
    }

    Desktop& desktop = Desktop::instance();
    Home home;
    PageServer server;
    std::unique_ptr<App> lindhop;
    WindowId window = 0;
};

// After a day's browsing the person starts Lindhop: its list and preview fill the window the
// window manager gave it; the day's pages are listed; a click on the first shows it below; Delete
// Selected Item (answered Yes) takes it from the list; Delete All History Items empties it.
TEST_F(LindhopJourney, ListPreviewDeleteOneAndClean)
{
    ASSERT_NO_FATAL_FAILURE(browseThreePages());
    lindhop = std::make_unique<App>(lindhopProgram(), home);
    window = lindhop->waitForWindow(
        QRegularExpression(QStringLiteral("^Internet History,Temp Files, Cookies Viewer$")), 30s);
    ASSERT_NE(window, 0u) << lindhop->output().toStdString();
    desktop.settledGeometry(window);
    // The list and the preview reach across the client area, and the preview down to its foot.
    // (Rows near the list's foot and near the foot of the window: the window's own edge, where
    // the preview must reach.)
    const QRect list = control(QStringLiteral("tree"), QStringLiteral("ListView1"));
    EXPECT_TRUE(waitUntil(
        [&] { return whiteAcross(list.bottom() - 10) && whiteAcross(client().bottom() - 11); },
        10s))
        << "the list or the preview does not fill the window of " << client().width() << " x "
        << client().height();

    int listed = 0;
    ASSERT_TRUE(waitUntil([&] { return (listed = listedCount()) >= 3; }, 10s))
        << "the day's pages are not listed (" << listed << " lines)";
    // The list holds what Tavrin's browsers visited, its site-icon fetches among them (a page
    // of their own, which the preview shows blank): the person clicks down the list until a
    // page of the day shows.
    QRgb shown = 0;
    for (int line = 0; line < listed && shown == 0; ++line) {
        const QList<QRect> lines = listedLines();
        if (line >= lines.size())
            break;
        desktop.click(lines[line].center());
        waitUntil([&] { return (shown = previewColour()) != 0; }, 15s);
    }
    EXPECT_NE(shown, 0u) << "the preview shows none of the day's pages";

    desktop.click(
        control(QStringLiteral("push button"), QStringLiteral("Delete Selected Item")).center());
    // "Selected Internet History item will be deleted": Yes; then "Item is deleted": OK.
    const int askedOne = answerBoxesUntil([&] { return listedCount() == listed - 1; }, 30s);
    EXPECT_GE(askedOne, 1) << "lines listed after deleting one: " << listedCount() << " of "
                           << listed << (askedOne == 0 ? " (no question was asked)" : "");

    desktop.click(control(QStringLiteral("push button"), QStringLiteral("Delete All History Items"))
                      .center());
    const int askedAll = answerBoxesUntil([&] { return listedCount() == 0; }, 30s);
    EXPECT_GE(askedAll, 1) << "lines listed after deleting all: " << listedCount()
                           << (askedAll == 0 ? " (no question was asked)" : "");
}

// A picture the person looked at by itself (its address typed in Tavrin) is listed with the day's
// pages; clicked, the preview shows the picture, not a broken one.
TEST_F(LindhopJourney, APictureOfTheDayPreviewsAsThePicture)
{
    QImage red(300, 200, QImage::Format_RGB32);
    red.fill(qRgb(220, 20, 20));
    QByteArray png;
    {
        QBuffer out(&png);
        out.open(QIODevice::WriteOnly);
        ASSERT_TRUE(red.save(&out, "PNG"));
    }
    server.file(QStringLiteral("/red.png"), png, "image/png");
    {
        App tavrin(tavrinProgram(), home);
        const WindowId w =
            tavrin.waitForWindow(QRegularExpression(QStringLiteral(" - Tavrin$")), 60s);
        ASSERT_NE(w, 0u) << tavrin.output().toStdString();
        ASSERT_TRUE(waitUntil(
            [&] { return desktop.title(w).startsWith(QStringLiteral("Tavrin Start Web Page")); },
            30s));
        desktop.click(tavrinAddressBox(tavrin));
        desktop.key(QStringLiteral("ctrl+a"));
        desktop.type(server.url(QStringLiteral("/red.png")).toString());
        desktop.key(QStringLiteral("Return"));
        ASSERT_TRUE(
            waitUntil([&] { return desktop.title(w).startsWith(QStringLiteral("red.png")); }, 20s))
            << desktop.title(w).toStdString();
        // Tavrin keeps the picture in the day's cache as it finishes with it: a file of the home
        // with the picture's bytes.
        EXPECT_TRUE(waitUntil(
            [&] {
                QDirIterator it(home.root(), QDir::Files, QDirIterator::Subdirectories);
                while (it.hasNext()) {
                    QFile f(it.next());
                    if (f.size() == png.size() && f.open(QIODevice::ReadOnly) && f.readAll() == png)
                        return true;
                }
                return false;
            },
            20s))
            << "Tavrin kept no copy of the picture";
        desktop.requestClose(w);
        ASSERT_TRUE(tavrin.waitForExit(30s)) << "Tavrin did not end after a close request";
    }
    lindhop = std::make_unique<App>(lindhopProgram(), home);
    window = lindhop->waitForWindow(
        QRegularExpression(QStringLiteral("^Internet History,Temp Files, Cookies Viewer$")), 30s);
    ASSERT_NE(window, 0u) << lindhop->output().toStdString();
    desktop.settledGeometry(window);
    int listed = 0;
    ASSERT_TRUE(waitUntil([&] { return (listed = listedCount()) >= 1; }, 10s))
        << "nothing of the day is listed";
    auto redInPreview = [&] {
        const QImage shot = desktop.grab(preview());
        int count = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const QRgb p = shot.pixel(x, y);
                count += qRed(p) > 170 && qGreen(p) < 80 && qBlue(p) < 80 ? 1 : 0;
            }
        return count;
    };
    // The list holds the start page and site-icon fetches as well: the person clicks down the
    // list until the picture shows.
    bool shown = false;
    for (int line = 0; line < listed && !shown; ++line) {
        const QList<QRect> lines = listedLines();
        if (line >= lines.size())
            break;
        desktop.click(lines[line].center());
        shown = waitUntil([&] { return redInPreview() > 30000; }, 8s);
    }
    EXPECT_TRUE(shown)
        << "no line of the list previews the picture: "
        << desktop.keep(desktop.grab(), QStringLiteral("lindhop-picture")).toStdString();
}

// The window manager's frame may come after Lindhop has laid its window out: on every start the
// preview reaches down to the foot of the client area, with no black band under it. The frame's
// timing differs from start to start, so Lindhop is started several times.
TEST_F(LindhopJourney, ThePreviewReachesTheFootOfTheWindowOnEveryStart)
{
    for (int start = 1; start <= 5; ++start) {
        SCOPED_TRACE(start);
        lindhop = std::make_unique<App>(lindhopProgram(), home);
        window = lindhop->waitForWindow(
            QRegularExpression(QStringLiteral("^Internet History,Temp Files, Cookies Viewer$")),
            30s);
        ASSERT_NE(window, 0u) << lindhop->output().toStdString();
        // The form looks at its frame again for a while after the window settled: the foot
        // must stay the preview's all that while.
        desktop.settledGeometry(window);
        // A row near the window's own foot, where the preview must reach.
        EXPECT_TRUE(holdsFor([&] { return whiteAcross(client().bottom() - 11); }, 2s, 5s))
            << "the foot of the window of " << client().width() << " x " << client().height()
            << " is not the preview's: "
            << desktop.keep(desktop.grab(), QStringLiteral("lindhop-foot")).toStdString();
        lindhop.reset();
        window = 0;
    }
}

} // namespace
} // namespace e2e
