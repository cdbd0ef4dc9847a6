/*
 * Keeps what the program asked for (icon, tip, shown flag) apart from the real QSystemTrayIcon.
 * The setters store their value and then call sync(), which creates, updates or hides the real
 * icon to match. Clicks travel the other way, from Qt's activated signal through deliver() to
 * onClick.
 */
#include "platform/shell/tray.h"

#include <QSystemTrayIcon>
#include <utility>

#include "platform/vb/error.h"

namespace shell {

TrayIcon::TrayIcon(QObject* parent) : QObject(parent) {}

TrayIcon::~TrayIcon()
{
    if (tray_)
        tray_->hide();
}

namespace {

std::function<bool()>& availabilitySource()
{
    static std::function<bool()> source;
    return source;
}

} // namespace

bool TrayIcon::available()
{
    const auto& source = availabilitySource();
    return source ? source() : QSystemTrayIcon::isSystemTrayAvailable();
}

std::function<bool()> TrayIcon::setAvailabilitySource(std::function<bool()> source)
{
    return std::exchange(availabilitySource(), std::move(source));
}

void TrayIcon::setIcon(const QIcon& icon)
{
    icon_ = icon;
    sync();
}

void TrayIcon::setToolTip(const QString& tip)
{
    const qsizetype nul = tip.indexOf(QChar(0));
    // The cut at the NUL comes before the length limit: "Mail", a NUL and padding give "Mail", and
    // 70 plain characters give 63.
    tip_ = (nul < 0 ? tip : tip.left(nul)).left(kMaxTipLength);
    sync();
}

void TrayIcon::show()
{
    shown_ = true;
    sync();
}

void TrayIcon::hide()
{
    shown_ = false;
    sync();
}

bool TrayIcon::isDisplayed() const
{
    return tray_ && tray_->isVisible();
}

void TrayIcon::deliver(TrayClick click)
{
    if (!onClick)
        return;
    // The real icon calls this from a Qt signal, and Qt does not support exceptions that leave a
    // slot.
    try {
        onClick(click);
    } catch (...) {
        vb::recordSwallowedException(std::current_exception());
        // A handler's failure stays with the handler; the tray keeps working.
    }
}

// Makes the real icon match the kept state. The real icon exists only while it is shown, has an
// icon (Qt refuses to show an empty one) and a notification area is there.
void TrayIcon::sync()
{
    // Qt is asked directly here, so a source set with setAvailabilitySource() changes only what
    // available() says.
    const bool want = shown_ && !icon_.isNull() && QSystemTrayIcon::isSystemTrayAvailable();
    if (!want) {
        // shown_ is left alone, so a null icon hides the real one and a later valid icon brings it
        // back.
        if (tray_)
            tray_->hide();
        return;
    }
    // Connected once, at creation; connecting on every sync() would deliver one click several
    // times.
    if (!tray_) {
        tray_ = std::make_unique<QSystemTrayIcon>();
        connect(tray_.get(), &QSystemTrayIcon::activated, this,
                [this](QSystemTrayIcon::ActivationReason reason) {
                    switch (reason) {
                    case QSystemTrayIcon::Trigger:
                        deliver(TrayClick::LeftUp);
                        break;
                    case QSystemTrayIcon::DoubleClick:
                        deliver(TrayClick::LeftDouble);
                        break;
                    case QSystemTrayIcon::Context:
                        deliver(TrayClick::RightUp);
                        break;
                    case QSystemTrayIcon::MiddleClick:
                        deliver(TrayClick::MiddleUp);
                        break;
                    default:
                        break;
                    }
                });
    }
    tray_->setIcon(icon_);
    tray_->setToolTip(tip_);
    tray_->show();
}

} // namespace shell
