// The sample form: every kind of control this layer has, the common controls included, shown on
// a real X server and saved as a screenshot under the build's screenshots/ folder.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/forms/check_box.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/common_dialog.h"
#include "platform/forms/control_array.h"
#include "platform/forms/cool_bar.h"
#include "platform/forms/dir_list_box.h"
#include "platform/forms/drive_list_box.h"
#include "platform/forms/file_list_box.h"
#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/forms/image.h"
#include "platform/forms/image_list.h"
#include "platform/forms/label.h"
#include "platform/forms/list_box.h"
#include "platform/forms/list_view.h"
#include "platform/forms/menu.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/progress_bar.h"
#include "platform/forms/shapes.h"
#include "platform/forms/slider.h"
#include "platform/forms/status_bar.h"
#include "platform/forms/tab_strip.h"
#include "platform/forms/text_box.h"
#include "platform/forms/timer.h"
#include "platform/forms/toolbar.h"
#include "platform/forms/tree_view.h"
#include "platform/forms/user_control.h"
#include "platform/vb/clock.h"

using namespace forms;

namespace {

// A user control drawn entirely in its own Paint handler: a dark box with a green bar across it
// whose length follows percent.
class Gauge : public UserControl {
public:
    explicit Gauge(ControlHost& host) : UserControl(host)
    {
        // The handler captures this and reads percent on each paint. Since percent is a plain
        // field, assigning to it does not request a repaint; the new value shows at the next one.
        Paint.connect([this] {
            setScaleMode(vbPixels);
            Line(0, 0, ScaleWidth() - 1, ScaleHeight() - 1, RGB(40, 40, 40), LineBox::BF);
            // The bar starts two pixels in, and at 100 percent its right edge is ScaleWidth() - 3,
            // which leaves two dark pixels on that side too. With a width of 200 and percent at
            // 65, the right edge is 197 * 65 / 100, about 128.
            Line(2, 2, (ScaleWidth() - 3) * percent / 100, ScaleHeight() - 3, RGB(0, 170, 0),
                 LineBox::BF);
        });
    }
    int percent = 65;

private:
    static win::ColorValue RGB(int r, int g, int b) { return win::RGB(r, g, b); }
};

// A 16x16 picture for the image list: a filled shape in one colour on a transparent ground.
QImage icon(QColor colour, bool round)
{
    QImage img(16, 16, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it must be filled before painting. The ARGB format
    // keeps the alpha that makes the ground transparent.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // A factor of 150 divides the brightness by 1.5, so white (255) gets a grey outline of about
    // 170 and stays visible on a white background.
    p.setPen(colour.darker(150));
    p.setBrush(colour);
    // The half-pixel offsets centre the one-pixel pen on whole pixels. The circle runs from 1.5 to
    // 14.5, so its outline covers 1 to 15 and stays inside the 16-pixel image.
    if (round)
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    else
        p.drawRect(QRectF(2.5, 1.5, 11, 13));
    return img;
}

// The form under test. Its controls are members bound to the form by name, and design() gives them
// their places and contents. The test reaches them through the same members.
class frmSample : public Form {
public:
    // The folder the drive, folder and file lists show (set before the form loads).
    QString folder;

    Ctl<Menu> mnuFile{this, "mnuFile"};
    Ctl<Menu> mnuExit{this, "mnuExit"};
    Ctl<Menu> mnuView{this, "mnuView"};
    Ctl<PictureBox> Picture1{this, "Picture1"};
    Ctl<Label> Label1{this, "Label1"};
    ControlArray<CommandButton> Command1{this, "Command1"};
    Ctl<TextBox> Text1{this, "Text1"};
    Ctl<TextBox> Text2{this, "Text2"};
    Ctl<ComboBox> Combo1{this, "Combo1"};
    Ctl<ListBox> List1{this, "List1"};
    Ctl<CheckBox> Check1{this, "Check1"};
    Ctl<Frame> Frame1{this, "Frame1"};
    ControlArray<OptionButton> Option1{this, "Option1"};
    Ctl<forms::Image> Image1{this, "Image1"};
    Ctl<forms::Line> Line1{this, "Line1"};
    Ctl<Shape> Shape1{this, "Shape1"};
    Ctl<Timer> Timer1{this, "Timer1"};
    Ctl<Gauge> Gauge1{this, "Gauge1"};
    // The common controls.
    Ctl<ImageList> ImageList1{this, "ImageList1"};
    Ctl<CoolBar> CoolBar1{this, "CoolBar1"};
    Ctl<Toolbar> Toolbar1{this, "Toolbar1"};
    Ctl<ComboBox> cboAddress{this, "cboAddress"};
    Ctl<TabStrip> TabStrip1{this, "TabStrip1"};
    Ctl<Label> lblTab{this, "lblTab"};
    Ctl<TreeView> TreeView1{this, "TreeView1"};
    Ctl<ListView> ListView1{this, "ListView1"};
    Ctl<ProgressBar> ProgressBar1{this, "ProgressBar1"};
    Ctl<Slider> Slider1{this, "Slider1"};
    Ctl<DriveListBox> Drive1{this, "Drive1"};
    Ctl<DirListBox> Dir1{this, "Dir1"};
    Ctl<FileListBox> File1{this, "File1"};
    Ctl<StatusBar> StatusBar1{this, "StatusBar1"};
    Ctl<CommonDialog> CommonDialog1{this, "CommonDialog1"};

protected:
    // The order matters: designBars() runs first because the layout is measured from the cool
    // bar's height, and the resulting top is handed to designViews(), so all the rows below shift
    // together.
    void design() override
    {
        setCaption("Sample form");
        Move(0, 0, 14400, 7200);
        mnuFile->setCaption("&File");
        mnuFile->setParentMenu(nullptr);
        mnuExit->setCaption("E&xit");
        // The parent decides the level: Exit goes under File, while a null parent puts File and
        // View on the menu bar.
        mnuExit->setParentMenu(&*mnuFile);
        mnuView->setCaption("&View");
        mnuView->setParentMenu(nullptr);

        designBars();
        // The basic kinds sit below the bars, the lists and views to their right and below.
        const double top = CoolBar1->Height() + 120;

        Picture1->Move(120, top, 3000, 1800);
        Picture1->setBackColor(vbWhite);
        // These shapes are drawn once here, not from a Paint handler, so AutoRedraw is switched on
        // before the first drawing call to keep them.
        Picture1->setAutoRedraw(true);
        Picture1->setScaleMode(vbPixels);
        // The scale mode is pixels by now, so the filled red square spans 10 to 60 in both
        // directions. The test samples the pixel at (30, 30), so moving or recolouring this square
        // breaks that check.
        Picture1->Line(10, 10, 60, 60, vbRed, LineBox::BF);
        Picture1->Line(70, 10, 120, 60, vbBlue, LineBox::B);
        Picture1->Circle(160, 35, 25, win::RGB(0, 128, 0));
        Picture1->setCurrentX(10);
        Picture1->setCurrentY(75);
        Picture1->Print("Drawn text");

        Label1->Move(3300, top, 2800, 300);
        Label1->setCaption("&Label with a border");
        Label1->setBorderStyle(1);

        // Elements of a control array are created by Load, so each index must be loaded before it
        // is used.
        Command1.Load(0);
        Command1(0).Move(3300, top + 420, 1400, 420);
        Command1(0).setCaption("&Standard");
        Command1.Load(1);
        Command1(1).Move(4800, top + 420, 1400, 420);
        Command1(1).setStyle(vbButtonGraphical);
        Command1(1).setBackColor(win::RGB(255, 220, 120));
        Command1(1).setCaption("Graphical");
        Command1(1).setVisible(true);

        Text1->Move(3300, top + 960, 2900, 315);
        Text1->setText("Single line");
        Text2->setMultiLine(true);
        Text2->Move(3300, top + 1380, 2900, 700);
        Text2->setText("Multi\r\nline");

        Combo1->Move(120, top + 1920, 3000, 315);
        for (const char* s : {"One", "Two", "Three"})
            Combo1->AddItem(s);
        // List indexes count from zero, so this picks "Two".
        Combo1->setListIndex(1);
        List1->Move(120, top + 2340, 3000, 1200);
        for (const char* s : {"Alpha", "Beta", "Gamma", "Delta"})
            List1->AddItem(s);
        List1->setListIndex(2);

        Check1->Move(3300, top + 2180, 2900, 300);
        Check1->setCaption("Check box");
        Check1->setValue(vbChecked);

        Frame1->Move(6400, top, 3000, 1700);
        Frame1->setCaption("Frame");
        for (int i = 0; i < 2; ++i) {
            Option1.Load(i);
            // The frame becomes the container before Move, so the positions are meant relative to
            // the frame. It also keeps the option buttons out of the test's overlap check, which
            // covers only controls placed directly on the form.
            Option1(i).setContainer(*Frame1);
            // The buttons land at 360 and 780. Each is 300 high, which leaves a gap of 120, and
            // the last ends at 1080, inside the frame's 1700.
            Option1(i).Move(150, 360 + i * 420, 2600, 300);
            Option1(i).setCaption(QString("Option %1").arg(i + 1));
            Option1(i).setVisible(true);
        }
        Option1(1).setValue(true);

        QImage pic(32, 32, QImage::Format_RGB32);
        pic.fill(QColor(0, 120, 215));
        Image1->Move(6400, top + 1880, 900, 900);
        Image1->setStretch(true);
        Image1->setPicture(pic);

        Shape1->Move(7500, top + 1880, 1200, 900);
        Shape1->setShape(2);
        Shape1->setFillStyle(0);
        Shape1->setFillColor(win::RGB(255, 160, 0));

        Line1->setX1(3300);
        // The line runs midway between the check box, which ends at top + 2480, and the gauge,
        // which starts at top + 2880.
        Line1->setY1(top + 2680);
        Line1->setX2(6200);
        Line1->setY2(top + 2680);
        Line1->setBorderWidth(2);

        Gauge1->Move(3300, top + 2880, 2900, 300);
        Timer1->setInterval(75);

        designViews(top);
    }

private:
    // The image list, and the cool bar with the toolbar and an address box in its bands.
    void designBars()
    {
        // The keys given here are what the toolbar, tab strip, tree and list view use later to
        // name their pictures, so a renamed key must change there too.
        ImageList1->Add("new", icon(Qt::white, false));
        ImageList1->Add("open", icon(QColor(240, 200, 60), false));
        ImageList1->Add("save", icon(QColor(40, 90, 200), false));
        ImageList1->Add("folder", icon(QColor(230, 180, 40), true));
        ImageList1->Add("page", icon(QColor(90, 160, 90), true));

        Toolbar1->setImageList(&*ImageList1);
        Toolbar1->setStyle(tbrFlat);
        Toolbar1->setTextAlignment(tbrTextAlignRight);
        Toolbar1->Buttons().Add(0, "new", "New", tbrDefault, "new");
        // The returned reference is used straight away to attach the drop-down entry, before
        // further buttons are added.
        ToolbarButton& open = Toolbar1->Buttons().Add(0, "open", "Open", tbrDropdown, "open");
        open.ButtonMenus().Add(0, "recent", "Recent");
        Toolbar1->Buttons().Add(0, "save", "Save", tbrDefault, "save").setEnabled(false);
        Toolbar1->Buttons().Add(0, "sep", "", tbrSeparator);
        Toolbar1->Buttons().Add(0, "bold", "Bold", tbrCheck).setValue(tbrPressed);

        cboAddress->AddItem("http://example.com/");
        cboAddress->setListIndex(0);

        CoolBar1->Move(0, 0, 14400, 480);
        // The bands take the toolbar and the address box as their children, which is why neither
        // gets a Move of its own.
        CoolBar1->Bands().Add(0, "tools", "", QVariant(), false, &*Toolbar1).setMinWidth(4800);
        CoolBar1->Bands().Add(0, "address", "Address", QVariant(), false, &*cboAddress);
    }

    // The tab strip, tree and list views, the progress bar and slider, the drive, folder and
    // file lists, and the status bar along the bottom.
    void designViews(double top)
    {
        TabStrip1->Move(9600, top, 4560, 1700);
        TabStrip1->setImageList(&*ImageList1);
        TabStrip1->Tabs().Add(0, "general", "General", "page");
        TabStrip1->Tabs().Add(0, "view", "View");
        TabStrip1->Tabs().Add(0, "advanced", "Advanced");
        // The label is placed from the strip's client area, so it follows the strip if that moves.
        // It still belongs to the form, hence its exemption in the overlap check.
        lblTab->Move(TabStrip1->ClientLeft() + 120, TabStrip1->ClientTop() + 120, 3000, 300);
        lblTab->setCaption("Inside the tab strip");

        TreeView1->Move(9600, top + 1880, 4560, 1700);
        TreeView1->setImageList(&*ImageList1);
        // A child names its parent by key, so parents must be added first: "root" before "tools",
        // and "tools" before "search".
        TreeView1->Nodes().Add("", tvwLast, "root", "Favorites", "folder");
        TreeView1->Nodes().Add("root", tvwChild, "news", "News", "page");
        TreeView1->Nodes().Add("root", tvwChild, "tools", "Tools", "folder");
        TreeView1->Nodes().Add("tools", tvwChild, "search", "Search", "page");
        TreeView1->Nodes("root").setExpanded(true);
        TreeView1->Nodes("tools").setExpanded(true);
        TreeView1->Nodes("news").setSelected(true);

        // The tallest column above is the tree view, ending at top + 1880 + 1700 = top + 3580, so
        // this row starts 120 below it.
        const double below = top + 3700;
        ListView1->Move(120, below, 6000, 1900);
        ListView1->setSmallIcons(&*ImageList1);
        ListView1->setFullRowSelect(true);
        ListView1->setGridLines(true);
        ListView1->ColumnHeaders().Add(0, "name", "Name", 2200);
        ListView1->ColumnHeaders().Add(0, "address", "Address", 2600);
        ListView1->ColumnHeaders().Add(0, "visits", "Visits", 1000, lvwColumnRight);
        const char* rows[][3] = {{"Example", "http://example.com/", "12"},
                                 {"News", "http://news.example/", "5"},
                                 {"Search", "http://search.example/", "31"}};
        for (const auto& r : rows) {
            ListItem& item = ListView1->ListItems().Add(0, "", r[0], QVariant(), "page");
            // The item's own text fills the first column, so sub-item 1 is the address and
            // sub-item 2 the visits.
            item.setSubItems(1, r[1]);
            item.setSubItems(2, r[2]);
        }
        ListView1->ListItems(2).setSelected(true);

        Drive1->Move(6300, below, 2600, 315);
        Dir1->Move(6300, below + 420, 2600, 1480);
        File1->Move(9100, below, 2400, 1900);
        // With no folder set, both lists keep their own starting paths.
        if (!folder.isEmpty()) {
            Dir1->setPath(folder);
            File1->setPath(folder);
        }

        ProgressBar1->Move(11700, below, 2460, 300);
        ProgressBar1->setValue(60);
        Slider1->Move(11700, below + 480, 2460, 600);
        Slider1->setValue(4);

        // Placing the bar 360 above the scale height, with a height of 360, makes it end exactly
        // at the bottom of the form's inner area.
        StatusBar1->Move(0, ScaleHeight() - 360, ScaleWidth(), 360);
        // The spring panel takes the width left over by the other three, which size to their
        // contents.
        StatusBar1->Panels().Add(0, "msg", "Ready").setAutoSize(sbrSpring);
        StatusBar1->Panels().Add(0, "caps", "", sbrCaps).setAutoSize(sbrContents);
        StatusBar1->Panels().Add(0, "date", "", sbrDate).setAutoSize(sbrContents);
        StatusBar1->Panels().Add(0, "time", "", sbrTime).setAutoSize(sbrContents);

        CommonDialog1->Filter = "Text files (*.txt)|*.txt";
    }
};

} // namespace

TEST(SampleForm, ShowsEveryControlKindAndSavesAScreenshot)
{
    // The virtual clock is created before the form so that the time panel shows a fixed time,
    // which the check near the end relies on.
    vb::ScopedVirtualClock clock;
    // Qt replaces the X's with random characters and deletes the folder on destruction. Being
    // declared before the form, it outlives it.
    QTemporaryDir folder(QDir::tempPath() + "/Sample-XXXXXX");
    ASSERT_TRUE(folder.isValid());
    for (const char* sub : {"Documents", "Music", "Pictures"})
        ASSERT_TRUE(QDir(folder.path()).mkdir(sub));
    for (const char* name : {"notes.txt", "readme.txt", "todo.txt"}) {
        QFile file(folder.filePath(name));
        // Opening for writing is enough to create an empty file; the QFile destructor closes it.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    frmSample f;
    // This must precede Show(), because design() reads the folder when it sets the list paths.
    f.folder = folder.path();
    f.Show();
    // Several passes let events posted while handling earlier ones, such as layout and painting,
    // run before the grab.
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
    const QImage shot = f.window()->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    const QString dir = QStringLiteral(SUITE_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    EXPECT_TRUE(shot.save(dir + "/forms_sample_form.png"));
    // The picture box's red square shows where it was drawn.
    const QPoint inPicture = f.Picture1->hostWidget()->mapTo(f.window(), QPoint(30, 30));
    // The grab may have more pixels than the window has logical units, so the point is scaled. At
    // a ratio of 2, (40, 70) is read at (80, 140).
    EXPECT_EQ(shot.pixelColor(inPicture * shot.devicePixelRatio()), QColor(Qt::red));

    // Every visual control shows whole inside its container, and none covers another one of
    // the form's own (the label on the tab strip's page is meant to).
    std::vector<Control*> onForm;
    for (ControlBase* c : f.Controls()) {
        auto* control = dynamic_cast<Control*>(c);
        if (!control || dynamic_cast<Menu*>(c))
            continue;
        SCOPED_TRACE(control->Name().toStdString());
        QWidget* w = control->widget();
        // A fatal check, since the lines below dereference the widget.
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible());
        // A widget's geometry is in its parent's coordinates, so it is compared with the parent's
        // own rectangle, whichever container that is.
        EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry()));
        if (control->Container() == static_cast<ControlHost*>(&f) && control != f.lblTab.peek())
            onForm.push_back(control);
    }
    for (std::size_t i = 0; i < onForm.size(); ++i) {
        // Starting at i + 1 compares each pair once and no control with itself; three controls
        // give 0-1, 0-2 and 1-2.
        for (std::size_t j = i + 1; j < onForm.size(); ++j) {
            EXPECT_FALSE(
                onForm[i]->widget()->geometry().intersects(onForm[j]->widget()->geometry()))
                << onForm[i]->Name().toStdString() << " and " << onForm[j]->Name().toStdString();
        }
    }
    // The lists show the sample folder.
    EXPECT_EQ(f.Dir1->ListCount(), 3);
    // The counts match the three subfolders and three files created above, so adding either kind
    // there means changing these numbers.
    EXPECT_EQ(f.File1->ListCount(), 3);
    EXPECT_EQ(f.StatusBar1->Panels("time").shownText(), "9:00 AM");

    Unload(f);
    // Work that is already due on the virtual clock runs here, while both the unloaded form and
    // the clock still exist.
    clock->processDue();
}
