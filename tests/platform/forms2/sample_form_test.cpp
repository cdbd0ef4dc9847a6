/*
 * Puts the common controls together on one form and checks that they survive loading, unloading
 * and loss of a shared image list. Loading the form runs design(), which nests a progress bar in a
 * toolbar and the toolbar in a cool bar, and ties several controls to one image list. The tests
 * read that wiring back, then unload a form and let the virtual clock run what is due before
 * looking at what remains.
 */
#include <QImage>
#include <gtest/gtest.h>

#include "platform/forms/common_dialog.h"
#include "platform/forms/cool_bar.h"
#include "platform/forms/dir_list_box.h"
#include "platform/forms/drive_list_box.h"
#include "platform/forms/file_list_box.h"
#include "platform/forms/form.h"
#include "platform/forms/image_list.h"
#include "platform/forms/list_view.h"
#include "platform/forms/progress_bar.h"
#include "platform/forms/slider.h"
#include "platform/forms/status_bar.h"
#include "platform/forms/tab_strip.h"
#include "platform/forms/toolbar.h"
#include "platform/forms/tree_view.h"
#include "platform/vb/clock.h"

using namespace forms;

namespace {

// Every common control on one form, wired as the programs wire them.
class SampleForm : public Form {
public:
    Ctl<ImageList> ImageList1{this, "ImageList1"};
    Ctl<CoolBar> CoolBar1{this, "CoolBar1"};
    Ctl<Toolbar> Toolbar1{this, "Toolbar1"};
    Ctl<ProgressBar> ProgressBar1{this, "ProgressBar1"};
    ControlArray<TabStrip> TabStrip1{this, "TabStrip1"};
    ControlArray<TreeView> TreeView1{this, "TreeView1"};
    Ctl<ListView> ListView1{this, "ListView1"};
    Ctl<Slider> Slider1{this, "Slider1"};
    Ctl<StatusBar> StatusBar1{this, "StatusBar1"};
    Ctl<DriveListBox> Drive1{this, "Drive1"};
    Ctl<DirListBox> Dir1{this, "Dir1"};
    Ctl<FileListBox> File1{this, "File1"};
    Ctl<CommonDialog> CommonDialog1{this, "CommonDialog1"};
    // A plain member, so it keeps its value across Unload and counts how often design() has run on
    // this object.
    int loads = 0;

protected:
    void design() override
    {
        ++loads;
        Move(0, 0, 12000, 9000);
        QImage img(16, 16, QImage::Format_ARGB32);
        img.fill(Qt::darkGreen);
        ImageList1->Add("newtab", img);
        CoolBar1->Move(0, 0, 12000, 400);
        Toolbar1->Move(0, 0, 4000, 400);
        Toolbar1->setImageList(&*ImageList1);
        Toolbar1->Buttons().Add(0, "new", "New", tbrDefault, "newtab");
        // The placeholder reserves 1500 twips in the button row for the progress bar, which is
        // given the same width below.
        Toolbar1->Buttons().Add(0, "prog", "", tbrPlaceholder).setWidth(1500);
        ProgressBar1->setContainer(*Toolbar1);
        // Left is read once both buttons exist and the width is set, so the bar lands on the
        // placeholder, after the "new" button.
        ProgressBar1->Move(Toolbar1->Buttons("prog").Left(), 30, 1500, 240);
        // Making the toolbar the band's child also makes the cool bar its container, with no
        // setContainer call; the first test checks both directions.
        CoolBar1->Bands().Add(0, "toolbar", "", QVariant(), false, &*Toolbar1);
        // Element 0 of a control array has to be loaded before TabStrip1(0) can be used.
        TabStrip1.Load(0);
        TabStrip1(0).Move(0, 600, 6000, 3000);
        TabStrip1(0).setImageList(&*ImageList1);
        TabStrip1(0).Tabs().Add(0, "web1", "Web 1", "newtab");
        TreeView1.Load(0);
        TreeView1(0).Move(6000, 600, 3000, 3000);
        TreeView1(0).setImageList(&*ImageList1);
        TreeView1(0).Nodes().Add("", tvwLast, "f", "Favorites", "newtab");
        ListView1->Move(0, 3700, 9000, 3000);
        ListView1->ColumnHeaders().Add(0, "a", "Alias");
        ListView1->ListItems().Add(0, "1x", "x").setSubItems(1, "http://x/");
        Slider1->Move(9200, 600, 2500, 450);
        StatusBar1->Move(0, 8400, 12000, 300);
        // As the only panel, the spring fills the bar, which is why the test expects a width of
        // 12000.
        StatusBar1->Panels().Add(0, "s", "Ready").setAutoSize(sbrSpring);
        Drive1->Move(9200, 1200, 2500, 300);
        Dir1->Move(9200, 1600, 2500, 1500);
        File1->Move(9200, 3200, 2500, 1500);
    }
};

} // namespace

TEST(CommonControlsSample, EveryKindLoadsUnloadsAndLoadsAgain)
{
    // Declared before the form, so the form is destroyed first and the clock is still there while
    // it goes.
    vb::ScopedVirtualClock clock;
    SampleForm f;
    for (int round = 1; round <= 2; ++round) {
        f.Show();
        // In round 2 this holds only if Unload really dropped the loaded form and Show ran
        // design() exactly once more.
        EXPECT_EQ(f.loads, round);
        EXPECT_EQ(f.ProgressBar1->Container(), static_cast<ControlHost*>(&*f.Toolbar1));
        EXPECT_EQ(f.Toolbar1->Container(), static_cast<ControlHost*>(&*f.CoolBar1));
        EXPECT_EQ(f.CoolBar1->Bands("toolbar").Child(), f.Toolbar1.peek());
        EXPECT_EQ(f.TabStrip1(0).SelectedItem()->Key(), "web1");
        EXPECT_EQ(f.TreeView1(0).Nodes("f").Text(), "Favorites");
        EXPECT_EQ(f.ListView1->ListItems("1x").SubItems(1), "http://x/");
        EXPECT_EQ(f.StatusBar1->Panels("s").Width(), 12000);
        EXPECT_EQ(f.TabStrip1(0).imageList(), f.ImageList1.peek());
        EXPECT_TRUE(f.TabStrip1(0).widget()->isVisible());
        ASSERT_TRUE(Unload(f));
        // Runs the work that is due at the current virtual time; the controls are checked to be
        // gone only after it.
        clock->processDue();
        // peek() looks at the control without loading the form, whereas using it through * or ->
        // would bring the form back.
        EXPECT_EQ(f.ImageList1.peek(), nullptr);
    }
}

TEST(CommonControlsSample, ABoundListOnAnotherFormMayGoFirst)
{
    vb::ScopedVirtualClock clock;
    SampleForm first, second;
    first.Show();
    second.Show();
    // Replaces the binding to the form's own list that design() made, so these three controls now
    // depend on a list owned by the other form.
    second.TabStrip1(0).setImageList(&*first.ImageList1);
    second.TreeView1(0).setImageList(&*first.ImageList1);
    second.Toolbar1->setImageList(&*first.ImageList1);
    ASSERT_TRUE(Unload(first));
    clock->processDue();
    // The bound list is gone: the controls draw without pictures instead of failing.
    EXPECT_EQ(second.TabStrip1(0).imageList(), nullptr);
    // The picture key no longer has a list to be looked up in, yet adding a tab, a node and a
    // button with it must still succeed.
    second.TabStrip1(0).Tabs().Add(0, "web2", "Web 2", "newtab");
    second.TreeView1(0).Nodes().Add("f", tvwChild, "g", "Child", "newtab");
    second.Toolbar1->Buttons().Add(0, "more", "More", tbrDefault, "newtab");
    second.Toolbar1->refreshButtons();
    // "new" and "prog" from design() plus "more" make three.
    EXPECT_EQ(second.Toolbar1->Buttons().Count(), 3);
    Unload(second);
    clock->processDue();
}
