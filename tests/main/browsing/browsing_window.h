/*
 * Builds a fresh window for each test and gives short ways to its tabs. SetUp registers the pages
 * before the window loads, then advances the clock so that the load's timed work is done when the
 * test begins. Nothing moves by itself: after a navigation a test calls settle() before it checks
 * the result.
 */
#pragma once

// A Tavrin main window loaded on the test web engine, in its own temporary data folder, with the
// virtual clock and the sound recorder: what the browsing tests drive.

#include <QString>

#include <memory>

#include "main/core/frm_browse.h"
#include "main/core/session.h"
#include "platform/browser/fake_engine.h"
#include "platform/browser/web_browser.h"
#include "platform/dialogs/scripted_dialogs.h"
#include "platform/media/sound.h"
#include "platform/shell/app_paths.h"
#include "platform/vb/clock.h"
#include "platform/vb/files.h"
#include "tests/support/temp_env.h"

#include <gtest/gtest.h>

namespace browsing_test {

inline browser::FakePage page(const QString& url, const QString& title, int loadMs = 100)
{
    browser::FakePage p;
    p.url = url;
    p.title = title;
    p.loadMs = loadMs;
    return p;
}

class BrowsingWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        data = shell::dataFolder(QStringLiteral("Tavrin"));
        ASSERT_TRUE(vb::MkPath(data));
        web.addPage(page("http://a.test/", "Alpha"));
        web.addPage(page("http://b.test/", "Bravo"));
        web.addPage(page("http://www.example.com/", "Example"));
        session = std::make_unique<tavrin::TavrinSession>();
        // Set before the window is made, so the answer already holds while it loads.
        session->otherInstanceRunning = [] { return false; };
        f = &session->mainWindow();
        forms::Load(*f);
        settle();
    }

    void TearDown() override
    {
        // The session goes while the clock and the pages still exist; f must not be used
        // afterwards.
        session.reset();
        clock->advance(10);
    }

    void settle(int ms = 1000) { clock->advance(ms); }

    browser::FakeEngine* engineOf(int n)
    {
        // The cast holds because the factory below makes nothing but FakeEngine.
        browser::WebBrowser* b = f->TabBrowser(n);
        return b ? static_cast<browser::FakeEngine*>(b->engine()) : nullptr;
    }

    // Selects tab position p on the strip as a click would.
    void clickTab(int p) { f->TabStrip1(0).Tabs(p).setSelected(true); }

    int tabCount() { return f->TabStrip1(0).Tabs().Count(); }
    QString caption(int p) { return f->TabStrip1(0).Tabs(p).Caption(); }
    QString tag(int p) { return f->TabStrip1(0).Tabs(p).Tag(); }
    QString key(int p) { return f->TabStrip1(0).Tabs(p).Key(); }
    int selected() { return f->SelectedTabPosition(); }

    test_support::TempEnv env;
    vb::ScopedVirtualClock clock;
    media::SoundRecorder sounds;
    dialogs::ScriptedDialogs dialogs;
    browser::FakeWeb web;
    // Declared after web, whose address each engine gets, and before session, so destruction runs
    // in the opposite order.
    browser::ScopedEngineFactory factory{
        [this] { return std::make_unique<browser::FakeEngine>(&web); }};
    QString data;
    std::unique_ptr<tavrin::TavrinSession> session;
    // Not owned: a test that replaces session has to set f again.
    tavrin::frmBrowse* f = nullptr;
};

} // namespace browsing_test
