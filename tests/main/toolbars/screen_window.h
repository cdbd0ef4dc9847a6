#pragma once

// Tavrin started as a user starts it, on the real web engine and a real X display, for the
// pictures of the toolbars: each picture is taken once the start page has been painted, and the
// checks every picture shares (the band bar across the whole window, every classic toolbar's
// buttons whole in their band) are here.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QMap>
#include <QRect>
#include <QVariant>
#include <QWebEnginePage>
#include <QWidget>
#include <memory>

#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "main/profiles/profile_files.h"
#include "platform/browser/web_engine.h"
#include "platform/browser/web_runtime.h"
#include "platform/dialogs/scripted_dialogs.h"
#include "platform/shell/app_paths.h"
#include "platform/shell/data_folder.h"
#include "platform/vb/files.h"
#include "platform/vb/text_file.h"
#include "tests/main/profiles/profile_fixture.h"
#include "tests/support/event_wait.h"
#include "tests/support/temp_env.h"

namespace toolbars_test {

struct ScreenWindow {
    test_support::TempEnv env;
    dialogs::ScriptedDialogs dialogs;
    // The program folder as the build ships it: the start page's pictures, the sounds and the
    // icon files beside the programs.
    shell::ScopedProgramFolder program{QStringLiteral(SUITE_PROGRAM_DIR)};
    QString data = shell::dataFolder(QStringLiteral("Tavrin"));
    std::unique_ptr<browser::ScopedEngineFactory> factory;
    std::unique_ptr<tavrin::TavrinSession> session;
    tavrin::frmBrowse* f = nullptr;
    bool profileWritten = false;

    ScreenWindow()
    {
        // The user's first start has copied the program folder's files into the data folder;
        // the profile is written into that copy.
        EXPECT_EQ(shell::settleDataFolder(QStringLiteral("Tavrin")).folder, data);
        factory = std::make_unique<browser::ScopedEngineFactory>(
            [this] { return std::make_unique<browser::WebEngine>(browser::profileFor(data)); });
    }
    ~ScreenWindow() { session.reset(); }

    static bool waitFor(const std::function<bool()>& done, int ms = 60000)
    {
        return test_support::waitUntil(done, ms);
    }

    // One profile "Anna", the default one with the given lines (1-based) replaced.
    void writeProfile(const QMap<int, QString>& lines)
    {
        profileWritten = true;
        vb::writeLines(tavrin::ProfileListFile(data), {QStringLiteral("Anna^x")});
        QStringList h = tavrin_test::DefaultProfileHeader();
        for (auto it = lines.begin(); it != lines.end(); ++it)
            h[it.key() - 1] = it.value();
        vb::writeLines(tavrin::UserProfileFile(data, QStringLiteral("Anna")), h);
    }

    // Starts through the splash and waits for the start page in tab 1; a user who set up no
    // profile of their own has the default one.
    void start()
    {
        if (!profileWritten)
            writeProfile({});
        session = std::make_unique<tavrin::TavrinSession>();
        session->otherInstanceRunning = [] { return false; };
        session->start();
        ASSERT_TRUE(waitFor([&] { return session->hasMainWindow() && !session->hasSplash(); }));
        f = &session->mainWindow();
        ASSERT_TRUE(waitFor([&] { return !f->tabbusy(1) && !f->WebBrowser1->Busy(); }));
    }

    // Closes Tavrin as the user does and starts it again; the data folder stays.
    void restart()
    {
        forms::Unload(*f);
        test_support::runEventsFor(500);
        session.reset();
        f = nullptr;
        start();
    }

    QWidget* window() const { return f->hostWidget()->window(); }

    // Where a control lies in the window's picture.
    QRect inWindow(forms::Control& c) const
    {
        QWidget* w = c.widget();
        return QRect(w->mapTo(window(), QPoint(0, 0)), w->size());
    }

    // The start page's welcome line is drawn in cyan: seen in the page's area, the page has
    // been painted (an engine view that has not painted yet is plain).
    static bool showsTheStartPage(const QImage& shot, const QRect& page)
    {
        const QRect r = page.intersected(shot.rect());
        for (int y = r.top(); y <= r.bottom(); y += 1)
            for (int x = r.left(); x <= r.right(); x += 2) {
                const QColor c = shot.pixelColor(x, y);
                if (c.red() < 0x60 && c.green() > 0xa0 && c.blue() > 0xa0)
                    return true;
            }
        return false;
    }

    // The window's picture once everything on it (the page included) has been painted.
    QImage paintedShot()
    {
        // The start page's moving line bounces inside the page. Its first sweep may have been
        // measured while the page was still narrower than the line, before the window gave it
        // its width; the engine measures again for the next sweep, within a few seconds.
        QString line;
        const bool lineInSight = waitFor(
            [&] {
                line =
                    evaluate(
                        QStringLiteral(
                            "(() => { const m = document.querySelector('marquee');"
                            " if (!m) return 'none'; const r = document.createRange();"
                            " r.selectNodeContents(m); const b = r.getBoundingClientRect();"
                            " return (b.left >= -1 && b.right <= innerWidth + 1 ? 'in ' : 'out ')"
                            " + [b.left, b.right, innerWidth].map(Math.round).join(' '); })()"))
                        .toString();
                return !line.startsWith(QLatin1String("out"));
            },
            15000);
        EXPECT_TRUE(lineInSight) << "the start page's moving line runs out of the page: "
                                 << line.toStdString();
        QImage shot;
        const bool painted = waitFor(
            [&] {
                shot = window()->grab().toImage();
                return showsTheStartPage(shot, inWindow(*f->WebBrowser1));
            },
            30000);
        EXPECT_TRUE(painted) << "the start page was not painted";
        return shot;
    }

    static void save(const QImage& shot, const QString& name)
    {
        const QString dir = QStringLiteral(SUITE_SCREENSHOT_DIR);
        QDir().mkpath(dir);
        EXPECT_TRUE(shot.save(dir + QLatin1Char('/') + name + QStringLiteral(".png")))
            << name.toStdString();
    }

    // What a script in the page's view gives back.
    QVariant evaluate(const QString& script)
    {
        auto* engine = dynamic_cast<browser::WebEngine*>(f->WebBrowser1->engine());
        EXPECT_NE(engine, nullptr);
        if (!engine)
            return {};
        QVariant result;
        bool done = false;
        engine->page()->runJavaScript(script, [&](const QVariant& v) {
            result = v;
            done = true;
        });
        EXPECT_TRUE(waitFor([&] { return done; }, 20000)) << script.toStdString();
        return result;
    }

    // Every picture of the start page, its background included, has loaded: no broken-image
    // marks.
    void expectStartPagePictures()
    {
        const QString sizes =
            QStringLiteral("(() => { const bg = getComputedStyle(document.body).backgroundImage;"
                           " window.__bg = window.__bg || Object.assign(new Image(),"
                           "   {src: bg.replace(/^url\\(\"?|\"?\\)$/g, '')});"
                           " return [window.__bg.naturalWidth].concat(Array.from(document.images,"
                           "   i => i.complete ? i.naturalWidth : -1)); })()");
        QVariantList got;
        const bool loaded = waitFor(
            [&] {
                got = evaluate(sizes).toList();
                if (got.size() != 3)
                    return false;
                for (const QVariant& w : got)
                    if (w.toInt() <= 0)
                        return false;
                return true;
            },
            20000);
        QStringList text;
        for (const QVariant& w : got)
            text << w.toString();
        EXPECT_TRUE(loaded) << "background and pictures: " << text.join(',').toStdString();
    }

    // The window's only menu bar is its own pane: no system bar above the client area, and the
    // pane in sight, at the top of the window in the Kids modes or in the menu band of the band
    // bar, with every caption shown inside it.
    void expectOwnMenuBar()
    {
        EXPECT_FALSE(f->hasMenuBar());
        EXPECT_EQ(f->hostWidget()->mapTo(window(), QPoint(0, 0)).y(), 0);
        forms::PictureBox& pane = *f->Picture5;
        ASSERT_TRUE(pane.Visible());
        const QRect inSight = inWindow(pane).intersected(window()->rect());
        if (f->butsw == QLatin1String("t")) {
            EXPECT_EQ(pane.Container(), &*f->CoolBar1);
            EXPECT_TRUE(inWindow(*f->CoolBar1).contains(inWindow(pane)));
        } else {
            EXPECT_EQ(inWindow(pane).top(), 0);
        }
        for (int i : {0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12}) { // (no caption 4)
            SCOPED_TRACE(i);
            forms::Label& caption = f->Label7(i);
            ASSERT_TRUE(caption.widget() && caption.widget()->isVisible());
            const QRect r = inWindow(caption);
            EXPECT_TRUE(inSight.contains(r));
            // Nothing lies over it: its first letter and its middle are the caption's own.
            for (const QPoint p : {QPoint(r.left() + 1, r.center().y()), r.center()})
                EXPECT_EQ(window()->childAt(p), caption.widget()) << p.x() << "," << p.y();
        }
    }

    // The band bar in sight runs across the whole client area, and every classic toolbar it
    // shows has room for its buttons, the captions under the pictures included.
    void expectBandsWhole()
    {
        forms::CoolBar& cool = *f->CoolBar1;
        ASSERT_TRUE(cool.Visible());
        const QRect bar = inWindow(cool);
        EXPECT_EQ(bar.width(), f->hostWidget()->width());
        EXPECT_EQ(bar.left(), f->hostWidget()->mapTo(window(), QPoint(0, 0)).x());
        for (forms::Toolbar* t :
             {&*f->Toolbar1, &*f->Toolbar2, &*f->Toolbar9, &*f->Toolbar10, &*f->Toolbar11}) {
            if (!t->Visible() || t->Container() != &cool)
                continue;
            SCOPED_TRACE(t->Name().toStdString());
            const QRect r = inWindow(*t);
            const int cell = qRound(t->ButtonHeight() / 15);
            EXPECT_GE(r.height(), cell);
            // Inside the bar: nothing of the buttons is cut off at its lower edge.
            EXPECT_LE(r.top() + cell, bar.bottom() + 1);
        }
    }
};

} // namespace toolbars_test
