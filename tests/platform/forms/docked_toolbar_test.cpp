// A toolbar docked at an edge of its form: at the left or right a column of buttons as wide as
// one button, at the top or bottom a row as wide as the form; both follow the form's size.
#include <QAccessible>
#include <QApplication>
#include <QToolButton>
#include <gtest/gtest.h>

#include "platform/forms/docking.h"
#include "platform/forms/form.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/toolbar.h"
#include "platform/vb/clock.h"

using namespace forms;

namespace {

struct BarForm : Form {
    Ctl<Toolbar> Bar{this, "Bar"};
    void design() override
    {
        Move(0, 0, 9000, 6000);
        Bar->Move(0, 0, 9000, 390);
        for (const char* key : {"one", "two", "three", "four"})
            Bar->Buttons().Add(0, QString::fromLatin1(key), QString());
        Bar->Buttons().Add(3, QStringLiteral("gap"), QString(), tbrSeparator);
    }
};

TEST(DockedToolbar, AtTheRightItIsAColumnAsWideAsOneButtonAndAsTallAsTheForm)
{
    vb::ScopedVirtualClock clock;
    BarForm f;
    f.Show();
    f.Bar->setAlign(4);
    const double width = f.Bar->Width();
    EXPECT_GT(width, f.Bar->ButtonWidth());
    EXPECT_LT(width, f.Bar->ButtonWidth() + 100);
    EXPECT_EQ(f.Bar->Left() + width, f.ScaleWidth());
    EXPECT_EQ(f.Bar->Top(), 0);
    EXPECT_EQ(f.Bar->Height(), f.ScaleHeight());
    // One button under the other, the separator a gap between them.
    const auto& b = f.Bar->Buttons();
    EXPECT_EQ(b.Item(1).Left(), b.Item(2).Left());
    EXPECT_EQ(b.Item(2).Top(), b.Item(1).Top() + b.Item(1).Height());
    EXPECT_GT(b.Item(4).Top(), b.Item(2).Top() + b.Item(2).Height());
    EXPECT_EQ(b.Item(5).Left(), b.Item(1).Left());

    // The form grows: the column stays at its edge, as wide as before.
    f.Move(0, 0, 12000, 8000);
    QApplication::processEvents();
    EXPECT_EQ(f.Bar->Width(), width);
    EXPECT_EQ(f.Bar->Left() + width, f.ScaleWidth());
    EXPECT_EQ(f.Bar->Height(), f.ScaleHeight());
}

// A button shows a picture alone more often than a caption: assistive technology (a screen
// reader, the outside tests) names it by its caption, else its tooltip, else its key.
TEST(DockedToolbar, AButtonIsNamedByItsCaptionElseItsTooltipElseItsKey)
{
    QAccessible::setActive(true);
    vb::ScopedVirtualClock clock;
    BarForm f;
    f.Show();
    f.Bar->Buttons(QStringLiteral("two")).setToolTipText(QStringLiteral("Stop Cycling"));
    f.Bar->Buttons(QStringLiteral("three")).setCaption(QStringLiteral("Next"));
    f.Bar->Buttons(QStringLiteral("three")).setToolTipText(QStringLiteral("Next Page"));
    const QList<QToolButton*> buttons = f.Bar->widget()->findChildren<QToolButton*>();
    const auto name = [&](const QString& text) -> QString {
        for (QToolButton* button : buttons) {
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(button);
            if (iface && iface->text(QAccessible::Name) == text)
                return text;
        }
        return {};
    };
    EXPECT_EQ(name(QStringLiteral("one")), QStringLiteral("one")) << "no caption, no tip: its key";
    EXPECT_EQ(name(QStringLiteral("Stop Cycling")), QStringLiteral("Stop Cycling"));
    EXPECT_EQ(name(QStringLiteral("Next")), QStringLiteral("Next")) << "a caption comes first";
    EXPECT_TRUE(name(QStringLiteral("two")).isEmpty()) << "a tip names it instead of its key";
    f.Bar->Buttons(QStringLiteral("two")).setToolTipText(QString());
    EXPECT_EQ(name(QStringLiteral("two")), QStringLiteral("two")) << "without its tip: its key";
}

TEST(DockedToolbar, EachEdgeTakesItsPlace)
{
    const struct {
        int align;
        bool column;
    } cases[] = {{1, false}, {2, false}, {3, true}, {4, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.align);
        vb::ScopedVirtualClock clock;
        BarForm f;
        f.Show();
        f.Bar->setAlign(c.align);
        EXPECT_EQ(f.Bar->Align(), c.align);
        const double w = f.Bar->Width(), h = f.Bar->Height();
        if (c.column) {
            EXPECT_EQ(h, f.ScaleHeight());
            EXPECT_LT(w, f.ScaleWidth() / 4);
            EXPECT_EQ(f.Bar->Left(), c.align == 3 ? 0 : f.ScaleWidth() - w);
        } else {
            EXPECT_EQ(w, f.ScaleWidth());
            EXPECT_EQ(h, 390);
            EXPECT_EQ(f.Bar->Top(), c.align == 1 ? 0 : f.ScaleHeight() - h);
        }
    }
}

struct BandsForm : BarForm {
    Ctl<PictureBox> Above{this, "Above"};
    Ctl<PictureBox> Below{this, "Below"};
    void design() override
    {
        BarForm::design();
        Above->Move(0, 0, 9000, 800);
        Below->Move(0, 5000, 9000, 500);
    }
};

// A column at a side stands between the bars docked at the top and at the bottom, whichever
// was docked first; a bar that is hidden or parked beside the form takes no room.
TEST(DockedToolbar, AColumnStandsBetweenTheBarsAcrossTheTopAndTheBottom)
{
    const struct {
        const char* name;
        bool barFirst;  // the column is docked before the bars across
        bool hideAbove; // the top bar is hidden
        bool parkAbove; // the top bar is moved past the form's right edge
    } cases[] = {{"column last", false, false, false},
                 {"column first", true, false, false},
                 {"top bar hidden", false, true, false},
                 {"top bar parked", false, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const int side : {3, 4}) {
            SCOPED_TRACE(side);
            vb::ScopedVirtualClock clock;
            BandsForm f;
            f.Show();
            if (c.barFirst)
                f.Bar->setAlign(side);
            f.Above->setAlign(1);
            f.Below->setAlign(2);
            if (c.hideAbove)
                f.Above->setVisible(false);
            if (c.parkAbove) {
                f.Above->setLeft(f.ScaleWidth() + 1000);
                dockToEdge(*f.Above, 1, true);
            }
            if (!c.barFirst)
                f.Bar->setAlign(side);
            redockSideControls(f);
            const double top = c.hideAbove || c.parkAbove ? 0 : 800;
            EXPECT_EQ(f.Bar->Top(), top);
            EXPECT_EQ(f.Bar->Top() + f.Bar->Height(), f.ScaleHeight() - 500);
            EXPECT_EQ(f.Bar->Left(), side == 3 ? 0 : f.ScaleWidth() - f.Bar->Width());
            // The bars across keep the whole width.
            EXPECT_EQ(f.Below->Width(), f.ScaleWidth());

            // The form grows: the column still stands between them (a docked picture box
            // comes back from where it was parked).
            if (c.parkAbove)
                continue;
            f.Move(0, 0, 12000, 8000);
            QApplication::processEvents();
            EXPECT_EQ(f.Bar->Top(), top);
            EXPECT_EQ(f.Bar->Top() + f.Bar->Height(), f.ScaleHeight() - 500);
        }
    }
}

} // namespace
