#pragma once

#include <QIcon>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QSystemTrayIcon;

namespace shell {

// What the user did to the tray icon. The values are the mouse-message numbers that the programs
// receive in place of a mouse position (514 = left button released restores the window).
enum class TrayClick {
    LeftUp = 514,
    LeftDouble = 515,
    RightUp = 517,
    MiddleUp = 520,
};

// A notification-area icon with a tip text. Clicks come back through onClick. Where the desktop
// has no notification area the icon keeps its state (shown, tip, icon) and available() says
// false, so the program can carry on as if it were there.
class TrayIcon : public QObject {
    Q_OBJECT
public:
    explicit TrayIcon(QObject* parent = nullptr);
    ~TrayIcon() override;

    // Whether the desktop has a notification area now.
    static bool available();
    // Where available() looks (the desktop by default; an empty source puts that back).
    // Returns the previous source.
    static std::function<bool()> setAvailabilitySource(std::function<bool()> source);

    void setIcon(const QIcon& icon);
    QIcon icon() const { return icon_; }
    // The tip is kept as the notification area keeps it: a text of at most 63 characters that
    // ends at the first NUL, so a tip written into the fixed 64-character record (text, NUL,
    // padding) shows only the text.
    void setToolTip(const QString& tip);
    QString toolTip() const { return tip_; }
    static constexpr int kMaxTipLength = 63;

    // Shell_NotifyIcon add and delete. show() with a null icon still counts as shown; the real
    // icon appears once an icon is set.
    void show();
    void hide();
    bool isShown() const { return shown_; }
    // True when the icon is really in a notification area.
    bool isDisplayed() const;

    std::function<void(TrayClick)> onClick;

    // Hands a click to onClick as if the user had made it (the real icon calls it too).
    void deliver(TrayClick click);

private:
    void sync();

    QIcon icon_;
    QString tip_;
    bool shown_ = false;
    std::unique_ptr<QSystemTrayIcon> tray_;
};

// A notification area present (or absent) for the life of the object, whatever the desktop has.
class ScopedTrayAvailability {
public:
    explicit ScopedTrayAvailability(bool present)
        : previous_(TrayIcon::setAvailabilitySource([present] { return present; }))
    {
    }
    ~ScopedTrayAvailability() { TrayIcon::setAvailabilitySource(std::move(previous_)); }
    ScopedTrayAvailability(const ScopedTrayAvailability&) = delete;
    ScopedTrayAvailability& operator=(const ScopedTrayAvailability&) = delete;

private:
    std::function<bool()> previous_;
};

} // namespace shell
