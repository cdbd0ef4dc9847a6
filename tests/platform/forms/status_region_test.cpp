// A status region: a named, read-only place over a row the form shows through other controls,
// which assistive technology finds by name and reads the row's text from, while the row looks
// and takes the pointer as before.
#include <QAccessible>
#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/status_region.h"
#include "platform/vb/clock.h"

using namespace forms;

namespace {

struct StatusRowForm : Form {
    Ctl<Label> Label1{this, "Label1"};
    Ctl<StatusRegion> StatusArea{this, "StatusArea"};
    int clicks = 0;
    void design() override
    {
        Move(0, 0, 6000, 4000);
        Label1->Move(60, 3000, 4000, 255);
        Label1->setCaption(QStringLiteral("Quorrel Stopped"));
        Label1->Click.connect([this] { ++clicks; });
        StatusArea->Move(0, 2950, 6000, 400);
        StatusArea->setTextSource([this] { return Label1->Caption(); });
    }
};

TEST(StatusRegion, NamedByItsNameAndReadsTheRowsTextAfresh)
{
    QAccessible::setActive(true);
    vb::ScopedVirtualClock clock;
    StatusRowForm f;
    f.Show();
    QAccessibleInterface* region = QAccessible::queryAccessibleInterface(f.StatusArea->widget());
    ASSERT_NE(region, nullptr);
    EXPECT_EQ(region->role(), QAccessible::StatusBar);
    EXPECT_EQ(region->text(QAccessible::Name), QStringLiteral("StatusArea"));
    EXPECT_EQ(region->text(QAccessible::Description), QStringLiteral("Quorrel Stopped"));
    f.Label1->setCaption(QStringLiteral("Page A  --  2 of 3"));
    EXPECT_EQ(region->text(QAccessible::Description), QStringLiteral("Page A  --  2 of 3"))
        << "the text follows the row at once";
    EXPECT_EQ(f.StatusArea->Text(), QStringLiteral("Page A  --  2 of 3"));
    // Its place on the screen is the row's.
    const QRect r = region->rect();
    EXPECT_EQ(r.size(), QSize(400, 27));
    EXPECT_FALSE(region->state().focusable);
}

TEST(StatusRegion, DrawsNothingAndLetsThePointerThroughToTheRow)
{
    vb::ScopedVirtualClock clock;
    StatusRowForm f;
    f.Show();
    QWidget* region = f.StatusArea->widget();
    ASSERT_NE(region, nullptr);
    EXPECT_TRUE(region->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_FALSE(region->autoFillBackground());
    // Below the row's label, which keeps its click.
    QWidget* parent = region->parentWidget();
    const QList<QWidget*> order = parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    EXPECT_LT(order.indexOf(region), order.indexOf(f.Label1->widget()));
    const QPoint inLabel = f.Label1->widget()->geometry().center();
    EXPECT_EQ(parent->childAt(inLabel), f.Label1->widget());
    // Without a source the region reads empty.
    StatusRegion& area = *f.StatusArea;
    area.setTextSource(nullptr);
    EXPECT_TRUE(area.Text().isEmpty());
}

} // namespace
