// The daily restart and the full-screen toolbar reveal, both run by the window's 100 ms timer.
#include "cycler/window/daily_restart.h"

#include <QCoreApplication>
#include <QStringList>

#include "cycler/process/restart.h"
#include "cycler/window/frm_quorrel1.h"
#include "platform/forms/screen.h"
#include "platform/shell/app_paths.h"
#include "platform/shell/process.h"
#include "platform/vb/clock.h"
#include "platform/win/window_calls.h"

namespace quorrel {

namespace {

QStringList hoursOf(int schedule)
{
    switch (schedule) {
    case 1:
        return {QStringLiteral("00")};
    case 2:
        return {QStringLiteral("00"), QStringLiteral("12")};
    case 3:
        return {QStringLiteral("00"), QStringLiteral("06"), QStringLiteral("12"),
                QStringLiteral("18")};
    default:
        return {};
    }
}

} // namespace

bool dailyRestartDue(int schedule, const QString& time, QString& armed)
{
    const QStringList hours = hoursOf(schedule);
    for (const QString& h : hours) {
        if (time > h + QStringLiteral(":00:01") && time < h + QStringLiteral(":01:00"))
            armed = h;
    }
    // Fire only in the hour that was armed, once its first minute is over: a flag left from
    // another schedule, or from an hour the computer slept through, waits for its next arming.
    if (armed.isEmpty() || !hours.contains(armed))
        return false;
    if (time.left(2) == armed && time > armed + QStringLiteral(":01:00")) {
        armed.clear();
        return true;
    }
    return false;
}

void frmQuorrel1::mnudaily_Click(int which)
{
    forms::Menu* items[3] = {&*mnudaily1, &*mnudaily2, &*mnudaily3};
    forms::Menu& m = *items[which - 1];
    m.setChecked(!m.Checked());
    if (m.Checked()) {
        for (forms::Menu* other : items) {
            if (other != &m)
                other->setChecked(false);
        }
    }
    SaveOptions();
}

void frmQuorrel1::Timer4_Tick()
{
    // Full screen: the toolbar shows while the pointer touches the window's top edge.
    if (st.fullscr == QLatin1String("x")) {
        win::POINT pt{};
        if (win::GetCursorPos(&pt)) {
            const double tpp = forms::Screen().TwipsPerPixelX();
            const double left = Left() / tpp;
            const double right = (Left() + Width()) / tpp;
            if (pt.x < left || pt.x > right) {
                Toolbar1->setVisible(false);
            } else if (win::ScreenToClient(hWnd(), &pt)) {
                if (pt.y > 36 || pt.y < -15) {
                    Toolbar1->setVisible(false);
                } else if (pt.y > -15 && pt.y < 2) {
                    Toolbar1->setVisible(true);
                    Toolbar1->SetFocus();
                }
            }
        }
    }

    const int schedule = mnudaily1->Checked()   ? 1
                         : mnudaily2->Checked() ? 2
                         : mnudaily3->Checked() ? 3
                                                : 0;
    const QString now = vb::clock().currentDateTime().toString(QStringLiteral("HH:mm:ss"));
    if (!dailyRestartDue(schedule, now, restartflag))
        return;

    // Give the Office settings back first: the new process saves whatever it finds.
    ApplyOfficeBrowserFlags(QStringLiteral("Old"));
    const QString program = shell::programFolder() + QLatin1Char('/') + shell::exeName();
    // The successor waits for this process to end before it opens its window.
    const shell::StartResult started =
        shell::startProgram(program, monitor::restartArguments(QCoreApplication::arguments().mid(1),
                                                               QCoreApplication::applicationPid()));
    if (started.ok) {
        shell::endProgram(0);
        return;
    }
    // No successor: keep running rather than leave the display dark, and say why.
    ApplyOfficeBrowserFlags(QStringLiteral("On"));
    Label1->setCaption(QStringLiteral("Daily restart failed: ") + started.error);
}

} // namespace quorrel
