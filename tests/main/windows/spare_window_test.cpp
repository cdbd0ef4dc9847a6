// A further window's design made ahead while the program is idle: the next request takes it.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>
#include <QToolButton>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <functional>

#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/menu.h"
#include "platform/forms/toolbar.h"
#include "platform/forms/units.h"
#include "platform/vb/text_file.h"
#include "platform/win/sys_colors.h"
#include "tests/main/core/tavrin_fixture.h"
#include "tests/main/windows/windows_fixture.h"

namespace {

using windows_test::WindowsHarness;

bool amongForms(const forms::Form* f)
{
    const std::vector<forms::Form*> all = forms::Forms();
    return std::find(all.begin(), all.end(), f) != all.end();
}

bool amongWindows(WindowsHarness& h, const tavrin::frmBrowse* f)
{
    const std::vector<tavrin::frmBrowse*> all = h.windows();
    return std::find(all.begin(), all.end(), f) != all.end();
}

TEST(SpareWindow, IsMadeWhenIdleTakenByTheNextRequestAndMadeAgainAfterIt)
{
    WindowsHarness h;
    // Off unless the program turns it on (or the whole run asks for spares).
    if (qEnvironmentVariable("TAVRIN_SPARE_WINDOW") != QLatin1String("1")) {
        EXPECT_FALSE(h.session->hasSpareWindow());
    }
    h.session->setSpareWindows(false);
    h.session->setSpareWindows(true);
    h.session->planSpareWindow(); // as after a further window: the idle spell starts now
    h.clock->advance(1000);
    EXPECT_FALSE(h.session->hasSpareWindow()); // the idle spell is not over
    h.clock->advance(1000);
    tavrin::frmBrowse* spare = h.session->spareWindow();
    ASSERT_NE(spare, nullptr);

    // Not one of the program's windows or forms, never shown, and its timers hold.
    EXPECT_FALSE(spare->isLoaded());
    EXPECT_FALSE(amongForms(spare));
    EXPECT_FALSE(amongWindows(h, spare));
    EXPECT_EQ(h.windows().size(), 1u);
    EXPECT_EQ(spare->hWnd(), win::HWND(0));
    ASSERT_NE(spare->window(), nullptr);
    EXPECT_FALSE(spare->window()->isVisible());
    // Made ahead as well: its native window, never mapped, and its tab browsers.
    const QWindow* native = spare->window()->windowHandle();
    ASSERT_NE(native, nullptr);
    EXPECT_FALSE(native->isVisible());
    EXPECT_FALSE(native->isExposed());
    ASSERT_TRUE(spare->WebBrowser9.Exists(20));
    const browser::WebBrowser* tabBrowser = &spare->WebBrowser9(20);
    // In the classic look the bars the set-up shows have their buttons, hidden with the bars.
    ASSERT_NE(h.main().xpsw, "x");
    for (forms::Toolbar* bar : {&*spare->Toolbar1, &*spare->Toolbar2, &*spare->Toolbar11}) {
        EXPECT_FALSE(bar->Visible());
        ASSERT_NE(bar->widget(), nullptr);
        EXPECT_FALSE(bar->widget()->findChildren<QToolButton*>().isEmpty())
            << bar->Name().toStdString();
    }
    int ticks = 0;
    for (forms::Timer* t : {&*spare->Timer1, &spare->Timer2(0), &*spare->Timer4})
        t->Tick.connect([&ticks] { ++ticks; });
    h.clock->advance(5000);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(h.session->spareWindow(), spare); // one spare at most, kept while idle

    // The next request takes it: it loads, shows its page and its timers run.
    h.main().mnuopen->Click.raise();
    EXPECT_FALSE(h.session->hasSpareWindow());
    h.clock->advance(1000);
    ASSERT_EQ(h.windows().size(), 2u);
    EXPECT_EQ(&h.last(), spare);
    EXPECT_TRUE(spare->isLoaded());
    EXPECT_TRUE(amongForms(spare));
    EXPECT_NE(spare->hWnd(), win::HWND(0));
    EXPECT_TRUE(spare->Visible());
    // The load and the show took what was made ahead rather than making it again.
    EXPECT_EQ(spare->window()->windowHandle(), native);
    EXPECT_TRUE(native->isVisible());
    EXPECT_EQ(&spare->WebBrowser9(20), tabBrowser);
    EXPECT_GT(ticks, 0);
    EXPECT_EQ(spare->WebBrowser1->LocationURL(), h.main().WebBrowser1->LocationURL());

    // After the window's page, a new spare for the next request.
    h.clock->advance(1000);
    tavrin::frmBrowse* next = h.session->spareWindow();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, spare);
    EXPECT_EQ(h.windows().size(), 2u);
}

TEST(SpareWindow, NoneIsMadeDuringABurstOfRequests)
{
    WindowsHarness h;
    h.session->setSpareWindows(true);
    for (int i = 0; i < 3; ++i) {
        h.main().mnuopen->Click.raise();
        h.clock->advance(1000);
        EXPECT_FALSE(h.session->hasSpareWindow()) << "after request " << i + 1;
    }
    EXPECT_EQ(h.windows().size(), 4u);
    h.clock->advance(1000);
    EXPECT_TRUE(h.session->hasSpareWindow());
}

TEST(SpareWindow, ASpareMadeUnderOtherSystemColoursIsPutAwayAndTheWindowBuiltAtTheRequest)
{
    WindowsHarness h;
    h.session->setSpareWindows(true);
    h.session->planSpareWindow();
    h.clock->advance(2000);
    tavrin::frmBrowse* spare = h.session->spareWindow();
    ASSERT_NE(spare, nullptr);
    const int index[] = {win::COLOR_BTNFACE};
    const win::ColorValue before[] = {win::GetSysColor(win::COLOR_BTNFACE)};
    const win::ColorValue value[] = {0x00A0B0C0};
    ASSERT_TRUE(win::SetSysColors(1, index, value));
    struct Restore {
        const int* index;
        const win::ColorValue* value;
        ~Restore() { win::SetSysColors(1, index, value); }
    } restore{index, before};
    h.main().mnuopen->Click.raise();
    h.clock->advance(1000);
    ASSERT_EQ(h.windows().size(), 2u);
    EXPECT_FALSE(h.session->hasSpareWindow());
    EXPECT_TRUE(h.last().isLoaded());
    EXPECT_TRUE(h.last().Visible());
    h.clock->advance(1000);
    EXPECT_TRUE(h.session->hasSpareWindow());
}

// A run's temporary folder's name as the same number of letters.
QString ownFolder(QString text)
{
    static const QRegularExpression name(QStringLiteral("(test_main_windows-)\\w{6}"));
    return text.replace(name, QStringLiteral("\\1XXXXXX"));
}

// What a window shows and holds once its page is there, as text: its place and size, every
// control's kind of state, its menus' captions and checks, and its picture.
QStringList describe(tavrin::frmBrowse& w)
{
    QStringList out;
    out << QStringLiteral("form %1 %2 %3 %4 %5 %6 %7")
               .arg(w.Left())
               .arg(w.Top())
               .arg(w.Width())
               .arg(w.Height())
               .arg(w.Caption())
               .arg(w.BackColor())
               .arg(w.Visible());
    out << QStringLiteral("address %1").arg(ownFolder(w.WebBrowser1->LocationURL()));
    for (forms::ControlBase* c : w.Controls()) {
        QString line =
            c->Name() + QLatin1Char('(') + QString::number(c->Index()) + QLatin1Char(')');
        if (auto* ctl = dynamic_cast<forms::Control*>(c))
            line += QStringLiteral(" %1 %2 %3 %4 %5 %6")
                        .arg(ctl->Visible())
                        .arg(ctl->Enabled())
                        .arg(ctl->Left())
                        .arg(ctl->Top())
                        .arg(ctl->Width())
                        .arg(ctl->Height());
        if (auto* m = dynamic_cast<forms::Menu*>(c))
            line +=
                QStringLiteral(" %1 %2 %3").arg(m->Caption()).arg(m->Checked()).arg(m->Visible());
        if (auto* t = dynamic_cast<forms::Timer*>(c))
            line += QStringLiteral(" %1 %2").arg(t->Interval()).arg(t->Enabled());
        out << line;
    }
    // The address box and the status line show the start page's path, in each run's own
    // temporary folder.
    w.Combo1->setText(ownFolder(w.Combo1->Text()));
    for (forms::ControlBase* c : w.Controls())
        if (auto* l = dynamic_cast<forms::Label*>(c))
            l->setCaption(ownFolder(l->Caption()));
    QImage picture = w.window()->grab().toImage();
    // Below the web tabs the status area shows the machine's processor and memory readings.
    if (const QWidget* tabs = w.McToolBar1(0).widget())
        picture = picture.copy(0, 0, picture.width(),
                               tabs->mapTo(w.window(), QPoint(0, tabs->height())).y());
    out << QStringLiteral("picture %1x%2 %3")
               .arg(picture.width())
               .arg(picture.height())
               .arg(qHashBits(picture.constBits(), std::size_t(picture.sizeInBytes())));
    return out;
}

// The same request in a program with and without a spare: the windows are alike.
TEST(SpareWindow, AWindowFromASpareIsTheWindowBuiltAtTheRequest)
{
    const struct {
        const char* name;
        std::function<void(WindowsHarness&)> request;
    } cases[] = {
        {"new window", [](WindowsHarness& h) { h.main().mnuopen->Click.raise(); }},
        {"popup browser", [](WindowsHarness& h) { h.main().mnuopen1->Click.raise(); }},
        {"page's request", [](WindowsHarness& h) { h.openFrom(h.main()); }},
    };
    for (const auto& c : cases) {
        QStringList seen[2];
        for (bool spare : {false, true}) {
            WindowsHarness h;
            h.session->setSpareWindows(spare);
            h.session->planSpareWindow();
            h.clock->advance(2000);
            ASSERT_EQ(h.session->hasSpareWindow(), spare) << c.name;
            c.request(h);
            h.clock->advance(3000);
            ASSERT_EQ(h.windows().size(), 2u) << c.name;
            seen[spare] = describe(h.last());
            h.session->setSpareWindows(false);
        }
        ASSERT_EQ(seen[1].size(), seen[0].size()) << c.name;
        for (qsizetype i = 0; i < seen[0].size(); ++i)
            EXPECT_EQ(seen[1][i].toStdString(), seen[0][i].toStdString()) << c.name;
    }
}

// The spare's drawing store is made ahead at the size its window gets at the take: the size the
// windows last laid out saved, or the design's when none is saved.
TEST(SpareWindow, ItsDrawingStoreIsMadeAtTheSizeTheTakenWindowHasAtItsShow)
{
    const struct {
        const char* name;
        const char* saved; // QvSize.txt: Top, Left, Height, Width (twips); null: no file
        QSize shown;       // the window's outer size at its show; empty: the design's
    } cases[] = {
        {"no saved size", nullptr, {}},
        {"a saved size", "300\n450\n7200\n9600", {640, 480}},
        {"a saved size taller than the work area", "0\n0\n90000\n9000", {600, 0}},
        {"a saved size too small for a window", "0\n0\n300\n300", {}},
        {"a file that cannot be read", "top\nleft\nheight\nwidth", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WindowsHarness h;
        const QString file = h.data() + QStringLiteral("/QvSize.txt");
        vb::Kill(file);
        if (c.saved) {
            ASSERT_TRUE(vb::writeText(file, QString::fromLatin1(c.saved)));
        }
        h.session->setSpareWindows(true);
        h.session->planSpareWindow();
        h.clock->advance(2000);
        tavrin::frmBrowse* spare = h.session->spareWindow();
        ASSERT_NE(spare, nullptr);
        const QSize ahead = spare->drawingStoreSizeAhead();
        ASSERT_TRUE(ahead.isValid());
        h.main().mnuopen->Click.raise();
        h.clock->advance(3000);
        ASSERT_EQ(h.windows().size(), 2u);
        ASSERT_EQ(&h.last(), spare);
        // The window's outer size, which it has hidden and keeps on a screen without window
        // frames (a window manager's frame is taken off after the show: the store is made
        // again at the first paint then, as for a window built at the request).
        const QSize shown(forms::twipsToPixels(h.last().Width()),
                          forms::twipsToPixels(h.last().Height()));
        EXPECT_EQ(ahead, shown);
        if (c.shown.width() > 0) {
            EXPECT_EQ(shown.width(), c.shown.width());
        }
        if (c.shown.height() > 0) {
            EXPECT_EQ(shown.height(), c.shown.height());
        }
        h.session->setSpareWindows(false);
    }
}

TEST(SpareWindow, TheProgramEndsCleanlyWithASpareWaiting)
{
    {
        WindowsHarness h;
        h.session->setSpareWindows(true);
        h.session->planSpareWindow();
        h.clock->advance(2000);
        ASSERT_TRUE(h.session->hasSpareWindow());
        // The user closes the only window: the program's end runs with the spare still there.
        forms::Unload(h.main());
        h.clock->advance(2000);
        EXPECT_FALSE(h.session->hasSpareWindow() && amongForms(h.session->spareWindow()));
    }
    EXPECT_TRUE(forms::Forms().empty());
}

// The start-up is over: the splash gone, the main window loaded and none of its tabs loading.
bool startUpOver(tavrin_test::TavrinHarness& h)
{
    if (!h.session->hasMainWindow() || h.session->hasSplash() || !h.main().isLoaded())
        return false;
    tavrin::frmBrowse& f = h.main();
    for (int p = 1; p <= f.numtabs; ++p) {
        const int slot = f.tabmap[std::size_t(p)];
        browser::WebBrowser* b = f.TabBrowser(slot);
        if (!b || b->Busy() || f.tabbusy(slot))
            return false;
    }
    return f.numtabs > 0;
}

// The program turns spares on right after its start (main.cpp): the first spare is made soon
// after the start-up is over, so that a further window asked for early is not built from
// nothing either; not during the start-up (the splash, the window's load and its first pages),
// and not at once as it ends, so that the first pages' frames reach the screen first.
TEST(SpareWindow, AStartedProgramHasASpareSoonAfterItsStartUpAndItsFirstNewWindowTakesIt)
{
    tavrin_test::TavrinHarness h;
    h.session->start();
    h.session->setSpareWindows(true);
    int now = 0;
    int overSince = -1;
    for (; now < 10000 && !h.session->hasSpareWindow(); now += 10) {
        if (!startUpOver(h))
            overSince = -1;
        else if (overSince < 0)
            overSince = now;
        h.clock->advance(10);
    }
    tavrin::frmBrowse* spare = h.session->spareWindow();
    ASSERT_NE(spare, nullptr);
    ASSERT_GE(overSince, 0) << "made before the start-up was over";
    EXPECT_GT(now, 250) << "made during the start-up";
    EXPECT_GE(now - overSince, 100) << "made as the start-up ended";
    EXPECT_LE(now - overSince, 300) << "made long after the start-up ended";
    EXPECT_FALSE(spare->isLoaded());
    EXPECT_FALSE(spare->window()->isVisible());
    EXPECT_EQ(h.session->windows().size(), 1u);

    h.main().mnuopen->Click.raise();
    h.clock->advance(1000);
    ASSERT_EQ(h.session->windows().size(), 2u);
    EXPECT_EQ(h.session->windows().back(), spare);
    EXPECT_TRUE(spare->Visible());
    EXPECT_EQ(spare->WebBrowser1->LocationURL(), h.main().WebBrowser1->LocationURL());
}

// Every file under folder with its contents, the run's own temporary folder's name made alike.
QMap<QString, QByteArray> filesUnder(const QString& folder)
{
    QMap<QString, QByteArray> out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        QByteArray text = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
        text.replace(QDir(folder).absolutePath().toUtf8(), "<folder>");
        out.insert(QDir(folder).relativeFilePath(path), text);
    }
    return out;
}

// The user closes the program while a spare waits unused: the program leaves the same files
// as one that had no spare (no window, size or session of the spare's is saved).
TEST(SpareWindow, ClosingTheProgramWithAnUnusedSpareSavesWhatItSavesWithout)
{
    QMap<QString, QByteArray> left[2];
    for (bool spare : {false, true}) {
        SCOPED_TRACE(spare ? "with a spare" : "without");
        tavrin_test::TavrinHarness h;
        h.session->start();
        h.session->setSpareWindows(spare);
        h.clock->advance(10000);
        ASSERT_EQ(h.session->hasSpareWindow(), spare);
        forms::Unload(h.main());
        h.clock->advance(3000);
        EXPECT_FALSE(h.session->hasSpareWindow());
        left[spare] = filesUnder(h.env.root());
    }
    EXPECT_FALSE(left[0].isEmpty());
    EXPECT_EQ(left[1].keys(), left[0].keys());
    for (auto it = left[0].cbegin(); it != left[0].cend(); ++it)
        EXPECT_EQ(left[1].value(it.key()).toStdString(), it.value().toStdString())
            << it.key().toStdString();
}

} // namespace
