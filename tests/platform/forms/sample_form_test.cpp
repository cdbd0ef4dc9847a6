// The sample form: every kind of control this layer has, shown on a real X server and saved as
// a screenshot under the build's screenshots/ folder.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

#include "platform/forms/check_box.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/forms/image.h"
#include "platform/forms/label.h"
#include "platform/forms/list_box.h"
#include "platform/forms/menu.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/shapes.h"
#include "platform/forms/text_box.h"
#include "platform/forms/timer.h"
#include "platform/forms/user_control.h"
#include "platform/vb/clock.h"

using namespace forms;

namespace {

class Gauge : public UserControl {
public:
    explicit Gauge(ControlHost& host) : UserControl(host)
    {
        Paint.connect([this] {
            setScaleMode(vbPixels);
            Line(0, 0, ScaleWidth() - 1, ScaleHeight() - 1, RGB(40, 40, 40), LineBox::BF);
            Line(2, 2, (ScaleWidth() - 3) * percent / 100, ScaleHeight() - 3, RGB(0, 170, 0),
                 LineBox::BF);
        });
    }
    int percent = 65;

private:
    static win::ColorValue RGB(int r, int g, int b) { return win::RGB(r, g, b); }
};

class frmSample : public Form {
public:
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

protected:
    void design() override
    {
        setCaption("Sample form");
        Move(0, 0, 9600, 6600);
        mnuFile->setCaption("&File");
        mnuFile->setParentMenu(nullptr);
        mnuExit->setCaption("E&xit");
        mnuExit->setParentMenu(&*mnuFile);
        mnuView->setCaption("&View");
        mnuView->setParentMenu(nullptr);

        Picture1->Move(120, 120, 3000, 1800);
        Picture1->setBackColor(vbWhite);
        Picture1->setAutoRedraw(true);
        Picture1->setScaleMode(vbPixels);
        Picture1->Line(10, 10, 60, 60, vbRed, LineBox::BF);
        Picture1->Line(70, 10, 120, 60, vbBlue, LineBox::B);
        Picture1->Circle(160, 35, 25, win::RGB(0, 128, 0));
        Picture1->setCurrentX(10);
        Picture1->setCurrentY(75);
        Picture1->Print("Drawn text");

        Label1->Move(3300, 120, 2800, 300);
        Label1->setCaption("&Label with a border");
        Label1->setBorderStyle(1);

        Command1.Load(0);
        Command1(0).Move(3300, 540, 1400, 420);
        Command1(0).setCaption("&Standard");
        Command1.Load(1);
        Command1(1).Move(4800, 540, 1400, 420);
        Command1(1).setStyle(vbButtonGraphical);
        Command1(1).setBackColor(win::RGB(255, 220, 120));
        Command1(1).setCaption("Graphical");
        Command1(1).setVisible(true);

        Text1->Move(3300, 1080, 2900, 315);
        Text1->setText("Single line");
        Text2->setMultiLine(true);
        Text2->Move(3300, 1500, 2900, 700);
        Text2->setText("Multi\r\nline");

        Combo1->Move(120, 2040, 3000, 315);
        for (const char* s : {"One", "Two", "Three"})
            Combo1->AddItem(s);
        Combo1->setListIndex(1);
        List1->Move(120, 2460, 3000, 1200);
        for (const char* s : {"Alpha", "Beta", "Gamma", "Delta"})
            List1->AddItem(s);
        List1->setListIndex(2);

        Check1->Move(3300, 2300, 2900, 300);
        Check1->setCaption("Check box");
        Check1->setValue(vbChecked);

        Frame1->Move(6400, 120, 3000, 1700);
        Frame1->setCaption("Frame");
        for (int i = 0; i < 2; ++i) {
            Option1.Load(i);
            Option1(i).setContainer(*Frame1);
            Option1(i).Move(150, 360 + i * 420, 2600, 300);
            Option1(i).setCaption(QString("Option %1").arg(i + 1));
            Option1(i).setVisible(true);
        }
        Option1(1).setValue(true);

        QImage pic(32, 32, QImage::Format_RGB32);
        pic.fill(QColor(0, 120, 215));
        Image1->Move(6400, 2000, 900, 900);
        Image1->setStretch(true);
        Image1->setPicture(pic);

        Shape1->Move(7500, 2000, 1200, 900);
        Shape1->setShape(2);
        Shape1->setFillStyle(0);
        Shape1->setFillColor(win::RGB(255, 160, 0));

        Line1->setX1(3300);
        Line1->setY1(2800);
        Line1->setX2(9300);
        Line1->setY2(2800);
        Line1->setBorderWidth(2);

        Gauge1->Move(3300, 3000, 2900, 300);
        Timer1->setInterval(75);
    }
};

} // namespace

TEST(SampleForm, ShowsEveryControlKindAndSavesAScreenshot)
{
    vb::ScopedVirtualClock clock;
    frmSample f;
    f.Show();
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
    const QImage shot = f.window()->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    const QString dir = QStringLiteral(SUITE_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    EXPECT_TRUE(shot.save(dir + "/forms_sample_form.png"));
    // The picture box's red square shows where it was drawn.
    const QPoint inPicture = f.Picture1->hostWidget()->mapTo(f.window(), QPoint(30, 30));
    EXPECT_EQ(shot.pixelColor(inPicture * shot.devicePixelRatio()), QColor(Qt::red));
    Unload(f);
    clock->processDue();
}
