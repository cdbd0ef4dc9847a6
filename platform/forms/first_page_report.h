#pragma once

// Lets a run without a person in front of it time a program's start-up to its first page:
// SUITE_REPORT_FIRST_PAGE=<file> has the program write, once its first page has completed,
//     <steady-clock nanoseconds>
//     <address of the page>
//     <width>x<height> of the view showing it, in pixels (when the program gives it)
// to that file (replaced whole), where the clock is the system's monotonic clock, the one a
// parent process reads with std::chrono::steady_clock or CLOCK_MONOTONIC, so the parent takes
// its own reading before it starts the program and subtracts. SUITE_QUIT_AFTER_FIRST_PAGE=1
// also ends the program right after. With SUITE_REPORT_FIRST_PAGE unset this does nothing.
//
// Header only: the program decides which page is "first" (for a browser window, the
// DocumentComplete of its main browser's top-level page) and calls report().

#include <QByteArray>
#include <QCoreApplication>
#include <QSize>
#include <QString>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <utility>

#include "platform/vb/text_file.h"

namespace forms {

class FirstPageReport {
public:
    // The settings of the run, read from the environment.
    static FirstPageReport fromEnvironment()
    {
        FirstPageReport r;
        r.file_ = qEnvironmentVariable("SUITE_REPORT_FIRST_PAGE");
        const QByteArray quit = qgetenv("SUITE_QUIT_AFTER_FIRST_PAGE").trimmed();
        r.quitAfter_ = !quit.isEmpty() && quit != "0";
        return r;
    }

    FirstPageReport() = default;
    FirstPageReport(QString file, bool quitAfter) : file_(std::move(file)), quitAfter_(quitAfter) {}

    bool enabled() const { return !file_.isEmpty(); }
    bool done() const { return done_; }
    const QString& file() const { return file_; }
    bool quitAfter() const { return quitAfter_; }

    static std::int64_t steadyNowNs()
    {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

    // Writes the report for the page at url (only the first call of an enabled report does
    // anything) and, when asked, ends the program from the event loop: the caller may be deep
    // inside an event handler. `quit` replaces the application's quit (tests). Returns true
    // when this call wrote the report. view is the size of the page's view, for a benchmark
    // that sets a reference of the same size against it.
    bool report(const QString& url, const std::function<void()>& quit = {}, QSize view = {})
    {
        if (!enabled() || done_)
            return false;
        done_ = true;
        const std::int64_t now = steadyNowNs();
        QByteArray text = QByteArray::number(qint64(now)) + '\n' + url.toUtf8() + '\n';
        if (view.isValid() && !view.isEmpty())
            text +=
                QByteArray::number(view.width()) + 'x' + QByteArray::number(view.height()) + '\n';
        const vb::FileResult written = vb::replaceFile(file_, text);
        if (!written)
            std::fprintf(stderr, "could not write the first-page report to %s: %s\n",
                         qPrintable(file_), qPrintable(written.error));
        if (quitAfter_) {
            if (quit)
                quit();
            else if (QCoreApplication* app = QCoreApplication::instance())
                QTimer::singleShot(0, app, &QCoreApplication::quit);
        }
        return bool(written);
    }

private:
    QString file_;
    bool quitAfter_ = false;
    bool done_ = false;
};

} // namespace forms
