#pragma once

#include <QImage>
#include <QProcess>
#include <gtest/gtest.h>
#include <map>
#include <memory>

#include "tests/e2e/support/app.h"
#include "tests/e2e/support/desktop.h"
#include "tests/e2e/support/screen_text.h"

namespace e2e {

// One machine of a Quorrel site: a home of its own, the machine and user names Quorrel reads
// from the environment, and Quorrel started there as a person starts it.
struct QuorrelMachine {
    QuorrelMachine(const QString& machine, const QString& account) : name(machine), user(account) {}
    QString name;
    QString user;
    // The Unix account Quorrel runs under (through runuser); empty: the test's own.
    QString account;
    Home home;
    std::unique_ptr<App> app;
    WindowId window = 0;

    // Quorrel's own folder in this home (made when missing).
    QString folder() const;
};

// A person at a fresh desktop with Quorrel: its start-up options and play list are written as
// files before the start, the window is found by its title, and what it shows is read from the
// screen. Places are measured on the client area of the main window.
class QuorrelJourney : public ::testing::Test {
protected:
    void TearDown() override;

    // The seven lines of Quorrel1.ini: Startup Maximized, Auto Start, and Startup In Fullscreen.
    static void writeOptions(const QuorrelMachine& m, bool maximized, bool autoStart,
                             bool fullScreen);
    // Quorrel's default list (CRLF lines, as the editor writes them).
    static void writeList(const QuorrelMachine& m, const QStringList& lines);
    // The shared status folder the machine reports to (QuorrelMonitor.ini).
    static void writeStatusFolder(const QuorrelMachine& m, const QString& folder);

    // Starts Quorrel on `m` with its names in the environment and waits for its main window.
    void start(QuorrelMachine& m);
    // The Quorrel process of `m` (under runuser, its child), and its managed windows.
    qint64 programPid(const QuorrelMachine& m) const;
    QList<WindowId> windowsOf(const QuorrelMachine& m) const;
    // Ends `m`'s Quorrel, also one started under another account.
    void stop(QuorrelMachine& m);
    // Waits until the main window's title holds `part`.
    bool waitForTitle(const QuorrelMachine& m, const QString& part,
                      std::chrono::milliseconds timeout = 30s) const;
    // Waits for a window of `m`'s Quorrel whose title matches (other than the main window).
    WindowId waitForWindow(QuorrelMachine& m, const QString& pattern,
                           std::chrono::milliseconds timeout = 20s) const;

    // The browser's part of the main window on the screen: below the tool bars, above the
    // status row, found from the window's layout.
    QRect browserArea(const QuorrelMachine& m) const;
    // The status row at the foot of the main window (its text, busy picture and progress bar),
    // found by its region's name; null, and the test failed, when it does not show.
    QRect statusArea(const QuorrelMachine& m) const;
    // The status text as the row's region reads it out; empty when the region does not show.
    QString statusText(const QuorrelMachine& m) const;
    // Text read from the screen's area by OCR (tesseract); empty when it is not installed.
    QString readText(const QRect& area, int scale = 3) const;
    static bool haveOcr() { return e2e::haveOcr(); }
    // The words read in `area`, each with its place on the screen.
    QList<std::pair<QString, QRect>> readWords(const QRect& area, int scale = 3) const;

    // The place of one of the controls of `m`'s Quorrel, found as assistive technology finds it:
    // by role and accessible name (see Desktop::find), with `inside` only in a control of that
    // name (a window's title). Null, and the test failed, when it does not show.
    QRect control(const QuorrelMachine& m, const QString& role, const QString& name,
                  const QString& inside = QString()) const;

    // Activates `w` and presses `keys` one after another ("alt+o h": a menu and its item).
    void menu(WindowId w, const QString& keys) const;

    std::string why(const QuorrelMachine& m) const;

    Desktop& desktop = Desktop::instance();
    QuorrelMachine first{QStringLiteral("HALL"), QStringLiteral("ines")};
};

// Colour statistics of a picture, for "what shows there".
struct Look {
    // Share (0..1) of the picture's pixels near `colour`.
    static double share(const QImage& picture, QRgb colour, int tolerance = 40);
    // The picture is one colour throughout: nothing is drawn there.
    static bool blank(const QImage& picture);
    // Share of pixels that differ between two pictures of one size.
    static double difference(const QImage& a, const QImage& b);
};

// An X display of its own with no window manager, as on a kiosk: Quorrel started there is
// driven and seen only through this display.
class BareScreen {
public:
    BareScreen() = default;
    ~BareScreen();
    BareScreen(const BareScreen&) = delete;
    BareScreen& operator=(const BareScreen&) = delete;

    bool start(QString* why);
    QString display() const { return display_; }
    QSize size() const;
    QImage grab(const QRect& area = QRect()) const;
    void moveTo(QPoint at) const;
    void key(const QString& keys) const;

private:
    QProcess server_;
    QString display_;
    void* x_ = nullptr; // Display*
};

// Where the test writes its pictures of Quorrel for the project's screenshots folder
// (QUORREL_SCREENSHOTS, when set).
void keepScreenshot(const QImage& picture, const QString& name);

// Ends a process the test's programs started (asked first, then forced) and waits for it.
void endProcess(qint64 pid);

// The quorrel program as built.
QString quorrelProgram();

} // namespace e2e
