// Pictures of the main window's layout on the real web engine, kept under screenshots/ in the
// build folder: each button mode, the favorites area, full screen, six tabs tiled, and a split
// screen's two windows. Each picture comes with the checks that say the layout is the one meant.

#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QUrl>
#include <QWidget>

#include <gtest/gtest.h>

#include "controls/toolbar/mc_toolbar.h"
#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/layout/main_window_layout.h"
#include "platform/browser/web_engine.h"
#include "platform/browser/web_runtime.h"
#include "platform/forms/screen.h"
#include "platform/shell/app_paths.h"
#include "platform/vb/files.h"
#include "platform/vb/text_file.h"
#include "tests/support/event_wait.h"
#include "tests/support/temp_env.h"

namespace {

bool waitFor(const std::function<bool()>& done, int ms = 60000)
{
    return test_support::waitUntil(done, ms);
}

// Lets the engine paint what the layout placed.
void settle(int ms = 600)
{
    test_support::runEventsFor(ms);
}

QString writePage(test_support::TempEnv& env, int n, const QString& colour)
{
    const QString path = env.path(QStringLiteral("tab%1.htm").arg(n));
    const QString title = QStringLiteral("Tab %1").arg(n);
    vb::writeLines(path, {"<html><head><title>" + title + "</title></head>",
                          "<body style='margin:0; background:" + colour +
                              "; color:white; font:28px sans-serif'>",
                          "<h1 style='margin:12px'>" + title + "</h1></body></html>"});
    return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
}

QString shotPath(const char* name)
{
    const QString dir = QStringLiteral(SUITE_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    return dir + QStringLiteral("/tavrin_layout_") + QLatin1String(name) + QStringLiteral(".png");
}

QImage grab(tavrin::frmBrowse& f)
{
    return f.hostWidget()->window()->grab().toImage();
}

void save(tavrin::frmBrowse& f, const char* name)
{
    QApplication::processEvents();
    const QImage shot = grab(f);
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(shotPath(name))) << name;
}

bool inside(const forms::Control& inner, const tavrin::frmBrowse& f)
{
    return inner.Left() >= 0 && inner.Top() >= 0 &&
           inner.Left() + inner.Width() <= f.ScaleWidth() &&
           inner.Top() + inner.Height() <= f.ScaleHeight();
}

// Toolbar mode: the band bar lies across the top of the window with its toolbars in it, and the
// browsers begin below it.
void expectBandBarAcrossTheTop(tavrin::frmBrowse& f)
{
    const forms::CoolBar& cool = *f.CoolBar1;
    EXPECT_TRUE(cool.Visible());
    EXPECT_EQ(cool.Left(), 0);
    EXPECT_EQ(cool.Top(), 0);
    EXPECT_EQ(cool.Width(), f.ScaleWidth());
    EXPECT_TRUE(f.Toolbar1->Visible());
    EXPECT_TRUE(f.Toolbar2->Visible());
    EXPECT_GE(f.WebBrowser1->Top(), cool.Top() + cool.Height() - 15);
    for (int i = 0; i <= 23; ++i)
        EXPECT_FALSE(f.imgdef(i).Visible()) << "no Kids picture over the bars: " << i;
}

struct Session {
    test_support::TempEnv env;
    QString data = shell::dataFolder(QStringLiteral("Tavrin"));
    std::unique_ptr<browser::ScopedEngineFactory> factory;
    std::unique_ptr<tavrin::TavrinSession> session;
    QStringList pages;

    Session()
    {
        vb::MkPath(data);
        factory = std::make_unique<browser::ScopedEngineFactory>(
            [this] { return std::make_unique<browser::WebEngine>(browser::profileFor(data)); });
        const char* colours[] = {"#2a6", "#26a", "#a62", "#862", "#268", "#628"};
        for (int n = 1; n <= 6; ++n)
            pages << writePage(env, n, QLatin1String(colours[n - 1]));
        session = std::make_unique<tavrin::TavrinSession>();
        session->otherInstanceRunning = [] { return false; };
        session->start();
    }
    ~Session()
    {
        // Every further window (the split's bottom one) goes before the session.
        session.reset();
    }
    tavrin::frmBrowse& main() { return session->mainWindow(); }

    // Six tabs, each on its own coloured page, the window normal at 12280 x 8860 twips.
    bool ready()
    {
        if (!waitFor([&] { return session->hasMainWindow() && !session->hasSplash(); }))
            return false;
        tavrin::frmBrowse& f = main();
        f.setWindowState(forms::vbNormal);
        f.Move(300, 300, 12280, 8860);
        while (f.numtabs < 6)
            f.AddRemoveWebTab(0);
        for (int n = 1; n <= 6; ++n) {
            browser::WebBrowser* b = f.TabBrowser(f.tabmap[std::size_t(n)]);
            if (!waitFor([&] { return !b->Busy(); }))
                return false;
            b->Navigate2(pages[n - 1]);
        }
        for (int n = 1; n <= 6; ++n) {
            browser::WebBrowser* b = f.TabBrowser(f.tabmap[std::size_t(n)]);
            if (!waitFor([&] { return b->LocationURL() == pages[n - 1] && !b->Busy(); }))
                return false;
        }
        tavrin::LayoutMainWindow(f);
        settle();
        return true;
    }
};

TEST(LayoutScreen, ModesFavoritesFullScreenTilingAndSplit)
{
    Session s;
    ASSERT_TRUE(s.ready());
    tavrin::frmBrowse& f = s.main();

    // The three button modes: Toolbar, Image (Kids pictures) and Square (Kids buttons).
    const struct {
        const char* name;
        forms::Menu* command;
        const char* butsw;
    } modes[] = {{"mode_toolbar", &*f.mnutool1, "t"},
                 {"mode_image", &*f.mnubut, ""},
                 {"mode_square", &*f.mnusquare, "s"}};
    for (const auto& m : modes) {
        SCOPED_TRACE(m.name);
        m.command->Click.raise();
        tavrin::LayoutMainWindow(f);
        settle();
        EXPECT_EQ(f.butsw, QLatin1String(m.butsw));
        // The browsers lie between the bars and the location line, inside the window.
        browser::WebBrowser& b = *f.WebBrowser1;
        EXPECT_TRUE(inside(b, f));
        EXPECT_GT(b.Height(), 3000);
        EXPECT_LE(b.Top() + b.Height(), f.Label2->Top() + 15);
        if (f.butsw == QLatin1String("t"))
            expectBandBarAcrossTheTop(f);
        // Image mode's picture buttons carry pictures.
        if (f.nobutsw == QLatin1String("x"))
            for (int i = 0; i <= 15; ++i)
                if (f.imgdef(i).Visible()) {
                    EXPECT_FALSE(f.imgdef(i).Picture().isNull()) << "picture button " << i;
                }
        save(f, m.name);
    }
    // Back to Toolbar mode for the rest.
    f.mnutool1->Click.raise();
    tavrin::LayoutMainWindow(f);
    settle();

    // The favorites area at the left of the browsers.
    tavrin::ToggleFavoritesArea(f);
    settle();
    EXPECT_EQ(f.favsw, QStringLiteral("x"));
    EXPECT_TRUE(f.TreeView1(0).Visible() || f.WebBrowser2->Visible());
    EXPECT_GT(f.WebBrowser1->Left(), f.Toolbar5->Left() + f.Toolbar5->Width());
    expectBandBarAcrossTheTop(f);
    // The page buttons stand in one column over the page strip, clear of the list beside it.
    {
        const controls::McToolBar& pages = f.McToolBar1(1);
        EXPECT_TRUE(pages.Visible());
        EXPECT_EQ(pages.ButtonsPerRow(), 1);
        EXPECT_LE(pages.Left() + pages.Width(), f.TreeView1(0).Left());
        EXPECT_LE(pages.ButtonsWidth() * forms::Screen().TwipsPerPixelX(), pages.Width());
    }
    save(f, "favorites_area");
    tavrin::ToggleFavoritesArea(f);
    settle();
    EXPECT_TRUE(f.favsw.isEmpty());

    // Full screen: the browsers take most of the window below the compact bar, shown here
    // rather than auto-hidden. Making the window as large as the screen is the window manager's
    // part of maximising, and a bare X server has none, so the test judges the browsers
    // against the window.
    const bool autoHide = f.mnuhide->Checked();
    if (autoHide)
        tavrin::ToggleAutoHideToolbar(f);
    tavrin::ToggleFullScreen(f);
    settle(1000);
    EXPECT_EQ(f.fullscr, QStringLiteral("x"));
    EXPECT_GT(f.WebBrowser1->Width(), f.ScaleWidth() * 0.9);
    // The browsers reach down to the bottom edge, the location bar being off in full screen.
    EXPECT_GT(f.WebBrowser1->Top() + f.WebBrowser1->Height(), f.ScaleHeight() * 0.85);
    EXPECT_LE(f.WebBrowser1->Top() + f.WebBrowser1->Height(), f.ScaleHeight());
    // The compact bar across the top of the window, the address box over its place in it.
    {
        const forms::Toolbar& bar = *f.Toolbar2;
        EXPECT_TRUE(bar.widget()->isVisible());
        EXPECT_EQ(bar.Container(), static_cast<const forms::ControlHost*>(&f));
        EXPECT_EQ(bar.Left(), 0);
        EXPECT_EQ(bar.Width(), f.ScaleWidth());
        EXPECT_TRUE(f.Combo1->widget()->isVisible());
        EXPECT_LT(f.Combo1->Top(), bar.Top() + bar.Height());
        EXPECT_GE(f.WebBrowser1->Top(), bar.Top() + bar.Height());
    }
    save(f, "full_screen");
    tavrin::ToggleFullScreen(f);
    settle(1000);
    EXPECT_TRUE(f.fullscr.isEmpty());
    expectBandBarAcrossTheTop(f);
    if (autoHide)
        tavrin::ToggleAutoHideToolbar(f);

    // Six tabs tiled in a grid: each browser shown in its own cell.
    f.mnuatop(13).Click.raise();
    settle(1000);
    EXPECT_FALSE(f.verthorz.isEmpty());
    int shown = 0;
    for (int n = 1; n <= 6; ++n) {
        browser::WebBrowser* b = f.TabBrowser(f.tabmap[std::size_t(n)]);
        if (b->Visible() && inside(*b, f))
            ++shown;
    }
    EXPECT_EQ(shown, 6);
    expectBandBarAcrossTheTop(f);
    save(f, "tiled_6_tabs");
    f.mnuatop(15).Click.raise();
    settle();

    // A page frame with a colour of its own is filled with it, behind the page: the page shows.
    {
        forms::Frame& frame = f.Frame1(0);
        const win::ColorValue held = frame.BackColor();
        frame.setBackColor(0x0000C0);
        tavrin::LayoutMainWindow(f);
        settle();
        ASSERT_TRUE(frame.Visible());
        QApplication::processEvents();
        const QImage shot = grab(f);
        const QWidget* view = f.WebBrowser1->widget();
        const QPoint centre =
            view->mapTo(f.hostWidget()->window(), view->rect().center()) * shot.devicePixelRatio();
        EXPECT_EQ(shot.pixelColor(centre), QColor(0x22, 0xaa, 0x66)) << "tab 1's page";
        save(f, "coloured_page_frame");
        frame.setBackColor(held);
        tavrin::LayoutMainWindow(f);
        settle();
    }

    // Split screen: a top and a bottom window, pictured as they stand on the screen.
    tavrin::ToggleSplitScreen(f);
    ASSERT_TRUE(waitFor([&] { return s.session->windows().size() == 2u; }, 20000));
    tavrin::frmBrowse& bottom = *s.session->windows()[1];
    ASSERT_TRUE(waitFor([&] { return !bottom.WebBrowser1->Busy(); }));
    // The bottom window opens as every further window does, on the top window's page and with
    // the profile's tabs; it is given a page of its own to tell the two apart.
    EXPECT_EQ(bottom.McToolBar1(0).Button_Count(), f.McToolBar1(0).Button_Count());
    bottom.WebBrowser1->Navigate2(s.pages[1]);
    ASSERT_TRUE(waitFor([&] {
        return bottom.WebBrowser1->LocationURL() == s.pages[1] && !bottom.WebBrowser1->Busy();
    }));
    settle(1500);
    EXPECT_TRUE(f.mnu2b->Checked());
    EXPECT_TRUE(bottom.mnu2b->Checked());
    EXPECT_GT(bottom.Top(), f.Top());
    // The bottom window's tab and address box as the top window's: the tab's picture left of
    // its caption, which follows the page, and the address shown from its start.
    const controls::McToolBar& bottomTabs = bottom.McToolBar1(0);
    EXPECT_EQ(bottomTabs.button(1).IconAlignment, f.McToolBar1(0).button(1).IconAlignment);
    EXPECT_EQ(bottomTabs.button(1).IconAlignment, 2);
    EXPECT_EQ(bottomTabs.button(1).Caption, "Tab 2");
    EXPECT_EQ(bottom.Combo1->SelStart(), 0);
    // Neither window's address box stands over its page.
    for (tavrin::frmBrowse* w : {&f, &bottom}) {
        const QWidget* box = w->Combo1->widget();
        const QWidget* page = w->WebBrowser1->widget();
        const QWidget* top = w->hostWidget()->window();
        const QRect boxRect(box->mapTo(top, QPoint()), box->size());
        const QRect pageRect(page->mapTo(top, QPoint()), page->size());
        EXPECT_FALSE(box->isVisible() && top->rect().intersects(boxRect) &&
                     pageRect.intersects(boxRect))
            << (w == &f ? "top" : "bottom") << " window";
    }
    const double tpp = forms::Screen().TwipsPerPixelX();
    QImage screen(int(forms::Screen().Width() / tpp), int(forms::Screen().Height() / tpp),
                  QImage::Format_RGB32);
    screen.fill(Qt::darkGray);
    {
        QPainter p(&screen);
        for (tavrin::frmBrowse* w : {&f, &bottom}) {
            const QWidget* top = w->hostWidget()->window();
            p.drawImage(top->frameGeometry().topLeft(), grab(*w));
        }
    }
    EXPECT_TRUE(screen.save(shotPath("split_screen")));
    tavrin::ToggleSplitScreen(f);
    EXPECT_TRUE(waitFor([&] { return !bottom.isLoaded(); }, 20000));
    EXPECT_TRUE(waitFor([&] { return !f.mnu2b->Checked(); }, 20000))
        << "the top window ends the split";
}

} // namespace

namespace {

// Whether button n of a bar shows its caption whole on one line: the caption's room is the cell
// less the picture beside it (left or right alignment) and the five pixels the drawing keeps
// clear, and under or over the picture the cell less the picture's height must still hold a line.
bool captionWhole(const controls::McToolBar& bar, int n, QString* why)
{
    const controls::ToolBarButton& b = bar.button(n);
    const QFontMetrics fm(bar.Font());
    const bool icon = !b.Icon.isNothing();
    const int iw = icon ? b.Icon.widthPixels() + 10 : 0;
    const int ih = icon ? b.Icon.heightPixels() + 10 : 0;
    const bool beside = b.IconAlignment == 2 || b.IconAlignment == 3;
    const int room = bar.ButtonsWidth() - 1 - (beside ? iw : 0) - 5;
    const int lineRoom = bar.ButtonsHeight() - 1 - (b.IconAlignment <= 1 ? ih : 0);
    *why = QStringLiteral("\"%1\": %2 px wide in %3, %4 px high in %5")
               .arg(b.Caption)
               .arg(fm.horizontalAdvance(b.Caption))
               .arg(room)
               .arg(fm.height())
               .arg(lineRoom);
    if (b.Caption.isEmpty())
        return true;
    return fm.horizontalAdvance(b.Caption) < room && fm.height() <= lineRoom;
}

// A web tab's caption is its page title, or the title cut with ".." (or its first letter and
// ".") in its place.
bool titleOrItsShortForm(const QString& caption, const QString& title)
{
    if (caption == title)
        return true;
    if (caption == title.left(1) + QLatin1Char('.'))
        return true;
    return caption.endsWith(QStringLiteral("..")) && caption.size() > 2 &&
           title.startsWith(caption.chopped(2));
}

TEST(LayoutScreen, AreaPageButtonsAndTabCaptionsWholeAtEveryWindowSize)
{
    Session s;
    ASSERT_TRUE(s.ready());
    tavrin::frmBrowse& f = s.main();
    const double tppX = forms::Screen().TwipsPerPixelX();
    const double tppY = forms::Screen().TwipsPerPixelY();
    const struct {
        int width, height;
    } sizes[] = {{640, 480}, {800, 600}, {1024, 768}, {1280, 1024}};
    const struct {
        const char* name;
        forms::Menu* command;
    } modes[] = {{"toolbar", &*f.mnutool1}, {"image", &*f.mnubut}, {"square", &*f.mnusquare}};
    for (const auto& m : modes) {
        m.command->Click.raise();
        tavrin::LayoutMainWindow(f);
        if (f.favsw.isEmpty())
            tavrin::ToggleFavoritesArea(f);
        for (const bool iconsOnly : {false, true}) {
            if (f.mnubackr(2).Checked() != iconsOnly)
                f.mnubackr(2).Click.raise();
            for (const auto& size : sizes) {
                SCOPED_TRACE(QStringLiteral("%1 %2x%3%4")
                                 .arg(QLatin1String(m.name))
                                 .arg(size.width)
                                 .arg(size.height)
                                 .arg(iconsOnly ? QStringLiteral(", icons only") : QString())
                                 .toStdString());
                f.Move(300, 300, size.width * tppX, size.height * tppY);
                tavrin::LayoutMainWindow(f);
                settle(300);
                ASSERT_EQ(f.favsw, QStringLiteral("x"));

                // Every page button of the area lies inside the area, its caption whole.
                const forms::TabStrip& strip = f.TabStrip1(1);
                const controls::McToolBar& pages = f.McToolBar1(1);
                EXPECT_TRUE(pages.Visible());
                const double barLeft = pages.Left() / tppX, barTop = pages.Top() / tppY;
                const double areaBottom = (strip.Top() + strip.Height()) / tppY;
                const double areaRight = f.TreeView1(0).Left() / tppX;
                for (int n = 1; n <= pages.Button_Count(); ++n) {
                    const controls::ToolBarButton& b = pages.button(n);
                    EXPECT_FALSE(b.InChevron) << "page button " << n;
                    EXPECT_LE(barTop + b.Top + pages.ButtonsHeight(), areaBottom + 1)
                        << "page button " << n << " " << b.Caption.toStdString();
                    EXPECT_LE(barLeft + b.Left + pages.ButtonsWidth(), areaRight + 1)
                        << "page button " << n;
                    QString why;
                    EXPECT_TRUE(captionWhole(pages, n, &why)) << why.toStdString();
                    if (!iconsOnly) {
                        EXPECT_FALSE(b.Caption.isEmpty()) << "page button " << n;
                    }
                }

                // The web-tab buttons show their pages' titles, whole or in their short form,
                // and whatever they show fits.
                const controls::McToolBar& tabs = f.McToolBar1(0);
                for (int p = 1; p <= std::min(f.numtabs, tabs.Button_Count()); ++p) {
                    const QString title = f.TabStrip1(0).Tabs(p).Tag();
                    const QString caption = tabs.button(p).Caption;
                    EXPECT_TRUE(titleOrItsShortForm(caption, title))
                        << "tab " << p << ": \"" << caption.toStdString() << "\" for \""
                        << title.toStdString() << "\"";
                    QString why;
                    EXPECT_TRUE(captionWhole(tabs, p, &why)) << "tab " << p << why.toStdString();
                }
                if (m.command == &*f.mnutool1 && !iconsOnly && size.width == 640)
                    save(f, "favorites_area_640x480");
            }
        }
        if (f.mnubackr(2).Checked())
            f.mnubackr(2).Click.raise();
    }
}

} // namespace
