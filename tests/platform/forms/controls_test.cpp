#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/forms/command_button.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/held_geometry.h"
#include "platform/forms/image.h"
#include "platform/forms/label.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/text_box.h"
#include "platform/forms/timer.h"
#include "platform/forms/units.h"
#include "platform/vb/clock.h"
#include "platform/win/window_handles.h"

using namespace forms;

namespace {

class ArrayForm : public Form {
public:
    ControlArray<CommandButton> Command29{this, "Command29"};
    ControlArray<Timer> Timer2{this, "Timer2"};
    Ctl<PictureBox> Picture1{this, "Picture1"};
    Ctl<Label> Label1{this, "Label1"};

protected:
    void design() override
    {
        Move(0, 0, 9000, 6000);
        Command29.Load(3);
        Command29(3).setCaption("three");
        Command29(3).Move(150, 150, 1500, 375);
        Picture1->Move(3000, 0, 3000, 3000);
    }
};

} // namespace

TEST(ControlArrays, LoadUnloadAndSparseIndexes)
{
    vb::ScopedVirtualClock clock;
    ArrayForm f;
    EXPECT_EQ(f.Command29.Count(), 1); // loads the form
    EXPECT_TRUE(f.Command29.Load(10));
    EXPECT_TRUE(f.Command29.Load(7));
    EXPECT_EQ(f.Command29.LBound(), 3);
    EXPECT_EQ(f.Command29.UBound(), 10);
    EXPECT_EQ(f.Command29.Count(), 3);
    std::vector<int> order;
    for (auto& b : f.Command29)
        order.push_back(b.Index());
    EXPECT_EQ(order, (std::vector<int>{3, 7, 10}));

    // A run-time element copies the design-time one and starts hidden.
    EXPECT_EQ(f.Command29(10).Caption(), "three");
    EXPECT_EQ(f.Command29(10).Width(), 1500);
    EXPECT_FALSE(f.Command29(10).Visible());

    EXPECT_TRUE(f.Command29.Unload(7));
    EXPECT_FALSE(f.Command29.Exists(7));
    EXPECT_FALSE(f.Command29.Unload(7));
    EXPECT_FALSE(f.Command29.Unload(3)); // design-time element
    EXPECT_THROW(f.Command29(7), Error);
    clock->processDue();
}

TEST(ControlArrays, SecondLoadOfAnIndexFailsAndChangesNothing)
{
    vb::ScopedVirtualClock clock;
    ArrayForm f;
    ASSERT_TRUE(f.Command29.Load(4));
    f.Command29(4).setCaption("mine");
    f.Command29(4).setLeft(999);
    CommandButton* before = &f.Command29(4);
    EXPECT_FALSE(f.Command29.Load(4));
    EXPECT_EQ(&f.Command29(4), before);
    EXPECT_EQ(f.Command29(4).Caption(), "mine");
    EXPECT_EQ(f.Command29(4).Left(), 999);
    EXPECT_EQ(f.Command29.Count(), 2);
    EXPECT_FALSE(f.Command29.Load(-1));
}

TEST(ControlArrays, ElementEventsCarryTheIndex)
{
    vb::ScopedVirtualClock clock;
    ArrayForm f;
    std::vector<int> clicked;
    f.Command29.Click.connect([&](int Index) { clicked.push_back(Index); });
    std::vector<std::pair<int, int>> downs;
    f.Command29.MouseDown.connect([&](int Index, int Button, int, double, double) {
        downs.push_back({Index, Button});
    });
    f.Command29.Load(12);
    f.Command29(12).Click.raise();
    f.Command29(3).Click.raise();
    static_cast<QPushButton*>(f.Command29(3).widget())->click();
    EXPECT_EQ(clicked, (std::vector<int>{12, 3, 3}));
    f.Command29(12).MouseDown.raise(2, 0, 1.0, 2.0);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0], std::make_pair(12, 2));

    std::vector<int> ticks;
    f.Timer2.Tick.connect([&](int Index) { ticks.push_back(Index); });
    f.Timer2.Load(1);
    f.Timer2(1).setInterval(100);
    clock->advance(200);
    EXPECT_EQ(ticks, (std::vector<int>{1, 1}));
    f.Timer2.Unload(1); // a timer that is unloaded stops at once
    clock->advance(500);
    EXPECT_EQ(ticks.size(), 2u);
}

namespace {

std::vector<std::string>* g_clickLog = nullptr;

// A kind whose element handles its own Click from the moment it is made, before its array
// connects anything to it.
class SelfClickButton : public CommandButton {
public:
    explicit SelfClickButton(ControlHost& host) : CommandButton(host)
    {
        Click.connect([] {
            if (g_clickLog)
                g_clickLog->push_back("own from the start");
        });
    }
};

} // namespace

TEST(ControlArrays, AnElementsHandlersAndItsArraysRunInTheOrderOfTheirConnectionsToTheElement)
{
    // The array's handlers run where the element's forward to them stands: the forward belongs
    // to the element's load, whenever the array's handler comes.
    struct Row {
        const char* name;
        std::function<void(ArrayForm&, ControlArray<SelfClickButton>&, std::vector<std::string>&)>
            steps;
        std::vector<std::string> expected;
    };
    auto arrayLogs = [](auto& a, std::vector<std::string>& log) {
        a.Click.connect([&log](int i) { log.push_back("array " + std::to_string(i)); });
    };
    auto elementLogs = [](auto& e, std::vector<std::string>& log) {
        e.Click.connect([&log] { log.push_back("element"); });
    };
    const Row rows[] = {
        {"array handler before the load, element handler after",
         [&](ArrayForm& f, auto&, auto& log) {
             arrayLogs(f.Command29, log);
             f.Command29.Load(5);
             elementLogs(f.Command29(5), log);
             f.Command29(5).Click.raise();
         },
         {"array 5", "element"}},
        {"element handler after the load, array handler after both",
         [&](ArrayForm& f, auto&, auto& log) {
             f.Command29.Load(5);
             elementLogs(f.Command29(5), log);
             arrayLogs(f.Command29, log);
             f.Command29(5).Click.raise();
         },
         {"array 5", "element"}},
        {"a design-time element, handlers on both afterwards",
         [&](ArrayForm& f, auto&, auto& log) {
             elementLogs(f.Command29(3), log);
             elementLogs(f.Command29(3), log);
             arrayLogs(f.Command29, log);
             f.Command29(3).Click.raise();
         },
         {"array 3", "element", "element"}},
        {"the element's own handler from before its load, array handler later",
         [&](ArrayForm&, auto& own, auto& log) {
             own.Load(2);
             elementLogs(own(2), log);
             arrayLogs(own, log);
             own(2).Click.raise();
         },
         {"own from the start", "array 2", "element"}},
        {"an element unloaded before the array's handler came",
         [&](ArrayForm& f, auto&, auto& log) {
             f.Command29.Load(5);
             f.Command29.Load(6);
             f.Command29.Unload(5);
             arrayLogs(f.Command29, log);
             f.Command29(6).Click.raise();
         },
         {"array 6"}},
        {"the array's handler disconnected again: later elements still forward",
         [&](ArrayForm& f, auto&, auto& log) {
             const ConnectionId id = f.Command29.Click.connect([](int) {});
             f.Command29.Click.disconnect(id);
             f.Command29.Load(5);
             arrayLogs(f.Command29, log);
             f.Command29(5).Click.raise();
         },
         {"array 5"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        vb::ScopedVirtualClock clock;
        ArrayForm f;
        ControlArray<SelfClickButton> own{&f, "Own1"};
        std::vector<std::string> log;
        g_clickLog = &log;
        f.Command29.Count(); // loads the form
        row.steps(f, own, log);
        g_clickLog = nullptr;
        EXPECT_EQ(log, row.expected);
    }
}

TEST(ControlArrays, AnArrayEventWithoutHandlersTakesNoHandlerOfItsElements)
{
    vb::ScopedVirtualClock clock;
    ArrayForm f;
    f.Command29.Load(5);
    EXPECT_FALSE(f.Command29(3).DblClick.hasHandlers());
    EXPECT_FALSE(f.Command29(5).KeyPress.hasHandlers());
    std::vector<int> pressed;
    f.Command29.KeyPress.connect([&](int i, int& key) { pressed.push_back(i * 1000 + key); });
    EXPECT_TRUE(f.Command29(3).KeyPress.hasHandlers());
    int key = 65;
    f.Command29(3).KeyPress.raise(key);
    f.Command29(5).KeyPress.raise(key);
    EXPECT_EQ(pressed, (std::vector<int>{3065, 5065}));
    EXPECT_FALSE(f.Command29(5).DblClick.hasHandlers());

    // Whether its Paint has a handler decides whether a picture box without AutoRedraw clears
    // its drawing at a repaint: an element's Paint keeps its forward from the load.
    ControlArray<PictureBox> Picture6{&f, "Picture6"};
    Picture6.Load(1);
    EXPECT_TRUE(Picture6(1).Paint.hasHandlers());
    EXPECT_FALSE(Picture6(1).Resize.hasHandlers());
}

TEST(Twips, KeptExactlyAndDrawnAtFifteenToAPixelHalvesToEven)
{
    vb::ScopedVirtualClock clock;
    ArrayForm f;
    CommandButton& b = f.Command29(3);
    struct Case {
        double twips;
        int pixels;
    } cases[] = {{0, 0},    {14, 1},      {22.4, 1},   {22.5, 2}, {37.5, 2},  {52.5, 4},
                 {67.5, 4}, {1234.5, 82}, {1500, 100}, {7.5, 0},  {-22.5, -2}};
    for (const Case& c : cases) {
        b.setLeft(c.twips);
        EXPECT_EQ(b.Left(), c.twips);
        EXPECT_EQ(b.widget()->x(), c.pixels) << c.twips;
    }
    b.setWidth(1237.5); // 82.5 px -> 82
    EXPECT_EQ(b.Width(), 1237.5);
    EXPECT_EQ(b.widget()->width(), 82);
    b.setWidth(-15); // refused: the old size stays
    EXPECT_EQ(b.Width(), 1237.5);
    EXPECT_EQ(roundHalfEven(2.5), 2);
    EXPECT_EQ(roundHalfEven(3.5), 4);
    EXPECT_EQ(roundHalfEven(-0.5), 0);
}

TEST(Twips, ContainerScaleIsUsedInsideAPixelPictureBox)
{
    vb::ScopedVirtualClock clock;
    ArrayForm f;
    f.Picture1->setBorderStyle(0);
    f.Picture1->setScaleMode(vbPixels);
    f.Label1->setContainer(*f.Picture1);
    f.Label1->Move(10, 20, 30, 40); // pixels now
    EXPECT_EQ(f.Label1->widget()->parentWidget(), f.Picture1->hostWidget());
    EXPECT_EQ(f.Label1->widget()->geometry(), QRect(10, 20, 30, 40));
    EXPECT_EQ(f.Picture1->ScaleWidth(), 200);
}

// A form's controls go in the reverse of their order in the form, so a container made after
// the picture box put inside it goes first, and takes the box's drawing surface along: the box
// must not reach for it then.
TEST(Containers, APictureBoxInsideAContainerThatGoesFirstUnloadsCleanly)
{
    struct NestedForm : Form {
        Ctl<PictureBox> Inner{this, "Inner"}; // made first, so it goes last
        Ctl<PictureBox> Outer{this, "Outer"};
        void design() override
        {
            Move(0, 0, 6000, 6000);
            Outer->Move(0, 0, 4000, 4000);
            Inner->setContainer(*Outer);
            Inner->Move(150, 150, 1500, 1500);
        }
    };
    vb::ScopedVirtualClock clock;
    auto f = std::make_unique<NestedForm>();
    f->Show();
    f->Inner->setAutoRedraw(true);
    f->Inner->Line(0, 0, 500, 500);
    EXPECT_EQ(f->Inner->widget()->parentWidget(), f->Outer->hostWidget());
    QApplication::processEvents();
    f.reset();
}

TEST(VirtualClockTimers, SeventyFiveMsFiresTwentySevenTimesIn2025Ms)
{
    vb::ScopedVirtualClock clock;
    ArrayForm f;
    f.Timer2.Load(0);
    Timer& t = f.Timer2(0);
    int ticks = 0;
    t.Tick.connect([&] { ++ticks; });
    t.setInterval(75);
    clock->advance(2025);
    EXPECT_EQ(ticks, 27);
}

TEST(VirtualClockTimers, TwoTimersFireInDueOrderAndIntervalZeroStops)
{
    vb::ScopedVirtualClock clock;
    ArrayForm f;
    f.Timer2.Load(0);
    f.Timer2.Load(1);
    std::vector<std::pair<int, std::int64_t>> fired;
    f.Timer2.Tick.connect([&](int i) { fired.push_back({i, clock->nowMs()}); });
    f.Timer2(0).setInterval(30);
    f.Timer2(1).setInterval(20);
    clock->advance(60);
    const std::vector<std::pair<int, std::int64_t>> expected{
        {1, 20}, {0, 30}, {1, 40}, {0, 60}, {1, 60}};
    EXPECT_EQ(fired, expected);
    fired.clear();
    f.Timer2(0).setInterval(0);
    f.Timer2(1).setEnabled(false);
    clock->advance(100);
    EXPECT_TRUE(fired.empty());
}

TEST(VirtualClockTimers, SettingIntervalRestartsTheCount)
{
    vb::ScopedVirtualClock clock;
    ArrayForm f;
    f.Timer2.Load(0);
    Timer& t = f.Timer2(0);
    std::vector<std::int64_t> at;
    t.Tick.connect([&] { at.push_back(clock->nowMs()); });
    t.setInterval(100);
    clock->advance(90);
    t.setInterval(50); // starts again from now (90)
    clock->advance(60);
    t.setEnabled(false);
    t.setEnabled(true); // again from 150
    clock->advance(60);
    t.setInterval(50); // the same interval, set at 210: again from now, so not at 250
    clock->advance(55);
    EXPECT_EQ(at, (std::vector<std::int64_t>{140, 200, 260}));
}

TEST(VirtualClockTimers, TimersStopWhenTheirFormUnloads)
{
    vb::ScopedVirtualClock clock;
    ArrayForm f;
    f.Timer2.Load(0);
    int ticks = 0;
    f.Timer2(0).Tick.connect([&] { ++ticks; });
    f.Timer2(0).setInterval(10);
    clock->advance(30);
    Unload(f);
    clock->advance(100);
    EXPECT_EQ(ticks, 3);
}

namespace {
// Counts paints and the events Qt posts for widget updates.
class PaintCounter : public QObject {
public:
    int paints = 0;
    int updates = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        if (e->type() == QEvent::UpdateRequest || e->type() == QEvent::UpdateLater ||
            e->type() == QEvent::LayoutRequest)
            ++updates;
        return false;
    }
};
} // namespace

TEST(IdleTick, SettingTheSameValuesRepaintsNothingAndPostsNothing)
{
    vb::ScopedVirtualClock clock;
    ArrayForm f;
    f.Show();
    f.Label1->setCaption("12:00");
    f.Label1->setBackColor(vbWhite);
    f.Command29(3).setEnabled(true);
    // Let the first show settle (expose, first paint) before counting.
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents();
        QApplication::processEvents();
    }

    PaintCounter counter;
    qApp->installEventFilter(&counter);
    f.Timer2.Load(0);
    f.Timer2(0).Tick.connect([&] {
        f.Label1->setCaption("12:00");
        f.Label1->setBackColor(vbWhite);
        f.Label1->setVisible(true);
        f.Label1->Move(0, 0, f.Label1->Width(), f.Label1->Height());
        f.Label1->setToolTipText("");
        f.Command29(3).setCaption("three");
        f.Command29(3).setEnabled(true);
        f.Command29(3).setLeft(150);
        f.setCaption("");
        f.setWidth(9000);
        f.Picture1->setBackColor(f.Picture1->BackColor());
    });
    f.Timer2(0).setInterval(75);
    clock->advance(75 * 10);
    QApplication::processEvents();
    qApp->removeEventFilter(&counter);
    EXPECT_EQ(counter.paints, 0);
    EXPECT_EQ(counter.updates, 0);
}

TEST(HeldGeometry, TheWindowTakesOnlyWhereTheControlEndsUp)
{
    vb::ScopedVirtualClock clock;
    ArrayForm f;
    PictureBox& p = *f.Picture1; // 3000 twips: 200 pixels
    int resizes = 0;
    p.Resize.connect([&] { ++resizes; });
    struct Case {
        const char* what;
        std::vector<double> widths; // assigned one after another while held
        int resizes;
        int pixelWidth;
    };
    const Case cases[] = {
        {"out and back", {3010, 3000}, 0, 200},
        {"out and further", {3010, 3225}, 1, 215},
        {"within the same pixel", {3001, 3002}, 0, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        p.setWidth(3000);
        resizes = 0;
        {
            const HeldGeometry hold(p);
            for (double w : c.widths) {
                p.setWidth(w);
                EXPECT_EQ(p.Width(), w);             // the property moves at once
                EXPECT_EQ(p.widget()->width(), 200); // the window waits
            }
        }
        EXPECT_EQ(resizes, c.resizes);
        EXPECT_EQ(p.widget()->width(), c.pixelWidth);
    }

    // Holds nest: the outermost one applies.
    p.setWidth(3000);
    resizes = 0;
    {
        const HeldGeometry outer(p);
        {
            const HeldGeometry inner(p);
            p.Move(150, 0, 4500);
        }
        EXPECT_EQ(p.widget()->width(), 200);
        EXPECT_EQ(p.widget()->x(), 200);
    }
    EXPECT_EQ(resizes, 1);
    EXPECT_EQ(p.widget()->geometry(), QRect(10, 0, 300, 200));

    // Other controls are not held; a control unloaded while held leaves nothing to apply.
    ASSERT_TRUE(f.Command29.Load(5));
    {
        const HeldGeometry hold(f.Command29(5));
        f.Command29(3).setWidth(3000);
        EXPECT_EQ(f.Command29(3).widget()->width(), 200);
        f.Command29(5).setWidth(3000);
        EXPECT_TRUE(f.Command29.Unload(5));
    }
    clock->processDue();
}

TEST(CommonProperties, HandlesVisibilityContainerAndZOrder)
{
    vb::ScopedVirtualClock clock;
    ArrayForm f;
    CommandButton& b = f.Command29(3);
    EXPECT_NE(b.hWnd(), 0);
    EXPECT_EQ(win::widgetOf(b.hWnd()), b.widget());
    EXPECT_NE(f.hWnd(), 0);
    EXPECT_EQ(win::widgetOf(f.hWnd()), f.window());
    b.setVisible(false);
    EXPECT_FALSE(b.Visible());
    EXPECT_TRUE(b.widget()->isHidden());
    b.setVisible(true);
    b.setContainer(*f.Picture1);
    EXPECT_EQ(b.Container(), static_cast<ControlHost*>(&*f.Picture1));
    EXPECT_EQ(b.Left(), 150); // kept, now inside the picture box
    EXPECT_EQ(b.widget()->parentWidget(), f.Picture1->hostWidget());
    b.setTag("x");
    EXPECT_EQ(b.Tag(), "x");
    b.setToolTipText("tip");
    EXPECT_EQ(b.widget()->toolTip(), "tip");
    b.setFontBold(true);
    EXPECT_TRUE(b.widget()->font().bold());
    EXPECT_EQ(b.FontName(), "MS Sans Serif");
}

TEST(TextBoxes, ChangeIsRaisedWhenCodeSetsText)
{
    vb::ScopedVirtualClock clock;
    ArrayForm f;
    TextBox& t = f.add<TextBox>("Text1");
    int changes = 0;
    t.Change.connect([&] { ++changes; });
    t.setText("abc");
    t.setText("abc");
    EXPECT_EQ(changes, 1);
    static_cast<QLineEdit*>(t.widget())->insert("d"); // the user types
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(t.Text(), "abcd");
    t.setSelStart(1);
    t.setSelLength(2);
    EXPECT_EQ(t.SelText(), "bc");
    t.setSelText("X");
    EXPECT_EQ(t.Text(), "aXd");
    t.setMultiLine(true);
    t.setText("one\r\ntwo");
    EXPECT_EQ(t.Text(), "one\r\ntwo");
    t.setSelStart(5);
    t.setSelLength(3);
    EXPECT_EQ(t.SelText(), "two");
    t.setPasswordChar("*");
    t.setMultiLine(false);
    t.setText("secret");
    EXPECT_EQ(static_cast<QLineEdit*>(t.widget())->echoMode(), QLineEdit::Password);
    t.setLocked(true);
    EXPECT_TRUE(static_cast<QLineEdit*>(t.widget())->isReadOnly());
}

TEST(Labels, CaptionAutoSizeAndMnemonic)
{
    vb::ScopedVirtualClock clock;
    ArrayForm f;
    Label& l = *f.Label1;
    l.setCaption("&Save && go");
    EXPECT_EQ(static_cast<QLabel*>(l.widget())->text(), "Save & go");
    l.setAutoSize(true);
    const double w = l.Width();
    l.setCaption("&Save && go, and a lot more text");
    EXPECT_GT(l.Width(), w);
    EXPECT_EQ(l.widget()->width(), twipsToPixels(l.Width()));
}

TEST(Labels, NeverTakeTheFocusNorKeepATextDocument)
{
    vb::ScopedVirtualClock clock;
    ArrayForm f;
    f.Show();
    Label& l = *f.Label1;
    for (bool tabStop : {false, true, false}) {
        l.setTabStop(tabStop);
        EXPECT_EQ(l.widget()->focusPolicy(), Qt::NoFocus) << tabStop;
    }
    l.setCaption("Status: Connecting to a page");
    l.widget()->repaint();
    // Plain text without focus is drawn straight; a text document per label costs a layout at
    // every change of the status line.
    EXPECT_TRUE(l.widget()->findChildren<QTextDocument*>().isEmpty());
    // A text box out of the tab order still takes the focus by a click.
    TextBox& t = f.add<TextBox>("Text1");
    t.setTabStop(false);
    EXPECT_EQ(t.widget()->focusPolicy(), Qt::ClickFocus);
}

namespace {

// The rows and the right-most column where a label, drawn black on white, shows ink.
struct LabelInk {
    int lastRow = -1;
    int lastColumn = -1;
};

LabelInk labelInk(Label& l)
{
    const QImage img = l.widget()->grab().toImage();
    LabelInk ink;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 128) {
                ink.lastRow = std::max(ink.lastRow, y);
                ink.lastColumn = std::max(ink.lastColumn, x);
            }
    return ink;
}

} // namespace

// A label of a fixed size wraps its caption at word breaks inside its box and cuts what does not
// fit; a word wider than the box is cut at its edge, not broken; a line kept to one line is never
// wrapped. AutoSize labels size themselves as before.
TEST(Labels, AFixedSizeLabelWrapsItsCaptionAtWordBreaksInsideItsBox)
{
    struct Case {
        const char* what;
        const char* caption;
        bool autoSize, wordWrap, oneLine;
        int widthInM;      // the box's width, in widths of "M" in the label's font
        bool inkBelow;     // ink below the first line
        int inkToEdge;     // ink up to the box's right edge (a cut line or word); -1 either
        bool widthFollows; // AutoSize: the box's width follows the caption's one line
    };
    const std::vector<Case> cases = {
        {"fixed, several words", "one two three four five six seven eight nine", false, false,
         false, 8, true, false, false},
        {"fixed with WordWrap set", "one two three four five six seven eight nine", false, true,
         false, 8, true, false, false},
        {"fixed, one long word", "Aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false, false,
         false, 8, false, true, false},
        {"fixed, kept to one line", "one two three four five six seven eight nine", false, false,
         true, 8, false, true, false},
        {"fixed, fits on one line", "one two", false, false, false, 20, false, false, false},
        {"AutoSize without WordWrap", "one two three four five six seven eight nine", true, false,
         false, 8, false, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vb::ScopedVirtualClock clock;
        ArrayForm f;
        f.Show();
        Label& l = *f.Label1;
        l.setBackColor(vbWhite);
        l.setForeColor(vbBlack);
        const QFontMetrics fm(l.widget()->font());
        const int line = fm.height();
        l.Move(150, 150, pixelsToTwips(fm.horizontalAdvance(QLatin1Char('M')) * c.widthInM),
               pixelsToTwips(line * 4));
        l.setWordWrap(c.wordWrap);
        l.setOneLine(c.oneLine);
        l.setCaption(QString::fromLatin1(c.caption));
        l.setAutoSize(c.autoSize);
        QApplication::processEvents();
        const LabelInk ink = labelInk(l);
        ASSERT_GE(ink.lastRow, 0) << "nothing drawn";
        EXPECT_EQ(ink.lastRow >= line, c.inkBelow) << "last inked row " << ink.lastRow;
        const int w = l.widget()->width();
        if (c.inkToEdge >= 0) {
            EXPECT_EQ(ink.lastColumn >= w - 2, c.inkToEdge == 1)
                << "last inked column " << ink.lastColumn << " of " << w;
        }
        if (c.widthFollows) {
            EXPECT_GE(w, fm.horizontalAdvance(QString::fromLatin1(c.caption)));
        }
        EXPECT_EQ(static_cast<QLabel*>(l.widget())->wordWrap(), l.wrapsCaption());
    }
}

// With AutoSize and WordWrap the label keeps its width and grows in height to the wrapped
// caption; kept to one line it grows in width instead.
TEST(Labels, AutoSizeWithWordWrapGrowsInHeightAndOneLineInWidth)
{
    vb::ScopedVirtualClock clock;
    ArrayForm f;
    Label& l = *f.Label1;
    l.Move(150, 150, 900, 255);
    l.setWordWrap(true);
    l.setAutoSize(true);
    l.setCaption("one two three four five six seven eight nine");
    EXPECT_EQ(l.Width(), 900);
    EXPECT_GT(l.Height(), 255);
    const double tall = l.Height();
    l.setOneLine(true);
    EXPECT_GT(l.Width(), 900);
    EXPECT_LT(l.Height(), tall);
    EXPECT_FALSE(static_cast<QLabel*>(l.widget())->wordWrap());
}

TEST(ControlArrays, KindEventsOfTextBoxesAndPictureBoxesCarryTheIndex)
{
    vb::ScopedVirtualClock clock;
    ArrayForm f;
    ControlArray<TextBox> Text9{&f, "Text9"};
    ControlArray<PictureBox> Picture6{&f, "Picture6"};
    std::vector<int> changed, resized;
    Text9.Change.connect([&](int i) { changed.push_back(i); });
    Picture6.Resize.connect([&](int i) { resized.push_back(i); });
    Text9.Load(6);
    Text9(6).setText("x");
    Picture6.Load(10);
    Picture6(10).setWidth(600);
    EXPECT_EQ(changed, (std::vector<int>{6}));
    EXPECT_EQ(resized, (std::vector<int>{10}));
}

#include "platform/win/sys_colors.h"

namespace {

// Puts the listed system colours back as they were: the table is shared by every test of the
// run, and a dark button face left behind would paint the next buttons' faces like their ink.
struct KeptSysColors {
    std::vector<int> indexes;
    std::vector<win::ColorValue> values;
    explicit KeptSysColors(std::initializer_list<int> which) : indexes(which)
    {
        for (int i : indexes)
            values.push_back(win::GetSysColor(i));
    }
    ~KeptSysColors()
    {
        EXPECT_TRUE(win::SetSysColors(int(indexes.size()), indexes.data(), values.data()));
        QCoreApplication::sendPostedEvents();
    }
};

} // namespace

TEST(CommonProperties, SystemColoursComeFromTheSharedTable)
{
    vb::ScopedVirtualClock clock;
    const KeptSysColors kept{win::COLOR_BTNFACE, win::COLOR_INFOBK};
    const int index = win::COLOR_BTNFACE;
    const win::ColorValue value = win::RGB(10, 20, 30);
    ASSERT_TRUE(win::SetSysColors(1, &index, &value));
    EXPECT_EQ(toQColor(vbButtonFace), QColor(10, 20, 30));
    EXPECT_EQ(toQColor(win::RGB(1, 2, 3)), QColor(1, 2, 3));
    ArrayForm f;
    f.Picture1->setBorderStyle(0);
    f.Picture1->setBackColor(vbButtonFace);
    EXPECT_EQ(f.Picture1->Image().pixelColor(5, 5), QColor(10, 20, 30));

    // A control showing a system colour follows a later change of the table.
    f.Label1->setBackColor(vbInfoBackground);
    const int info = win::COLOR_INFOBK;
    const win::ColorValue yellow = win::RGB(250, 240, 100);
    ASSERT_TRUE(win::SetSysColors(1, &info, &yellow));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(f.Label1->widget()->palette().color(QPalette::Window), QColor(250, 240, 100));
}

namespace {

// The bands of rows that hold caption ink (pixels much darker than the button face).
int inkBands(const QImage& img)
{
    int bands = 0;
    bool inBand = false;
    for (int y = 0; y < img.height(); ++y) {
        bool ink = false;
        for (int x = 4; x < img.width() - 4 && !ink; ++x)
            ink = qGray(img.pixel(x, y)) < 90;
        if (ink && !inBand)
            ++bands;
        inBand = ink;
    }
    return bands;
}

} // namespace

TEST(CommandButtons, ALongCaptionWrapsOntoASecondLineInsteadOfBeingCut)
{
    vb::ScopedVirtualClock clock;
    ArrayForm f;
    CommandButton& b = f.Command29(3);
    b.Move(150, 150, 1400, 600);
    b.setCaption("Short");
    const QImage one = b.widget()->grab().toImage();
    b.setCaption("Delete All History Items");
    const QImage two = b.widget()->grab().toImage();
    EXPECT_EQ(inkBands(one), 1);
    EXPECT_EQ(inkBands(two), 2);
    // The words are still what the button says and what it answers to.
    EXPECT_EQ(static_cast<QPushButton*>(b.widget())->text(), "Delete All History Items");
}

namespace {

// Pictures made the way a program's design makes them: most hidden, one left visible, one put
// into a picture box, each with a label over it made after it.
class PicturesForm : public Form {
public:
    Ctl<PictureBox> Box{this, "Box"};
    ControlArray<forms::Image> Pic{this, "Pic"};
    ControlArray<Label> Over{this, "Over"};

protected:
    void design() override
    {
        Move(0, 0, 9000, 6000);
        Box->Move(4500, 0, 3000, 3000);
        for (int i = 0; i <= 4; ++i) {
            Pic.Load(i);
            Pic(i).Move(150, 150, 600, 600);
            Pic(i).setVisible(i == 0);
            Over.Load(i);
            Over(i).Move(300, 300, 600, 600);
        }
        Pic(4).setContainer(*Box);
    }
};

// The control widgets among a widget's children, bottom first.
std::vector<QWidget*> stacking(QWidget* parent)
{
    std::vector<QWidget*> out;
    for (QObject* o : parent->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && win::handleOf(w) != 0)
            out.push_back(w);
    return out;
}

QImage filled(QSize size, QColor colour)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(colour);
    return img;
}

} // namespace

// A picture the design leaves hidden holds no widget until it is shown; what is set meanwhile
// is kept and shows when it is.
TEST(Images, AHiddenPictureOfTheDesignGetsItsWidgetWhenShownWithWhatWasSetMeanwhile)
{
    vb::ScopedVirtualClock clock;
    PicturesForm f;
    Load(f);
    EXPECT_NE(f.Pic(0).widget(), nullptr) << "left visible by the design";
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(f.Pic(i).widget(), nullptr) << i;

    forms::Image& p = f.Pic(1);
    p.setPicture(filled(QSize(20, 10), Qt::red));
    EXPECT_EQ(p.Width(), 300); // the control takes the picture's size
    EXPECT_EQ(p.Height(), 150);
    p.setLeft(450);
    p.setToolTipText("tip");
    p.setEnabled(false);
    p.setTag("t");
    EXPECT_EQ(p.Picture().size(), QSize(20, 10));
    EXPECT_EQ(p.widget(), nullptr);

    f.Show();
    p.setVisible(true);
    QWidget* w = p.widget();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->geometry(), QRect(30, 10, 20, 10));
    EXPECT_EQ(w->toolTip(), "tip");
    EXPECT_FALSE(w->isEnabled());
    EXPECT_EQ(p.Tag(), "t");
    EXPECT_EQ(win::widgetOf(p.hWnd()), w);
    EXPECT_EQ(w->grab().toImage().pixelColor(5, 5), QColor(Qt::red));

    // Asked for its handle, a hidden picture gets its widget, still hidden.
    forms::Image& q = f.Pic(2);
    const win::HWND h = q.hWnd();
    EXPECT_NE(h, 0);
    ASSERT_NE(q.widget(), nullptr);
    EXPECT_EQ(win::widgetOf(h), q.widget());
    EXPECT_TRUE(q.widget()->isHidden());
    EXPECT_EQ(q.hWnd(), h);

    // Moved into a picture box while waiting, it shows there.
    f.Pic(4).setVisible(true);
    ASSERT_NE(f.Pic(4).widget(), nullptr);
    EXPECT_EQ(f.Pic(4).widget()->parentWidget(), f.Box->hostWidget());

    // An element loaded at run time has its widget at once, hidden, as before.
    f.Pic.Load(9);
    ASSERT_NE(f.Pic(9).widget(), nullptr);
    EXPECT_TRUE(f.Pic(9).widget()->isHidden());

    // Loaded again, the design's hidden pictures wait again.
    Unload(f);
    Load(f);
    EXPECT_EQ(f.Pic(1).widget(), nullptr);
    EXPECT_NE(f.Pic(0).widget(), nullptr);
}

// A picture whose widget is made late stacks as one made with the control: under what was
// made after it, unless that was sent to the back or the picture brought to the front since.
TEST(Images, APictureShownLateStacksAsOneMadeAtOnce)
{
    struct Case {
        const char* what;
        std::function<void(PicturesForm&)> meanwhile;
        // The expected order of the form's control widgets, bottom first, by name.
        std::vector<std::string> order;
    };
    const std::vector<Case> cases = {
        {"shown in another order than made",
         [](PicturesForm& f) {
             for (int i : {3, 1, 2})
                 f.Pic(i).setVisible(true);
         },
         {"Box", "Pic0", "Over0", "Pic1", "Over1", "Pic2", "Over2", "Pic3", "Over3", "Over4"}},
        {"a label made after it sent to the back",
         [](PicturesForm& f) {
             f.Over(2).ZOrder(vbSendToBack);
             f.Pic(2).setVisible(true);
         },
         {"Over2", "Box", "Pic0", "Over0", "Over1", "Pic2", "Over3", "Over4"}},
        {"a label made before it brought to the front",
         [](PicturesForm& f) {
             f.Over(0).ZOrder(vbBringToFront);
             f.Pic(3).setVisible(true);
         },
         {"Box", "Pic0", "Over1", "Over2", "Pic3", "Over3", "Over4", "Over0"}},
        {"itself brought to the front while hidden",
         [](PicturesForm& f) {
             f.Pic(1).ZOrder(vbBringToFront);
             f.Pic(1).setVisible(true);
         },
         {"Box", "Pic0", "Over0", "Over1", "Over2", "Over3", "Over4", "Pic1"}},
    };
    for (const Case& c : cases) {
        vb::ScopedVirtualClock clock;
        PicturesForm f;
        Load(f);
        c.meanwhile(f);
        std::map<QWidget*, std::string> names{{f.Box->widget(), "Box"}};
        for (int i = 0; i <= 4; ++i) {
            if (QWidget* w = f.Pic(i).widget())
                names[w] = "Pic" + std::to_string(i);
            names[f.Over(i).widget()] = "Over" + std::to_string(i);
        }
        std::vector<std::string> order;
        for (QWidget* w : stacking(f.hostWidget()))
            order.push_back(names.count(w) ? names[w] : "?");
        EXPECT_EQ(order, c.order) << c.what;
    }
}

namespace {

// Pictures the design leaves hidden, side by side, between a label made before them (the
// form's own, made with its controls) and one the design makes after them.
class RowForm : public Form {
public:
    Ctl<Label> Under{this, "Under"};
    ControlArray<forms::Image> Pic{this, "Pic"};
    ControlArray<Label> Over{this, "Over"};

protected:
    void design() override
    {
        Move(0, 0, 9000, 6000);
        for (int i = 0; i <= 2; ++i) {
            Pic.Load(i);
            Pic(i).Move(150 + 300 * i, 150, 600, 600);
            Pic(i).setVisible(false);
        }
        Under->Move(0, 0, 1500, 900);
        Over.Load(0);
        Over(0).Move(0, 0, 1500, 900);
    }
};

} // namespace

// Widgets made late stack in the order their controls were made, whatever the order they are
// shown in: one shown earlier does not end up over one made after it.
TEST(Images, PicturesShownLateInAnyOrderStackInTheOrderMade)
{
    const std::vector<std::vector<int>> orders = {{0, 1, 2}, {2, 1, 0}, {1, 0, 2}, {2, 0, 1}};
    for (const std::vector<int>& shown : orders) {
        vb::ScopedVirtualClock clock;
        RowForm f;
        Load(f);
        for (int i : shown)
            f.Pic(i).setVisible(true);
        std::map<QWidget*, std::string> names{{f.Under->widget(), "Under"},
                                              {f.Over(0).widget(), "Over"}};
        for (int i = 0; i <= 2; ++i)
            names[f.Pic(i).widget()] = "Pic" + std::to_string(i);
        std::vector<std::string> order;
        for (QWidget* w : stacking(f.hostWidget()))
            order.push_back(names.count(w) ? names[w] : "?");
        const std::vector<std::string> want = {"Under", "Pic0", "Pic1", "Pic2", "Over"};
        EXPECT_EQ(order, want) << shown[0] << shown[1] << shown[2];
    }
}

namespace {

// Labels made the way a window's design makes its notices and captions: hidden.
class LabelsForm : public Form {
public:
    ControlArray<Label> Note{this, "Note"};

protected:
    void design() override
    {
        Move(0, 0, 9000, 6000);
        for (int i = 0; i <= 1; ++i) {
            Note.Load(i);
            Note(i).Move(150, 150 + 1500 * i, 2400, 900);
            Note(i).setVisible(false);
        }
    }
};

} // namespace

// A label the design leaves hidden holds no widget until it is shown; what is set meanwhile
// shows as on a label made with its widget (one loaded after the design) given the same.
TEST(Labels, AHiddenLabelOfTheDesignShowsWhatWasSetMeanwhileAsOneMadeWithItsWidget)
{
    struct Case {
        const char* what;
        std::function<void(Label&)> set;
    };
    const std::vector<Case> cases = {
        {"a caption with a mnemonic", [](Label& l) { l.setCaption("&Address && more"); }},
        {"centred, word-wrapped, bordered",
         [](Label& l) {
             l.setCaption("A caption long enough to wrap onto a second line");
             l.setAlignment(vbCenter);
             l.setWordWrap(true);
             l.setBorderStyle(1);
         }},
        {"kept to one line",
         [](Label& l) {
             l.setCaption("A caption long enough to wrap onto a second line and more");
             l.setOneLine(true);
         }},
        {"right-justified in its own colours",
         [](Label& l) {
             l.setBackColor(0x00FFFF);
             l.setForeColor(0xFF0000);
             l.setAlignment(vbRightJustify);
             l.setCaption("Right");
         }},
        {"sized to its caption in a bold font",
         [](Label& l) {
             l.setFontBold(true);
             l.setAutoSize(true);
             l.setCaption("Fits");
         }},
        {"transparent, without mnemonics",
         [](Label& l) {
             l.setBackStyle(0);
             l.setUseMnemonic(false);
             l.setCaption("&Kept");
         }},
    };
    for (const Case& c : cases) {
        vb::ScopedVirtualClock clock;
        LabelsForm f;
        Load(f);
        Label& late = f.Note(0);
        EXPECT_EQ(late.widget(), nullptr) << c.what;
        f.Note.Load(2); // loaded after the design: its widget is made at once
        Label& made = f.Note(2);
        ASSERT_NE(made.widget(), nullptr) << c.what;
        made.Move(150, 150, 2400, 900);
        for (Label* l : {&late, &made})
            c.set(*l);
        EXPECT_EQ(late.Width(), made.Width()) << c.what;
        EXPECT_EQ(late.Height(), made.Height()) << c.what;

        f.Show();
        made.setVisible(true);
        const QImage want = made.widget()->grab().toImage();
        made.setVisible(false);
        late.setVisible(true);
        auto* l = qobject_cast<QLabel*>(late.widget());
        ASSERT_NE(l, nullptr) << c.what;
        auto* m = qobject_cast<QLabel*>(made.widget());
        EXPECT_EQ(l->text(), m->text()) << c.what;
        EXPECT_EQ(l->alignment(), m->alignment()) << c.what;
        EXPECT_EQ(l->wordWrap(), m->wordWrap()) << c.what;
        EXPECT_EQ(l->frameStyle(), m->frameStyle()) << c.what;
        EXPECT_EQ(l->autoFillBackground(), m->autoFillBackground()) << c.what;
        EXPECT_EQ(l->focusPolicy(), m->focusPolicy()) << c.what;
        EXPECT_EQ(l->geometry(), m->geometry()) << c.what;
        EXPECT_EQ(l->grab().toImage(), want) << c.what;
        EXPECT_EQ(f.Note(1).widget(), nullptr) << c.what;
    }
}
