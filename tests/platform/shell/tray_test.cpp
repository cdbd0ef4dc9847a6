/*
 * Checks the notification area icon through its public state, without needing a desktop that shows
 * one. Icon, tip and the wish to be shown are kept in the object, and whether it is really
 * displayed is asked separately. Clicks are fed in by calling deliver, which passes them to the
 * onClick handler.
 */
#include "platform/shell/tray.h"

#include <QPixmap>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

#include "tests/support/qstring_print.h"

namespace {

using shell::TrayClick;

TEST(TrayIcon, ClickNumbersAreTheMouseMessages)
{
    // The values are fixed, so reordering or renumbering the enumerators fails here.
    EXPECT_EQ(int(TrayClick::LeftUp), 514);
    EXPECT_EQ(int(TrayClick::LeftDouble), 515);
    EXPECT_EQ(int(TrayClick::RightUp), 517);
}

TEST(TrayIcon, KeepsItsStateAndDeliversClicks)
{
    shell::TrayIcon tray;
    std::vector<TrayClick> got;
    tray.onClick = [&](TrayClick c) { got.push_back(c); };

    QPixmap pm(16, 16);
    pm.fill(Qt::blue);
    tray.setIcon(QIcon(pm));
    tray.setToolTip("Tavrin - Example Domain");
    tray.show();
    EXPECT_TRUE(tray.isShown());
    EXPECT_EQ(tray.toolTip(), "Tavrin - Example Domain");
    EXPECT_FALSE(tray.icon().isNull());
    // Where there is no notification area the icon is only kept, never displayed.
    if (!shell::TrayIcon::available()) {
        EXPECT_FALSE(tray.isDisplayed());
    }

    // The handler runs inside deliver, so the clicks can be compared at once, without an event
    // loop.
    tray.deliver(TrayClick::LeftUp);
    tray.deliver(TrayClick::RightUp);
    EXPECT_EQ(got, (std::vector<TrayClick>{TrayClick::LeftUp, TrayClick::RightUp}));

    tray.hide();
    EXPECT_FALSE(tray.isShown());
    EXPECT_FALSE(tray.isDisplayed());
}

TEST(TrayIcon, TipEndsAtTheNulAndFitsTheRecord)
{
    shell::TrayIcon tray;
    // "Tavrin - " + caption + NUL, padded with blanks to 64 characters.
    QString record = QStringLiteral("Tavrin - Example Domain") + QChar(0);
    // 23 characters of text and the NUL make 24, and 40 blanks fill up the rest. The tip must stop
    // at the NUL and not show the blanks.
    record = record.leftJustified(64, ' ');
    tray.setToolTip(record);
    EXPECT_EQ(tray.toolTip(), "Tavrin - Example Domain");

    // A long caption cut to 64 characters leaves no NUL: the tip shows its first 63.
    const QString longTip = QStringLiteral("Tavrin - ") + QString(80, 'w');
    tray.setToolTip(longTip.left(64));
    EXPECT_EQ(tray.toolTip(), longTip.left(63));
    tray.setToolTip(QString());
    EXPECT_EQ(tray.toolTip(), "");
}

TEST(TrayIcon, AFailingHandlerDoesNotEscapeAndNoHandlerIsFine)
{
    shell::TrayIcon tray;
    tray.deliver(TrayClick::LeftUp); // nobody listening
    // The exception has to be caught inside deliver.
    tray.onClick = [](TrayClick) { throw std::runtime_error("handler failed"); };
    EXPECT_NO_THROW(tray.deliver(TrayClick::LeftDouble));
}

} // namespace
