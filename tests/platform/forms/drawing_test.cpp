/*
 * Checks what a picture box and a user control draw, by reading single pixels back. The picture
 * box tests build a form holding one white 100 by 100 pixel box, draw on it, and compare pixels
 * from its image or from a grab of its widget. The last test uses both readings, since the stored
 * drawing and what shows on screen can differ. The user control test drives a control through its
 * paint and property bag events. Each test makes its virtual clock before its form, so the clock
 * outlives the form.
 */
#include <QApplication>
#include <QImage>
#include <gtest/gtest.h>

#include "platform/forms/form.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/user_control.h"
#include "platform/vb/clock.h"

using namespace forms;

namespace {
class DrawForm : public Form {
public:
    Ctl<PictureBox> Picture1{this, "Picture1"};

protected:
    void design() override
    {
        Move(0, 0, 6000, 6000);
        // With no border the drawing area is the whole 1500 twips, so at 15 twips a pixel the
        // tests can count on 0 to 99.
        Picture1->setBorderStyle(0);
        Picture1->Move(0, 0, 1500, 1500); // 100 x 100 pixels
        Picture1->setBackColor(vbWhite);
        Picture1->setAutoRedraw(true);
    }
};

// Masks off the alpha byte, so results compare as 0xRRGGBB. The vb colours keep red in the low
// byte: vbRed, 0x0000FF, reads back here as 0xFF0000. The point must lie inside the image.
QRgb px(PictureBox& p, int x, int y)
{
    return p.Image().pixel(x, y) & 0xFFFFFF;
}
} // namespace

TEST(PictureBoxDrawing, LineBoxesPsetAndCls)
{
    vb::ScopedVirtualClock clock;
    DrawForm f;
    // Reaching the control through the form loads it and runs design(), so the box is already
    // sized and white here.
    PictureBox& p = *f.Picture1;
    p.setScaleMode(vbPixels);
    EXPECT_EQ(p.ScaleWidth(), 100);
    p.Line(10, 10, 20, 20, vbRed, LineBox::BF);
    EXPECT_EQ(px(p, 10, 10), 0xFF0000u);
    EXPECT_EQ(px(p, 20, 20), 0xFF0000u);
    // Both corners of a box are drawn: 10 to 20 fills 11 pixels each way, and 21 is the first one
    // outside.
    EXPECT_EQ(px(p, 21, 21), 0xFFFFFFu);
    p.Line(30, 30, 40, 40, vbBlue, LineBox::B);
    EXPECT_EQ(px(p, 30, 35), 0x0000FFu);
    EXPECT_EQ(px(p, 35, 35), 0xFFFFFFu); // a box without F is hollow
    p.Line(50, 50, 60, 50, vbBlack);
    EXPECT_EQ(px(p, 50, 50), 0u);
    EXPECT_EQ(px(p, 59, 50), 0u);
    EXPECT_EQ(px(p, 60, 50), 0xFFFFFFu); // the last point is left out
    // The current point moves to the end of the line even though that pixel is not drawn.
    EXPECT_EQ(p.CurrentX(), 60);
    p.PSet(70, 70, vbGreen);
    EXPECT_EQ(px(p, 70, 70), 0x00FF00u);
    EXPECT_EQ(p.Point(70, 70), vbGreen);
    EXPECT_EQ(p.Point(500, 500), -1);
    p.Cls();
    EXPECT_EQ(px(p, 10, 10), 0xFFFFFFu);
    EXPECT_EQ(p.CurrentX(), 0);
}

TEST(PictureBoxDrawing, TwipsScaleAndPrintAdvancesCurrentY)
{
    vb::ScopedVirtualClock clock;
    DrawForm f;
    PictureBox& p = *f.Picture1;
    p.Line(150, 150, 300, 300, vbRed, LineBox::BF); // twips: pixels 10..20
    EXPECT_EQ(px(p, 10, 10), 0xFF0000u);
    EXPECT_EQ(px(p, 9, 9), 0xFFFFFFu);
    const double h = p.TextHeight("Ag");
    EXPECT_GT(h, 0);
    EXPECT_GT(p.TextWidth("WWW"), p.TextWidth("W"));
    p.setCurrentX(0);
    p.setCurrentY(0);
    p.Print("Hello");
    EXPECT_EQ(p.CurrentX(), 0);
    EXPECT_DOUBLE_EQ(p.CurrentY(), h);
    // The false argument keeps the print position on the same line, so CurrentX moves on by the
    // width of the text instead of returning to 0.
    p.Print("a", false);
    EXPECT_DOUBLE_EQ(p.CurrentX(), p.TextWidth("a"));
    // Ten units now span 100 pixels, so the box from 5 to 6 covers pixels 50 to 60 and 55 is well
    // inside it. Setting a custom scale also switches ScaleMode to vbUser.
    p.Scale(0, 0, 10, 10);
    EXPECT_EQ(p.ScaleMode(), vbUser);
    p.Line(5, 5, 6, 6, vbBlue, LineBox::BF);
    EXPECT_EQ(px(p, 55, 55), 0x0000FFu);
}

TEST(PictureBoxDrawing, PaintPictureStretches)
{
    vb::ScopedVirtualClock clock;
    DrawForm f;
    PictureBox& p = *f.Picture1;
    p.setScaleMode(vbPixels);
    QImage src(2, 2, QImage::Format_RGB32);
    src.fill(Qt::blue);
    src.setPixel(0, 0, qRgb(255, 0, 0));
    // Each source pixel becomes a 10 by 10 block: (2, 2) falls in the red one and (17, 17) in a
    // blue one, both away from the edges where blocks meet.
    p.PaintPicture(src, 0, 0, 20, 20);
    EXPECT_EQ(px(p, 2, 2), 0xFF0000u);
    EXPECT_EQ(px(p, 17, 17), 0x0000FFu);
}

TEST(PictureBoxDrawing, ResizeIsRaisedWhenCodeResizes)
{
    vb::ScopedVirtualClock clock;
    DrawForm f;
    int resizes = 0;
    // The form loads before the handler is connected, so the sizing done in design() is not
    // counted.
    f.Picture1->Resize.connect([&] { ++resizes; });
    f.Picture1->setWidth(3000);
    f.Picture1->setWidth(3000);
    f.Picture1->setLeft(15); // a move is no resize
    EXPECT_EQ(resizes, 1);
}

namespace {
class Swatch : public UserControl {
public:
    explicit Swatch(ControlHost& host) : UserControl(host)
    {
        Paint.connect([this] {
            ++paints;
            setScaleMode(vbPixels);
            // Boxes include their far corner, hence the minus 1 to end on the last pixel.
            Line(0, 0, ScaleWidth() - 1, ScaleHeight() - 1, colour, LineBox::BF);
        });
        ReadProperties.connect(
            [this](PropertyBag& bag) { colour = bag.ReadProperty("Colour", int(vbRed)).toUInt(); });
        WriteProperties.connect(
            [this](PropertyBag& bag) { bag.WriteProperty("Colour", int(colour), int(vbRed)); });
        // Green differs from the red default, which lets the test tell a fresh control from one
        // read out of a bag.
        InitProperties.connect([this] { colour = vbGreen; });
    }
    win::ColorValue colour = vbRed;
    int paints = 0;
};
class SwatchForm : public Form {
public:
    Ctl<Swatch> Swatch1{this, "Swatch1"};

protected:
    void design() override { Swatch1->Move(0, 0, 300, 300); }
};
} // namespace

TEST(UserControls, PaintsOnItsBackingImageAndKeepsAPropertyBag)
{
    vb::ScopedVirtualClock clock;
    SwatchForm f;
    f.Show();
    Swatch& s = *f.Swatch1;
    // Without a bag the control raises InitProperties rather than ReadProperties.
    s.loadProperties(nullptr);
    EXPECT_EQ(s.colour, vbGreen);
    PropertyBag bag = s.saveProperties();
    // Names match whatever their case; a failed lookup would give 0 instead of green.
    EXPECT_EQ(bag.ReadProperty("COLOUR", 0).toUInt(), vbGreen);
    s.colour = vbRed;
    EXPECT_FALSE(s.saveProperties().contains("colour")); // the default is not written
    bag.WriteProperty("colour", int(vbBlue));
    s.loadProperties(&bag);
    EXPECT_EQ(s.colour, vbBlue);
    const QImage shot = s.widget()->grab().toImage();
    EXPECT_GE(s.paints, 1);
    EXPECT_EQ(shot.pixel(5, 5) & 0xFFFFFF, 0x0000FFu);
    PropertyBag bad;
    bad.WriteProperty("colour", "not a number");
    s.loadProperties(&bad);
    EXPECT_EQ(s.colour, vbRed); // a value that does not convert gives the default
}

#include "platform/gdi/dc.h"

TEST(PictureBoxDrawing, DeviceContextDrawsOnTheBackingImage)
{
    vb::ScopedVirtualClock clock;
    DrawForm f;
    PictureBox& p = *f.Picture1;
    const gdi::HDC dc = p.hDC();
    ASSERT_NE(dc, gdi::HDC(0));
    EXPECT_EQ(p.hDC(), dc); // one context per surface
    gdi::DC* ctx = gdi::dcFromHandle(dc);
    ASSERT_NE(ctx, nullptr);
    EXPECT_EQ(ctx->target(), &p.backingImage());
    // Pictures from the drawing layer are accepted where images are.
    QImage img(4, 4, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::green);
    p.PaintPicture(gdi::Picture::fromImage(img, gdi::Picture::Bitmap), 0, 0);
    EXPECT_EQ(px(p, 1, 1), 0x00FF00u);
    p.setPicture(gdi::Picture());
    EXPECT_TRUE(p.Picture().isNull());
}

// The drawing is shown over the back colour and picture; where nothing is drawn (never, or not
// since the last clear) the surface shows the back colour and picture alone.
TEST(PictureBoxDrawing, WhatShowsIsTheBackColourPictureAndWhatWasDrawnSinceTheLastClear)
{
    vb::ScopedVirtualClock clock;
    DrawForm f;
    f.Show();
    PictureBox& p = *f.Picture1;
    p.setScaleMode(vbPixels);
    // Reads what the user would see, after pending events have run, whereas px reads the box's own
    // image.
    auto shown = [&](int x, int y) {
        QApplication::processEvents();
        return p.hostWidget()->grab().toImage().pixel(x, y) & 0xFFFFFF;
    };
    EXPECT_EQ(shown(15, 15), 0xFFFFFFu);
    EXPECT_EQ(px(p, 15, 15), 0xFFFFFFu);

    QImage green(4, 4, QImage::Format_ARGB32_Premultiplied);
    green.fill(Qt::green);
    // The picture is 4 by 4 pixels, so it covers (1, 1) but leaves the back colour at (15, 15).
    p.setPicture(green);
    EXPECT_EQ(shown(1, 1), 0x00FF00u);
    EXPECT_EQ(shown(15, 15), 0xFFFFFFu);
    p.setPicture(QImage());

    p.Line(10, 10, 20, 20, vbRed, LineBox::BF);
    EXPECT_EQ(shown(15, 15), 0xFF0000u);
    p.Cls();
    EXPECT_EQ(shown(15, 15), 0xFFFFFFu);
    EXPECT_EQ(px(p, 15, 15), 0xFFFFFFu);

    // A device context taken before the clear still draws what shows.
    const gdi::HDC dc = p.hDC();
    p.Cls();
    gdi::SetPixel(dc, 40, 40, 0x0000FF); // red, as the system's colours are written
    EXPECT_EQ(shown(40, 40), 0xFF0000u);
    p.Cls();

    // AutoRedraw off: each Paint starts from a clear surface, so a Paint that draws nothing
    // leaves nothing of the one before.
    bool drawBox = true;
    p.setAutoRedraw(false);
    // The handler reads drawBox by reference, so the same handler draws on the first Refresh and
    // nothing on the second.
    p.Paint.connect([&] {
        if (drawBox)
            p.Line(30, 30, 50, 50, vbBlue, LineBox::BF);
    });
    p.Refresh();
    EXPECT_EQ(shown(40, 40), 0x0000FFu);
    drawBox = false;
    p.Refresh();
    EXPECT_EQ(shown(40, 40), 0xFFFFFFu);
}
