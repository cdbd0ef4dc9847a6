#pragma once

#include <QDir>
#include <gtest/gtest.h>
#include <memory>

#include "tests/support/qstring_print.h"

#include "cycler/window/frm_quorrel1.h"
#include "cycler/window/monitor_services.h"
#include "platform/browser/fake_engine.h"
#include "platform/dialogs/scripted_dialogs.h"
#include "platform/shell/process.h"
#include "platform/vb/clock.h"
#include "tests/support/scoped_time_zone.h"
#include "tests/support/temp_env.h"
#include "tests/support/test_files.h"

// Quorrel's window on the test engine, a virtual clock (Monday 5 January 2026, 09:00, UTC),
// scripted dialogs, recorded process starts and its own folder in a temporary home.
class QuorrelTest : public ::testing::Test {
protected:
    test_support::ScopedTimeZone tz{"UTC0"};
    test_support::TempEnv env;
    vb::ScopedVirtualClock clock{QDateTime(QDate(2026, 1, 5), QTime(9, 0), Qt::LocalTime)};
    browser::FakeWeb web;
    browser::FakeEngine* engine = nullptr;
    browser::ScopedEngineFactory factory{[this] {
        auto e = std::make_unique<browser::FakeEngine>(&web);
        engine = e.get();
        return e;
    }};
    dialogs::ScriptedDialogs dialogs;
    shell::ProcessRecorder processes;
    QString folder;
    std::unique_ptr<quorrel::frmQuorrel1> form;
    QStringList editorCalls;

    void SetUp() override
    {
        folder = env.path("Quorrel");
        QDir().mkpath(folder);
        auto& m = quorrel::monitorServices();
        m = quorrel::standInMonitorServices();
        m.showPlayListEditor = [this](quorrel::frmQuorrel1&) { editorCalls << "editor"; };
    }

    void TearDown() override
    {
        close();
        quorrel::monitorServices() = quorrel::standInMonitorServices();
        EXPECT_EQ(dialogs.pending(), 0) << "answers queued for dialogs that never came";
        EXPECT_TRUE(dialogs.unexpected().isEmpty())
            << dialogs.unexpected().join("; ").toStdString();
    }

    // The program's start: the window made and loaded on Quorrel's folder.
    quorrel::frmQuorrel1& open()
    {
        form = std::make_unique<quorrel::frmQuorrel1>();
        form->AppPath = folder;
        EXPECT_TRUE(forms::Load(*form));
        clock->advance(150);
        return *form;
    }
    // The program's end: the window closed (its unload runs).
    void close()
    {
        if (form)
            forms::Unload(*form);
        form.reset();
    }

    QString file(const QString& name) const { return folder + "/" + name; }
    void write(const QString& name, const QByteArray& bytes)
    {
        ASSERT_TRUE(test_support::writeFile(file(name), bytes));
    }
    // A page of the test web, tall pages scroll.
    void page(const QString& url, int height = 600)
    {
        browser::FakePage p;
        p.url = url;
        p.title = url;
        p.size = QSize(800, height);
        web.addPage(p);
    }
    QString shown() const { return engine ? engine->facts().url : QString(); }
};
