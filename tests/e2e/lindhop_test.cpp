// A person looks back at the pages of the day with Lindhop: lists them, previews one, deletes
// one and then all of them.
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

// The height of a line of Lindhop's list, in pixels.
constexpr int kListLineHeight = 13;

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
            const QPoint address = desktop.clientGeometry(w).topLeft() + QPoint(400, 84);
            desktop.click(address);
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
    QRect client() const { return desktop.clientGeometry(window); }
    QPoint at(int x, int y) const { return client().topLeft() + QPoint(x, y); }
    // The lines of text in the list's address column. The strip measured reaches the preview's
    // top in a window whose client area is the frame's height smaller than the design's; the
    // preview shows one of the day's colours there, which is dark but not grey: only dark grey
    // pixels are the list's text.
    int listedLines() const
    {
        const QImage shot = desktop.grab(QRect(at(3, 72), QSize(360, 165)));
        auto textPixel = [](QRgb p) {
            const int r = qRed(p), g = qGreen(p), b = qBlue(p);
            return qGray(p) < 110 && std::max({r, g, b}) - std::min({r, g, b}) < 40;
        };
        int lines = 0;
        bool inLine = false;
        for (int y = 0; y < shot.height(); ++y) {
            bool text = false;
            for (int x = 0; x < shot.width() && !text; ++x)
                text = textPixel(shot.pixel(x, y));
            if (text && !inLine)
                ++lines;
            inLine = text;
        }
        return lines;
    }
    // Which of the day's pages the preview under the list shows: its colour, or 0.
    QRgb previewColour() const
    {
        const QImage shot = desktop.grab(QRect(at(20, 300), QSize(200, 100)));
        for (QRgb c : kColours)
            if (shot.pixel(100, 50) == c)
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
    // Whether a row of the client area is one white stretch across nearly all of its width.
    bool whiteAcross(int y) const
    {
        const QImage shot = desktop.grab(QRect(at(0, y), QSize(client().width(), 1)));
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
    EXPECT_TRUE(
        waitUntil([&] { return whiteAcross(200) && whiteAcross(client().height() - 12); }, 10s))
        << "the list or the preview does not fill the window of " << client().width() << " x "
        << client().height();

    int listed = 0;
    ASSERT_TRUE(waitUntil([&] { return (listed = listedLines()) >= 3; }, 10s))
        << "the day's pages are not listed (" << listed << " lines)";
    // The list holds what Tavrin's browsers visited, its site-icon fetches among them (a page
    // of their own, which the preview shows blank): the person clicks down the list until a
    // page of the day shows.
    QRgb shown = 0;
    for (int line = 0; line < listed && shown == 0; ++line) {
        desktop.click(at(148, 78 + line * kListLineHeight));
        waitUntil([&] { return (shown = previewColour()) != 0; }, 15s);
    }
    EXPECT_NE(shown, 0u) << "the preview shows none of the day's pages";

    desktop.click(at(618, 25)); // Delete Selected Item
    // "Selected Internet History item will be deleted": Yes; then "Item is deleted": OK.
    const int askedOne = answerBoxesUntil([&] { return listedLines() == listed - 1; }, 30s);
    EXPECT_GE(askedOne, 1) << "lines listed after deleting one: " << listedLines() << " of "
                           << listed << (askedOne == 0 ? " (no question was asked)" : "");

    desktop.click(at(728, 25)); // Delete All History Items
    const int askedAll = answerBoxesUntil([&] { return listedLines() == 0; }, 30s);
    EXPECT_GE(askedAll, 1) << "lines listed after deleting all: " << listedLines()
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
        desktop.click(desktop.clientGeometry(w).topLeft() + QPoint(400, 84));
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
    ASSERT_TRUE(waitUntil([&] { return (listed = listedLines()) >= 1; }, 10s))
        << "nothing of the day is listed";
    auto redInPreview = [&] {
        const QImage shot =
            desktop.grab(QRect(at(0, 230), QSize(client().width(), client().height() - 240)));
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
        desktop.click(at(148, 78 + line * kListLineHeight));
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
        EXPECT_TRUE(holdsFor([&] { return whiteAcross(client().height() - 12); }, 2s, 5s))
            << "the foot of the window of " << client().width() << " x " << client().height()
            << " is not the preview's: "
            << desktop.keep(desktop.grab(), QStringLiteral("lindhop-foot")).toStdString();
        lindhop.reset();
        window = 0;
    }
}

} // namespace
} // namespace e2e
