// Command buttons and check boxes a form's design leaves hidden make their widgets when first
// shown; until then they keep what is set, and once made they look and act as buttons made
// with their widgets.

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/forms/check_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/text_box.h"
#include "platform/vb/clock.h"
#include "platform/win/sys_colors.h"

using namespace forms;

namespace {

// Buttons the design leaves hidden (an array element and a declared one) between two text
// boxes; elements loaded after the design make their widgets at once.
class ButtonsForm : public Form {
public:
    Ctl<TextBox> Before{this, "Before"};
    ControlArray<CommandButton> Cmd{this, "Cmd"};
    Ctl<CommandButton> Declared{this, "Declared"};
    ControlArray<CheckBox> Chk{this, "Chk"};
    Ctl<CheckBox> DeclaredCheck{this, "DeclaredCheck"};
    Ctl<TextBox> After{this, "After"};

protected:
    // A button stays without a widget because it is hidden before the design ends. Element 1 of
    // either array is not loaded here, so that a test can load it after Load has returned and get
    // a button with a widget to compare with.
    void design() override
    {
        Move(0, 0, 9000, 7000);
        Before->Move(120, 120, 2400, 315);
        Cmd.Load(0);
        Cmd(0).setVisible(false);
        Declared->setVisible(false);
        Chk.Load(0);
        Chk(0).setVisible(false);
        DeclaredCheck->setVisible(false);
        After->Move(120, 5000, 2400, 315);
    }
};

// The fill is needed: a QImage made from a size and a format starts with undefined pixels, and the
// pictures of two buttons could then differ by chance.
QImage picture(QColor colour)
{
    QImage img(16, 16, QImage::Format_ARGB32);
    img.fill(colour);
    return img;
}

// What a button's widget shows and how it takes the keys and the mouse.
std::string widgetState(QAbstractButton* b)
{
    // A missing widget gives a text of its own, so a comparison fails with a readable message
    // instead of a crash.
    if (!b)
        return "no widget";
    const QPalette pal = b->palette();
    // Each arg call fills the lowest marker still left, so the calls must stand in the order of
    // the numbers. The string is built in pieces, each filled before it is appended, which lets
    // every piece count from %1 again.
    QString s = QString("%1 text '%2' icon %3 %4x%5 dir %6 enabled %7 tip '%8' focus %9")
                    .arg(b->metaObject()->className())
                    .arg(b->text())
                    .arg(b->icon().isNull() ? "none" : "set")
                    .arg(b->iconSize().width())
                    .arg(b->iconSize().height())
                    .arg(int(b->layoutDirection()))
                    .arg(b->isEnabled())
                    .arg(b->toolTip())
                    .arg(int(b->focusPolicy()));
    // WA_SetPalette is reported beside the colours because a palette set on the widget itself can
    // show the same colours now and yet behave differently when the inherited ones change.
    s += QString(" geometry %1,%2 %3x%4 fill %5 button %6 window %7 text %8 %9 %10 font %11")
             .arg(b->x())
             .arg(b->y())
             .arg(b->width())
             .arg(b->height())
             .arg(b->autoFillBackground())
             .arg(pal.color(QPalette::Button).name())
             .arg(pal.color(QPalette::Window).name())
             .arg(pal.color(QPalette::ButtonText).name())
             .arg(pal.color(QPalette::WindowText).name())
             .arg(b->testAttribute(Qt::WA_SetPalette))
             .arg(b->font().toString());
    // Without a cursor of its own a widget answers with its parent's, so -1 stands for none set
    // and keeps an inherited shape from passing as the button's own.
    s += QString(" cursor %1 drops %2 checked %3")
             .arg(b->testAttribute(Qt::WA_SetCursor) ? int(b->cursor().shape()) : -1)
             .arg(b->acceptDrops())
             .arg(b->isChecked());
    // A check box in the graphical style is a push button too, so this part also describes those;
    // checkable tells them from command buttons.
    if (auto* p = qobject_cast<QPushButton*>(b))
        s += QString(" default %1 auto %2 checkable %3")
                 .arg(p->isDefault())
                 .arg(p->autoDefault())
                 .arg(p->isCheckable());
    if (auto* c = qobject_cast<QCheckBox*>(b))
        s += QString(" state %1 tristate %2").arg(int(c->checkState())).arg(c->isTristate());
    return s.toStdString();
}

// Sets what a case sets on the button the design left hidden and on one made with its widget,
// shows both in turn and compares them: what they answer, the Click events, the widgets and
// their pictures, also after a change of the system colours.
template <class Kind>
void compareWithOneMadeAtOnce(Kind& late, Kind& made, ButtonsForm& f,
                              const std::function<void(Kind&)>& set,
                              const std::function<std::string(Kind&)>& answers, bool makesWidget)
{
    // Preconditions: late was hidden by the design and has no widget yet, made was loaded
    // afterwards and has one. A failed ASSERT leaves only this function, so the caller still goes
    // on to unload the form.
    EXPECT_EQ(late.widget(), nullptr);
    ASSERT_NE(made.widget(), nullptr);
    made.setVisible(false);
    int clicks[2] = {0, 0};
    int k = 0;
    // Both get the same place, since geometry is part of the compared state: 600, 900, 1800, 600
    // twips are 40, 60, 120, 40 pixels at 15 twips to a pixel. The set function runs after this
    // Move, so a case may still change the place.
    for (Kind* b : {&late, &made}) {
        b->Move(600, 900, 1800, 600);
        // k is captured by value, so late counts in clicks[0] and made in clicks[1]; by reference
        // both would use the final k, 2, past the end of the array. Connecting before set runs
        // also counts the clicks that setting raises. The handlers refer to the local array, so
        // neither button may be clicked after this function returns.
        b->Click.connect([&clicks, k] { ++clicks[k]; });
        set(*b);
        ++k;
    }
    // A setter that makes the widget too early fails here even if everything looks right later.
    // This comes before the answers are read, so that only the case itself can have made the
    // widget.
    EXPECT_EQ(late.widget() != nullptr, makesWidget);
    EXPECT_EQ(answers(late), answers(made));
    EXPECT_EQ(clicks[0], clicks[1]);

    f.Show();
    // The two lie on the same spot, so they are shown one after the other. The picture of made is
    // taken while it is visible and kept for the comparison once late has taken its place.
    made.setVisible(true);
    const QImage want = made.widget()->grab().toImage();
    made.setVisible(false);
    late.setVisible(true);
    ASSERT_NE(late.widget(), nullptr);
    // Read only now, as late had no widget to point to before it was shown. Both pointers are used
    // to the end of the function, so nothing below may make a button's widget anew, as a change of
    // style does.
    auto* lateButton = static_cast<QAbstractButton*>(late.widget());
    auto* madeButton = static_cast<QAbstractButton*>(made.widget());
    // At this point late is visible and made is hidden, so widgetState must not report visibility,
    // or the two would never agree.
    EXPECT_EQ(widgetState(lateButton), widgetState(madeButton));
    EXPECT_EQ(lateButton->grab().toImage(), want);
    EXPECT_EQ(answers(late), answers(made));
    EXPECT_EQ(clicks[0], clicks[1]);

    // The system colours change: each follows them only if it was asked to.
    const int face = win::COLOR_BTNFACE;
    // The colour is kept to be put back below. Between the change and the restoring only EXPECT is
    // used: an ASSERT failing there would return early and leave the changed colour to whatever
    // runs next.
    const win::ColorValue kept = win::GetSysColor(face);
    const win::ColorValue other = win::RGB(90, 160, 60);
    ASSERT_TRUE(win::SetSysColors(1, &face, &other));
    // Delivers what the change of colour may have posted, so that the states are read after the
    // widgets have taken it in.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(widgetState(lateButton), widgetState(madeButton));
    ASSERT_TRUE(win::SetSysColors(1, &face, &kept));
    QCoreApplication::sendPostedEvents();

    // A user's click raises Click once on each.
    lateButton->click();
    madeButton->click();
    EXPECT_EQ(clicks[0], clicks[1]);
    EXPECT_EQ(answers(late), answers(made));
}

} // namespace

TEST(Buttons, AHiddenCommandButtonOfTheDesignShowsWhatWasSetMeanwhileAsOneMadeWithItsWidget)
{
    struct Case {
        const char* what;
        std::function<void(CommandButton&)> set;
        // A case that leaves this out expects that setting alone makes no widget.
        bool makesWidget = false;
    };
    const std::vector<Case> cases = {
        {"a caption with an access key", [](CommandButton& b) { b.setCaption("&Go && back"); }},
        {"graphical, with its pictures and colours",
         [](CommandButton& b) {
             b.setCaption("Pic");
             b.setStyle(vbButtonGraphical);
             b.setPicture(picture(Qt::red));
             b.setDisabledPicture(picture(Qt::gray));
             // Colours hold red in the low byte, as Windows colour values do: 0x00FFFF is yellow
             // and 0xFF0000 is blue.
             b.setBackColor(0x00FFFF);
             b.setForeColor(0xFF0000);
         }},
        {"graphical in the default colours",
         [](CommandButton& b) {
             b.setStyle(vbButtonGraphical);
             b.setCaption("Face");
         }},
        {"graphical, then standard again, its face colour changed between",
         [](CommandButton& b) {
             // The button with a widget goes through every step, while the hidden one can only
             // keep values; what was set under the graphical style must leave the same traces in
             // both, including the picture that is still set.
             b.setStyle(vbButtonGraphical);
             b.setBackColor(0x00FF00);
             b.setPicture(picture(Qt::blue));
             b.setStyle(vbButtonStandard);
             b.setBackColor(0x0000FF);
             b.setCaption("Back");
         }},
        {"standard in its own colours: the face stays the system's",
         [](CommandButton& b) {
             b.setBackColor(0x00FFFF);
             b.setForeColor(vbHighlight);
             b.setCaption("Std");
         }},
        {"in its own font, disabled, with a tip, out of the tab order, its own pointer",
         [](CommandButton& b) {
             b.setCaption("Font");
             b.setFontName("Courier New");
             b.setFontBold(true);
             b.setFontSize(12);
             b.setEnabled(false);
             b.setToolTipText("tip");
             b.setTabStop(false);
             b.setMousePointer(vbHourglass);
             b.setOLEDropMode(vbOLEDropManual);
         }},
        {"default and cancel, Value set",
         [](CommandButton& b) {
             b.setCaption("OK");
             b.setDefault(true);
             b.setCancel(true);
             b.setCancel(false);
             // If setting Value raises Click, it must do so as often without a widget as with one;
             // the counts are compared before the form is shown.
             b.setValue(true);
             b.setValue(false);
         }},
        {"its window handle asked for", [](CommandButton& b) { (void)b.hWnd(); }, true},
    };
    auto answers = [](CommandButton& b) {
        return QString("caption '%1' style %2 default %3 cancel %4 value %5 enabled %6 tab %7")
            .arg(b.Caption())
            .arg(b.Style())
            .arg(b.Default())
            .arg(b.Cancel())
            .arg(b.Value())
            .arg(b.Enabled())
            .arg(b.TabStop())
            .toStdString();
    };
    for (const Case& c : cases) {
        for (bool declared : {false, true}) {
            // The checks sit in a shared function, so without the trace a failure would not tell
            // which case and which kind of button it came from.
            SCOPED_TRACE(std::string(c.what) + (declared ? ", declared" : ", an element"));
            // Declared before the form and so destroyed after it: the form lives wholly under the
            // virtual clock. Each round takes a new form, because a button that has been shown has
            // its widget for good.
            vb::ScopedVirtualClock clock;
            ButtonsForm f;
            Load(f);
            f.Cmd.Load(1); // loaded after the design: its widget is made at once
            CommandButton& late = declared ? *f.Declared : f.Cmd(0);
            // The template argument must be written out: answers is a lambda, and Kind cannot be
            // deduced from a lambda passed for a std::function parameter.
            compareWithOneMadeAtOnce<CommandButton>(late, f.Cmd(1), f, c.set, answers,
                                                    c.makesWidget);
            Unload(f);
        }
    }
}

TEST(Buttons, AHiddenCheckBoxOfTheDesignShowsWhatWasSetMeanwhileAsOneMadeWithItsWidget)
{
    struct Case {
        const char* what;
        std::function<void(CheckBox&)> set;
        bool makesWidget = false;
    };
    const std::vector<Case> cases = {
        {"a caption with an access key, checked",
         [](CheckBox& b) {
             b.setCaption("&Remember");
             b.setValue(vbChecked);
         }},
        {"grey, the box on the right, in its own colours",
         [](CheckBox& b) {
             b.setCaption("Right");
             b.setValue(vbGrayed);
             b.setAlignment(1);
             b.setBackColor(0xC0FFC0);
             b.setForeColor(0x800000);
         }},
        {"checked and cleared again",
         [](CheckBox& b) {
             b.setValue(vbChecked);
             b.setValue(vbUnchecked);
             b.setCaption("Off");
         }},
        {"graphical with a picture, checked",
         [](CheckBox& b) {
             b.setStyle(vbButtonGraphical);
             b.setPicture(picture(Qt::green));
             b.setCaption("Down");
             b.setValue(vbChecked);
         }},
        {"graphical and standard again",
         [](CheckBox& b) {
             // The check box with a widget gets a new one at a change of style; the hidden one has
             // none to replace and must still end up the same.
             b.setStyle(vbButtonGraphical);
             b.setStyle(vbButtonStandard);
             b.setCaption("Again");
         }},
        {"a long caption wrapped in a bold font, disabled, with a tip, out of the tab order",
         [](CheckBox& b) {
             // The control is 1800 twips wide by now, 120 pixels, so this caption needs several
             // lines.
             b.setCaption("A caption far too long for one line of the box");
             b.setFontBold(true);
             b.setEnabled(false);
             b.setToolTipText("tip");
             b.setTabStop(false);
         }},
        {"the caption measured", [](CheckBox& b) { (void)b.CaptionLeft(); }, true},
    };
    auto answers = [](CheckBox& b) {
        return QString("caption '%1' style %2 value %3 alignment %4 enabled %5 tab %6")
            .arg(b.Caption())
            .arg(b.Style())
            .arg(b.Value())
            .arg(b.Alignment())
            .arg(b.Enabled())
            .arg(b.TabStop())
            .toStdString();
    };
    for (const Case& c : cases) {
        for (bool declared : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (declared ? ", declared" : ", an element"));
            vb::ScopedVirtualClock clock;
            ButtonsForm f;
            Load(f);
            f.Chk.Load(1);
            CheckBox& late = declared ? *f.DeclaredCheck : f.Chk(0);
            compareWithOneMadeAtOnce<CheckBox>(late, f.Chk(1), f, c.set, answers, c.makesWidget);
            Unload(f);
        }
    }
}

TEST(Buttons, AHiddenCheckBoxMeasuresItsCaptionAsOneMadeWithItsWidget)
{
    vb::ScopedVirtualClock clock;
    ButtonsForm f;
    Load(f);
    f.Chk.Load(1);
    CheckBox& late = f.Chk(0);
    CheckBox& made = f.Chk(1);
    made.setVisible(false);
    for (CheckBox* b : {&late, &made})
        b->setFontSize(14);
    const QString text = "CPU: 100 %";
    // Asked before CaptionLeft, which makes the widget of a hidden check box, as the last case of
    // the test above expects. The other way round, the width would no longer be measured without a
    // widget.
    EXPECT_EQ(late.CaptionTextWidth(text), made.CaptionTextWidth(text));
    EXPECT_EQ(late.CaptionLeft(), made.CaptionLeft());
    // Equality alone would also hold if both answered 0.
    EXPECT_GT(late.CaptionLeft(), 0);
}

namespace {

// Text boxes and buttons that take the focus: the declared ones made in the order declared,
// then the elements the design loads; the buttons hidden by the design or not.
class ButtonsTabForm : public Form {
public:
    // The design reads both flags, so they must be set before Load; later changes have no effect.
    bool hideButtons = true;
    bool styleInDesign = true;
    Ctl<TextBox> Before{this, "Before"};
    Ctl<CommandButton> Cmd{this, "Cmd"};
    Ctl<TextBox> After{this, "After"};
    ControlArray<CheckBox> Chk{this, "Chk"};

protected:
    void design() override
    {
        Move(0, 0, 9000, 7000);
        Before->Move(120, 120, 2400, 315);
        Cmd->Move(120, 600, 1200, 375);
        After->Move(120, 5000, 2400, 315);
        Chk.Load(0);
        Chk(0).Move(120, 1200, 1200, 375);
        Chk.Load(1);
        Chk(1).Move(120, 1800, 1200, 375);
        // Hiding comes before the change of style below, so in the hidden cases the style changes
        // on a check box without a widget, which must still move to the end of the order.
        if (hideButtons) {
            Cmd->setVisible(false);
            Chk(0).setVisible(false);
            Chk(1).setVisible(false);
        }
        // Made anew by the change of style: last in the focus chain, as a widget made now.
        if (styleInDesign)
            Chk(0).setStyle(vbButtonGraphical);
    }
};

} // namespace

TEST(Buttons, ButtonsMadeWhenShownTakeTheirPlaceInTheTabOrder)
{
    const struct {
        const char* what;
        bool hidden;
        bool styleInDesign;
        // Indexes into the buttons array of the test; empty where the design already shows them.
        std::vector<int> showOrder; // 0 the command button, 1 and 2 the check boxes
    } cases[] = {
        {"shown by the design", false, true, {}},
        {"shown by the design, a style changed after the load", false, false, {}},
        {"hidden, shown in the order made", true, true, {0, 1, 2}},
        {"hidden, shown the other way round", true, true, {2, 1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        vb::ScopedVirtualClock clock;
        ButtonsTabForm f;
        f.hideButtons = c.hidden;
        f.styleInDesign = c.styleInDesign;
        Load(f);
        if (!c.styleInDesign)
            f.Chk(0).setStyle(vbButtonGraphical);
        f.Show();
        Control* buttons[] = {&*f.Cmd, &f.Chk(0), &f.Chk(1)};
        for (int i : c.showOrder)
            buttons[i]->setVisible(true);
        QWidget* window = f.hostWidget()->window();
        // Collected after the loop above, since a hidden button has no widget before it is shown.
        // The order is the same for all cases: Before, Cmd and After as declared, then Chk(1), and
        // Chk(0) last because its change of style came after both were loaded.
        const std::vector<QWidget*> controls = {f.Before->widget(), f.Cmd->widget(),
                                                f.After->widget(), f.Chk(1).widget(),
                                                f.Chk(0).widget()};
        std::vector<QWidget*> chain;
        // The focus chain is a ring that also passes through widgets other than these controls.
        // The walk ends on coming back to the window and keeps only the controls, in the order
        // met.
        for (QWidget* w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain()) {
            if (std::find(controls.begin(), controls.end(), w) != controls.end())
                chain.push_back(w);
        }
        EXPECT_EQ(chain, controls);

        // Without an active window the application has no focus widget, and there would be nothing
        // to send Tab to.
        QApplication::setActiveWindow(window);
        f.Before->SetFocus();
        for (std::size_t i = 1; i < controls.size(); ++i) {
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), controls[i]) << i;
        }
        Unload(f);
    }
}

namespace {

// A text box and a default and cancel button with an access key, the button hidden by the
// design or loaded after it.
class KeysForm : public Form {
public:
    // Read by the design, so it must be set before Load. If false, the caller loads the button
    // itself.
    bool late = true;
    Ctl<TextBox> Text{this, "Text"};
    ControlArray<CommandButton> Cmd{this, "Cmd"};

protected:
    void design() override
    {
        Move(0, 0, 6000, 4000);
        Text->Move(120, 120, 2400, 315);
        if (late) {
            Cmd.Load(0);
            Cmd(0).setVisible(false);
        }
    }
};

// What the window's keys did: the text box's key presses and the button's clicks.
struct KeysSeen {
    // Character codes from KeyPress, with -1 after each of the first two rounds, so that a key
    // taken in the wrong round shows up as a difference.
    std::vector<int> typed;
    int clicks = 0;
};

KeysSeen playKeys(bool late)
{
    vb::ScopedVirtualClock clock;
    KeysForm f;
    f.late = late;
    Load(f);
    // Loaded after the design, the button has its widget at once and is only then hidden; from
    // here on both kinds are treated alike.
    if (!late) {
        f.Cmd.Load(0);
        f.Cmd(0).setVisible(false);
    }
    CommandButton& b = f.Cmd(0);
    b.Move(120, 900, 1200, 375);
    b.setCaption("&Go");
    b.setDefault(true);
    b.setCancel(true);
    KeysSeen seen;
    f.Text->KeyPress.connect([&seen](int& ascii) { seen.typed.push_back(ascii); });
    b.Click.connect([&seen] { ++seen.clicks; });
    f.Show();
    QWidget* window = f.hostWidget()->window();
    QApplication::setActiveWindow(window);
    f.Text->SetFocus();
    QWidget* text = f.Text->widget();
    auto keys = [&] {
        for (Qt::Key k : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
            QTest::keyClick(text, k);
        QTest::keyClick(text, Qt::Key_G, Qt::AltModifier);
        // An access key clicks a moment later, as a button pressed and let go.
        QTest::qWait(300);
        // A plain letter at the end shows whether the text box still takes keys after the others.
        QTest::keyClick(text, Qt::Key_A);
    };
    keys(); // hidden: the keys click nothing
    seen.typed.push_back(-1);
    // Adding 100 marks the end of a round. For a button that works, the sum runs 0, 100, 104, 204,
    // 205.
    seen.clicks += 100;
    b.setVisible(true);
    f.Text->SetFocus();
    keys();
    seen.typed.push_back(-1);
    seen.clicks += 100;
    b.setDefault(false);
    b.setCancel(false);
    // The clicks of the round before may have moved the focus to the button.
    f.Text->SetFocus();
    keys();
    // The handlers refer to seen, which is destroyed before the form, so the form is unloaded
    // while seen still exists.
    Unload(f);
    return seen;
}

} // namespace

TEST(Buttons, AHiddenDefaultButtonTakesTheWindowsKeysAsOneMadeWithItsWidget)
{
    const KeysSeen late = playKeys(true);
    const KeysSeen made = playKeys(false);
    EXPECT_EQ(late.typed, made.typed);
    EXPECT_EQ(late.clicks, made.clicks);
    // Shown, Enter, the keypad's Enter, Esc and the access key each click it once; hidden or
    // neither default nor cancel, only the access key does.
    EXPECT_EQ(made.clicks, 200 + 4 + 1);
}
