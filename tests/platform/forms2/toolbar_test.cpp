#include <QAction>
#include <QMenu>
#include <QSet>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <utility>

#include "platform/forms/form.h"
#include "platform/forms/image_list.h"
#include "platform/forms/toolbar.h"
#include "platform/vb/clock.h"

using namespace forms;

namespace {

class ToolbarForm : public Form {
public:
    ControlArray<Toolbar> Toolbar8{this, "Toolbar8"};
    Ctl<ImageList> ImageList1{this, "ImageList1"};
    // Set before the form loads: what the bar is given before its buttons are added.
    std::function<void(Toolbar&)> beforeButtons;
    int backStyle = tbrDefault;

protected:
    void design() override
    {
        Move(0, 0, 12000, 6000);
        Toolbar8.Load(0);
        Toolbar8(0).Move(0, 0, 9000, 600);
        if (beforeButtons)
            beforeButtons(Toolbar8(0));
        QImage img(16, 16, QImage::Format_ARGB32);
        img.fill(Qt::blue);
        ImageList1->Add("back", img);
        ImageList1->Add("color", img);
        Toolbar8(0).setImageList(&*ImageList1);
        ButtonCollection& b = Toolbar8(0).Buttons();
        b.Add(0, "back", "Back", backStyle, "back");
        b.Add(0, "sep", "", tbrSeparator);
        b.Add(0, "bold", "Bold", tbrCheck);
        b.Add(0, "g1", "One", tbrButtonGroup);
        b.Add(0, "g2", "Two", tbrButtonGroup);
        b.Add(0, "combo", "", tbrPlaceholder);
        b.Add(0, "color", "Color", tbrDropdown, "color");
    }
};

QToolButton* qtButton(Toolbar& tb, const QString& caption)
{
    for (QToolButton* b : tb.widget()->findChildren<QToolButton*>()) {
        if (b->text() == caption)
            return b;
    }
    return nullptr;
}

// The actions a button's menu shows when it drops down: it makes them then.
QList<QAction*> droppedDown(QMenu* menu)
{
    menu->popup(QPoint(0, 0));
    const QList<QAction*> actions = menu->actions();
    menu->hide();
    return actions;
}

} // namespace

TEST(ToolbarControl, ButtonClickCarriesTheButtonAndStylesBehave)
{
    vb::ScopedVirtualClock clock;
    ToolbarForm f;
    Toolbar& tb = f.Toolbar8(0);
    QStringList clicks;
    f.Toolbar8.ButtonClick.connect([&](int Index, ToolbarButton& b) {
        clicks << QStringLiteral("%1:%2:%3").arg(Index).arg(b.Key()).arg(b.Value());
    });
    f.Show();

    QTest::mouseClick(qtButton(tb, "Back"), Qt::LeftButton);
    QTest::mouseClick(qtButton(tb, "Bold"), Qt::LeftButton); // a check button toggles
    QTest::mouseClick(qtButton(tb, "Bold"), Qt::LeftButton);
    QTest::mouseClick(qtButton(tb, "One"), Qt::LeftButton);
    QTest::mouseClick(qtButton(tb, "Two"), Qt::LeftButton); // releases One
    QTest::mouseClick(qtButton(tb, "Two"), Qt::LeftButton); // stays pressed
    EXPECT_EQ(clicks,
              (QStringList{"0:back:0", "0:bold:1", "0:bold:0", "0:g1:1", "0:g2:1", "0:g2:1"}));
    EXPECT_EQ(tb.Buttons("g1").Value(), tbrUnpressed);
    EXPECT_FALSE(qtButton(tb, "One")->isChecked());

    // Value set by code presses the button without a ButtonClick.
    clicks.clear();
    tb.Buttons("g1").setValue(tbrPressed);
    tb.Buttons("bold").setValue(tbrPressed);
    EXPECT_EQ(tb.Buttons("g2").Value(), tbrUnpressed);
    EXPECT_TRUE(qtButton(tb, "Bold")->isChecked());
    EXPECT_TRUE(clicks.isEmpty());

    // A hidden or disabled button gets no clicks.
    tb.Buttons("back").setEnabled(false);
    QTest::mouseClick(qtButton(tb, "Back"), Qt::LeftButton);
    EXPECT_TRUE(clicks.isEmpty());
}

TEST(ToolbarControl, ButtonMenusRaiseButtonMenuClick)
{
    vb::ScopedVirtualClock clock;
    ToolbarForm f;
    Toolbar& tb = f.Toolbar8(0);
    ToolbarButton& color = tb.Buttons("color");
    color.ButtonMenus().Add(0, "a1", "Red");
    color.ButtonMenus().Add(0, "a3", "Blue");
    color.ButtonMenus().Add(2, "a2", "Green");
    color.ButtonMenus("a3").setVisible(false);
    EXPECT_THROW(color.ButtonMenus().Add(0, "a1", "again"), Error);
    EXPECT_EQ(color.ButtonMenus().Count(), 3);
    EXPECT_EQ(color.ButtonMenus(2).Key(), "a2");

    QStringList picked;
    tb.ButtonMenuClick.connect(
        [&](ButtonMenu& m) { picked << m.Parent().Key() + "/" + m.Key() + "/" + m.Text(); });
    QMenu* menu = qtButton(tb, "Color")->menu();
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> actions = droppedDown(menu);
    ASSERT_EQ(actions.size(), 3);
    EXPECT_EQ(actions.at(1)->text(), "Green");
    EXPECT_FALSE(actions.at(2)->isVisible());
    actions.at(1)->trigger();
    EXPECT_EQ(picked, (QStringList{"color/a2/Green"}));

    // The main part of a drop-down button is a button like the others.
    int buttonClicks = 0;
    tb.ButtonClick.connect([&](ToolbarButton& b) { buttonClicks += b.Key() == "color"; });
    f.Show();
    QToolButton* qb = qtButton(tb, "Color");
    QTest::mouseClick(qb, Qt::LeftButton, {}, QPoint(4, qb->height() / 2));
    EXPECT_EQ(buttonClicks, 1);

    color.ButtonMenus().Clear();
    EXPECT_TRUE(droppedDown(menu).isEmpty());
}

TEST(ToolbarControl, LayoutPlaceholdersAndCollectionErrors)
{
    vb::ScopedVirtualClock clock;
    ToolbarForm f;
    Toolbar& tb = f.Toolbar8(0);
    ButtonCollection& b = tb.Buttons();
    EXPECT_EQ(b.Count(), 7);
    EXPECT_EQ(b("combo").Index(), 6);
    try {
        b.Add(0, "back", "dup");
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.Number(), 35602);
    }
    EXPECT_THROW(b.Add(0, "x", "bad style", 9), Error);
    EXPECT_THROW(b("nope"), Error);
    EXPECT_EQ(b.Count(), 7);

    // Left to right: the separator is 8 pixels, the placeholder as wide as it is told.
    EXPECT_EQ(b("back").Left(), 0);
    EXPECT_EQ(b("sep").Left(), b("back").Width());
    EXPECT_EQ(b("sep").Width(), 8 * 15);
    EXPECT_EQ(b("bold").Left(), b("back").Width() + 120);
    EXPECT_EQ(b("g1").Width(), b("back").Width()); // captions below: one shared width
    b("combo").setWidth(1500);
    EXPECT_EQ(b("combo").Width(), 1500);
    EXPECT_EQ(b("color").Left(), b("combo").Left() + 1500);
    b("back").setWidth(5000); // only placeholders take a width
    EXPECT_EQ(b("back").Width(), tb.ButtonWidth());

    // A hidden button takes no room.
    const double comboLeft = b("combo").Left();
    b("bold").setVisible(false);
    EXPECT_EQ(b("combo").Left(), comboLeft - b("g1").Width());

    // Captions beside the pictures: each button as wide as its own caption.
    tb.setTextAlignment(tbrTextAlignRight);
    EXPECT_LT(b("g1").Width(), b("color").Width());

    // Too narrow: the buttons wrap onto a second row.
    tb.setWidth(1500);
    EXPECT_GT(b("color").Top(), 0);
    tb.setWrappable(false);
    EXPECT_EQ(b("color").Top(), 0);

    b.Remove("sep");
    EXPECT_EQ(b("bold").Index(), 2);
    b.Clear();
    EXPECT_EQ(b.Count(), 0);
}

TEST(ToolbarControl, ButtonWidthsFollowEachChangeOfCaptionAndFontAsAFreshBarWould)
{
    vb::ScopedVirtualClock clock;
    // Each step's bar, changed step after step, must be laid out as a bar given that step's
    // caption and font at once: a width measured for an earlier caption or font never lingers.
    struct Step {
        double size;
        bool bold;
        const char* caption;
        int alignment;
    };
    const Step steps[] = {
        {8, false, "One", tbrTextAlignBottom},
        {14, false, "One", tbrTextAlignBottom},
        {14, true, "One", tbrTextAlignBottom},
        {8, false, "A much longer caption", tbrTextAlignBottom},
        {8, false, "One", tbrTextAlignBottom},
        {14, true, "One", tbrTextAlignRight},
        {8, false, "A much longer caption", tbrTextAlignRight},
        {8, false, "One", tbrTextAlignRight},
    };
    auto setLook = [](Toolbar& tb, const Step& s) {
        tb.setFontSize(s.size);
        tb.setFontBold(s.bold);
        tb.setTextAlignment(s.alignment);
    };
    auto apply = [&](Toolbar& tb, const Step& s) {
        setLook(tb, s);
        tb.Buttons("g1").setCaption(QString::fromLatin1(s.caption));
    };
    ToolbarForm changed;
    Toolbar& tb = changed.Toolbar8(0);
    QSet<double> widths;
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << s.size << (s.bold ? " bold " : " ") << s.caption);
        apply(tb, s);
        // Built with the step's font from the start: no caption measured in another font.
        ToolbarForm fresh;
        fresh.beforeButtons = [&](Toolbar& t) { setLook(t, s); };
        apply(fresh.Toolbar8(0), s);
        EXPECT_EQ(tb.ButtonWidth(), fresh.Toolbar8(0).ButtonWidth());
        for (int i = 1; i <= tb.Buttons().Count(); ++i) {
            EXPECT_EQ(tb.Buttons(i).Left(), fresh.Toolbar8(0).Buttons(i).Left()) << i;
            EXPECT_EQ(tb.Buttons(i).Width(), fresh.Toolbar8(0).Buttons(i).Width()) << i;
        }
        widths.insert(tb.Buttons("g1").Width());
    }
    EXPECT_GE(widths.size(), 4); // the steps do change the widths
}

namespace {

// What a bar's widgets show, in reading order: kind, place, text, state, tip, menu items.
std::string drawnButtons(Toolbar& tb)
{
    // Hidden widgets keep whatever place they had: only the visible ones are in reading order
    // (a placeholder of no width before what shares its place).
    QList<QWidget*> kids = tb.widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    std::stable_sort(kids.begin(), kids.end(), [&tb](QWidget* a, QWidget* b) {
        auto key = [&tb](QWidget* w) {
            return w->isVisibleTo(tb.widget()) ? std::tuple(w->y(), w->x(), w->width())
                                               : std::tuple(-1, -1, -1);
        };
        return key(a) < key(b);
    });
    QStringList out;
    for (QWidget* w : kids) {
        const QString kind = QString::fromLatin1(w->metaObject()->className());
        if (!w->isVisibleTo(tb.widget())) {
            out << kind + QStringLiteral(" hidden");
            continue;
        }
        QString s = QStringLiteral("%1 %2,%3 %4x%5 enabled %6")
                        .arg(kind)
                        .arg(w->x())
                        .arg(w->y())
                        .arg(w->width())
                        .arg(w->height())
                        .arg(w->isEnabled());
        if (auto* b = qobject_cast<QToolButton*>(w)) {
            s += QStringLiteral(" '%1' checked %2 tip '%3' icon %4 style %5")
                     .arg(b->text())
                     .arg(b->isChecked())
                     .arg(b->toolTip())
                     .arg(!b->icon().isNull())
                     .arg(int(b->toolButtonStyle()));
            if (QMenu* m = b->menu())
                for (QAction* a : droppedDown(m))
                    s += QStringLiteral(" [%1 %2]").arg(a->text()).arg(a->isVisible());
        }
        out << s;
    }
    return out.join(QLatin1Char('\n')).toStdString();
}

} // namespace

// A bar hidden when its buttons are added makes their widgets when first shown. Until then its
// buttons keep every property and are laid out as on a bar shown all along; once shown, it
// looks and works as that bar.
TEST(ToolbarControl, AHiddenBarMakesItsButtonsWhenShownAsABarShownAllAlong)
{
    vb::ScopedVirtualClock clock;
    auto change = [](Toolbar& tb) {
        ButtonCollection& b = tb.Buttons();
        b("color").ButtonMenus().Add(0, "a1", "Red");
        b("color").ButtonMenus().Add(0, "a2", "Blue");
        b("color").ButtonMenus("a2").setVisible(false);
        b("bold").setValue(tbrPressed);
        b("g2").setValue(tbrPressed);
        b("back").setEnabled(false);
        b("back").setToolTipText("Go back");
        b("g1").setCaption("Uno");
        b("combo").setWidth(1500);
        b("sep").setVisible(false);
        b.Add(3, "late", "Late", tbrCheck);
        b("late").setStyle(tbrDropdown);
        b("late").ButtonMenus().Add(0, "m", "Item");
    };
    ToolbarForm shown, hidden;
    hidden.beforeButtons = [](Toolbar& t) { t.setVisible(false); };
    Toolbar& s = shown.Toolbar8(0);
    Toolbar& h = hidden.Toolbar8(0);
    change(s);
    change(h);
    shown.Show();
    hidden.Show();
    EXPECT_TRUE(h.widget()->findChildren<QToolButton*>().isEmpty());
    auto sameLayout = [&] {
        EXPECT_EQ(h.ButtonWidth(), s.ButtonWidth());
        EXPECT_EQ(h.ButtonHeight(), s.ButtonHeight());
        for (int i = 1; i <= s.Buttons().Count(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(h.Buttons(i).Left(), s.Buttons(i).Left());
            EXPECT_EQ(h.Buttons(i).Top(), s.Buttons(i).Top());
            EXPECT_EQ(h.Buttons(i).Width(), s.Buttons(i).Width());
            EXPECT_EQ(h.Buttons(i).Height(), s.Buttons(i).Height());
        }
    };
    sameLayout();

    h.setVisible(true);
    sameLayout();
    EXPECT_EQ(drawnButtons(h), drawnButtons(s));
    EXPECT_EQ(h.widget()->grab().toImage(), s.widget()->grab().toImage());

    // Hidden again and changed, it stays as the other bar.
    h.setVisible(false);
    for (Toolbar* tb : {&s, &h}) {
        tb->Buttons("bold").setValue(tbrUnpressed);
        tb->Buttons().Add(0, "last", "Last");
        tb->Buttons("color").ButtonMenus().Add(1, "a0", "Green");
    }
    h.setVisible(true);
    sameLayout();
    EXPECT_EQ(drawnButtons(h), drawnButtons(s));

    // Its buttons and menus work.
    QStringList events;
    h.ButtonClick.connect([&](ToolbarButton& b) { events << b.Key(); });
    h.ButtonMenuClick.connect([&](ButtonMenu& m) { events << m.Key(); });
    QTest::mouseClick(qtButton(h, "Late"), Qt::LeftButton, {}, QPoint(4, 4));
    droppedDown(qtButton(h, "Color")->menu()).at(0)->trigger();
    EXPECT_EQ(events, (QStringList{"late", "a0"}));
}

// A drop-down button made another kind and back keeps its menu's items, each as changed
// meanwhile: the items let go of the actions of the menu that went with the old kind.
TEST(ToolbarControl, AButtonsMenuItemsOutliveAChangeOfItsKind)
{
    vb::ScopedVirtualClock clock;
    for (bool visible : {true, false}) {
        SCOPED_TRACE(visible);
        ToolbarForm f;
        f.beforeButtons = [visible](Toolbar& t) { t.setVisible(visible); };
        Toolbar& tb = f.Toolbar8(0);
        ToolbarButton& color = tb.Buttons("color");
        color.ButtonMenus().Add(0, "a1", "Red");
        color.ButtonMenus().Add(0, "a2", "Blue");
        color.setStyle(tbrDefault);
        color.ButtonMenus(1).setText("Green");
        color.ButtonMenus(2).setVisible(false);
        color.ButtonMenus(2).setEnabled(false);
        color.setStyle(tbrDropdown);
        tb.setVisible(true);
        QMenu* menu = qtButton(tb, "Color")->menu();
        ASSERT_NE(menu, nullptr);
        const QList<QAction*> actions = droppedDown(menu);
        ASSERT_EQ(actions.size(), 2);
        EXPECT_EQ(actions.at(0)->text(), "Green");
        EXPECT_FALSE(actions.at(1)->isVisible());
        EXPECT_FALSE(actions.at(1)->isEnabled());
    }
}

namespace {

// A menu's actions as text: "(text)" hidden, "text!" disabled.
QStringList actionTexts(const QList<QAction*>& actions)
{
    QStringList out;
    for (QAction* a : actions) {
        QString t = a->isVisible() ? a->text() : QStringLiteral("(%1)").arg(a->text());
        out << (a->isEnabled() ? t : t + QLatin1Char('!'));
    }
    return out;
}

} // namespace

// A drop-down menu shows its items as they are when it drops, whatever changed them while it
// was closed (a closed menu keeps the actions it had meanwhile), and the action chosen raises
// the item now in its place.
TEST(ToolbarControl, ADropDownMenuShowsItsItemsAsTheyAreWhenItDrops)
{
    vb::ScopedVirtualClock clock;
    // firstKey: the item the first action shown raises; keptKey: the item the menu's old first
    // action (Red's) raises before the drop.
    struct Case {
        const char* name;
        std::function<void(ButtonMenuCollection&)> change;
        QStringList shown;
        QString firstKey, keptKey;
    };
    const Case cases[] = {
        {"added at the end",
         [](ButtonMenuCollection& m) { m.Add(0, "a3", "Green"); },
         {"Red", "Blue", "Green"},
         "a1",
         "a1"},
        {"added in front",
         [](ButtonMenuCollection& m) { m.Add(1, "a0", "Green"); },
         {"Green", "Red", "Blue"},
         "a0",
         "a1"},
        {"removed", [](ButtonMenuCollection& m) { m.Remove("a1"); }, {"Blue"}, "a2", ""},
        {"cleared", [](ButtonMenuCollection& m) { m.Clear(); }, {}, "", ""},
        {"cleared and filled again, twice",
         [](ButtonMenuCollection& m) {
             for (const char* colour : {"Cyan", "Pink"}) {
                 m.Clear();
                 m.Add(0, QStringLiteral("b") + colour, colour);
                 m.Add(0, "b2", "Grey");
             }
         },
         {"Pink", "Grey"},
         "bPink",
         ""},
        {"renamed and disabled",
         [](ButtonMenuCollection& m) {
             m(1).setText("Green");
             m(2).setEnabled(false);
         },
         {"Green", "Blue!"},
         "a1",
         "a1"},
        // Qt reports a hidden action disabled too.
        {"hidden",
         [](ButtonMenuCollection& m) { m(1).setVisible(false); },
         {"(Red)!", "Blue"},
         "a1",
         "a1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ToolbarForm f;
        Toolbar& tb = f.Toolbar8(0);
        ButtonMenuCollection& items = tb.Buttons("color").ButtonMenus();
        items.Add(0, "a1", "Red");
        items.Add(0, "a2", "Blue");
        f.Show();
        QMenu* menu = qtButton(tb, "Color")->menu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(actionTexts(droppedDown(menu)), (QStringList{"Red", "Blue"}));

        QStringList picked;
        tb.ButtonMenuClick.connect([&](ButtonMenu& m) { picked << m.Key(); });
        const QList<QAction*> before = menu->actions();
        c.change(items);
        EXPECT_EQ(menu->actions(), before);
        // An action the menu had before the change raises its item while that is there, and
        // nothing for an item that is gone.
        before.first()->trigger();
        EXPECT_EQ(picked, c.keptKey.isEmpty() ? QStringList() : QStringList{c.keptKey});
        picked.clear();

        const QList<QAction*> shown = droppedDown(menu);
        EXPECT_EQ(actionTexts(shown), c.shown);
        EXPECT_EQ(actionTexts(droppedDown(menu)), c.shown);
        if (!shown.isEmpty())
            shown.first()->trigger();
        EXPECT_EQ(picked, c.firstKey.isEmpty() ? QStringList() : QStringList{c.firstKey});
    }
}

// A menu on screen follows its items at once, and items the program changes as the menu drops
// down show in that drop.
TEST(ToolbarControl, AnOpenMenuFollowsItsItemsAndItemsAddedAsItDropsShow)
{
    vb::ScopedVirtualClock clock;
    ToolbarForm f;
    Toolbar& tb = f.Toolbar8(0);
    ToolbarButton& color = tb.Buttons("color");
    color.ButtonMenus().Add(0, "a1", "Red");
    f.Show();
    QMenu* menu = qtButton(tb, "Color")->menu();
    ASSERT_NE(menu, nullptr);

    menu->popup(QPoint(0, 0));
    ASSERT_TRUE(menu->isVisible());
    color.ButtonMenus().Add(1, "a0", "Green");
    EXPECT_EQ(actionTexts(menu->actions()), (QStringList{"Green", "Red"}));
    color.ButtonMenus().Remove("a1");
    EXPECT_EQ(actionTexts(menu->actions()), (QStringList{"Green"}));
    menu->hide();

    tb.ButtonDropDown.connect([](ToolbarButton& b) {
        b.ButtonMenus().Clear();
        b.ButtonMenus().Add(0, "late", "Added as it drops");
    });
    EXPECT_EQ(actionTexts(droppedDown(menu)), (QStringList{"Added as it drops"}));
}

namespace {

// A bar with the three lists a window's bars are given: pictures, hot pictures and disabled
// pictures, in three colours so that a picture from the wrong list shows.
class ListsForm : public ToolbarForm {
public:
    Ctl<ImageList> ImageList2{this, "ImageList2"};
    Ctl<ImageList> ImageList3{this, "ImageList3"};

protected:
    void design() override
    {
        ToolbarForm::design();
        for (auto [list, colour] :
             {std::pair(&*ImageList2, Qt::red), std::pair(&*ImageList3, Qt::gray)}) {
            QImage img(16, 16, QImage::Format_ARGB32);
            img.fill(colour);
            list->Add("back", img);
            list->Add("color", img);
        }
    }
};

struct LookStep {
    const char* name;
    std::function<void(ListsForm&, Toolbar&)> apply;
};

// Each step changes what the buttons show; they add up, step after step.
const std::vector<LookStep>& lookSteps()
{
    static const std::vector<LookStep> steps = {
        {"hot pictures bound",
         [](ListsForm& f, Toolbar& tb) { tb.setHotImageList(&*f.ImageList2); }},
        {"disabled pictures bound, a button disabled",
         [](ListsForm& f, Toolbar& tb) {
             tb.setDisabledImageList(&*f.ImageList3);
             tb.Buttons("back").setEnabled(false);
         }},
        {"a picture given", [](ListsForm&, Toolbar& tb) { tb.Buttons("g1").setImage("color"); }},
        {"the pictures' list bound again",
         [](ListsForm& f, Toolbar& tb) { tb.setImageList(&*f.ImageList2); }},
        {"caption and tip",
         [](ListsForm&, Toolbar& tb) {
             tb.Buttons("bold").setCaption("Heavy");
             tb.Buttons("bold").setToolTipText("Make it heavy");
         }},
        {"tips off", [](ListsForm&, Toolbar& tb) { tb.setShowTips(false); }},
        {"flat", [](ListsForm&, Toolbar& tb) { tb.setStyle(tbrFlat); }},
        {"captions beside the pictures",
         [](ListsForm&, Toolbar& tb) { tb.setTextAlignment(tbrTextAlignRight); }},
        {"pressed",
         [](ListsForm&, Toolbar& tb) {
             tb.Buttons("bold").setValue(tbrPressed);
             tb.Buttons("g2").setValue(tbrPressed);
         }},
        {"kinds changed",
         [](ListsForm&, Toolbar& tb) {
             tb.Buttons("bold").setStyle(tbrDefault);
             tb.Buttons("back").setStyle(tbrCheck);
             tb.Buttons("back").setValue(tbrPressed);
         }},
        {"a picture taken away, the pictures' list let go",
         [](ListsForm&, Toolbar& tb) {
             tb.Buttons("color").setImage(QVariant());
             tb.setHotImageList(nullptr);
         }},
        {"a button hidden, one added",
         [](ListsForm&, Toolbar& tb) {
             tb.Buttons("g1").setVisible(false);
             tb.Buttons().Add(0, "late", "Late", tbrDefault, "back");
         }},
        {"tips on, captions below",
         [](ListsForm&, Toolbar& tb) {
             tb.setShowTips(true);
             tb.setTextAlignment(tbrTextAlignBottom);
         }},
    };
    return steps;
}

void applySteps(ListsForm& f, std::size_t upTo)
{
    for (std::size_t i = 0; i <= upTo; ++i)
        lookSteps()[i].apply(f, f.Toolbar8(0));
}

QImage barPicture(Toolbar& tb)
{
    return tb.widget()->grab().toImage();
}

} // namespace

// The buttons of a bar not on screen (in a window not shown yet, or hidden by the program with
// its buttons made ahead) get their pictures when the bar comes on screen or is drawn: after
// each step of changes, shown or drawn, such a bar shows what a bar changed on screen shows.
TEST(ToolbarControl, ABarNotOnScreenShowsEachChangeAsABarChangedOnScreen)
{
    vb::ScopedVirtualClock clock;
    // Changed step after step in a window never shown, drawn after each step.
    ListsForm drawn;
    for (std::size_t i = 0; i < lookSteps().size(); ++i) {
        SCOPED_TRACE(lookSteps()[i].name);
        // The reference: on screen all along, so every change is shown as made.
        ListsForm onScreen;
        onScreen.Show();
        applySteps(onScreen, i);
        const std::string expected = drawnButtons(onScreen.Toolbar8(0));
        const QImage picture = barPicture(onScreen.Toolbar8(0));

        lookSteps()[i].apply(drawn, drawn.Toolbar8(0));
        EXPECT_EQ(barPicture(drawn.Toolbar8(0)), picture);
        EXPECT_EQ(drawnButtons(drawn.Toolbar8(0)), expected);

        // Changed in a window not shown yet, then shown.
        ListsForm hidden;
        applySteps(hidden, i);
        hidden.Show();
        EXPECT_EQ(drawnButtons(hidden.Toolbar8(0)), expected);
        EXPECT_EQ(barPicture(hidden.Toolbar8(0)), picture);

        // Hidden by the program with its buttons made ahead, changed, then shown.
        ListsForm ahead;
        ahead.beforeButtons = [](Toolbar& t) { t.setVisible(false); };
        ahead.Show();
        ahead.Toolbar8(0).makeButtonsAhead();
        EXPECT_FALSE(ahead.Toolbar8(0).widget()->findChildren<QToolButton*>().isEmpty());
        applySteps(ahead, i);
        ahead.Toolbar8(0).setVisible(true);
        EXPECT_EQ(drawnButtons(ahead.Toolbar8(0)), expected);
        EXPECT_EQ(barPicture(ahead.Toolbar8(0)), picture);
    }
}

// A button made another of the plain, check and group kinds keeps its widget (the pressed-state
// toggle switches many); after any change of kind it shows as a button made that kind.
TEST(ToolbarControl, AButtonMadeAnotherKindShowsAsOneMadeThatKind)
{
    vb::ScopedVirtualClock clock;
    struct Change {
        int style;
        int value;
        bool sameWidget; // the button's widget before the change stays
    };
    const Change changes[] = {
        {tbrCheck, tbrPressed, true},          {tbrDefault, tbrUnpressed, true},
        {tbrButtonGroup, tbrPressed, true},    {tbrCheck, tbrPressed, true},
        {tbrCheck, tbrUnpressed, true},        {tbrDropdown, tbrUnpressed, false},
        {tbrDefault, tbrUnpressed, false},     {tbrSeparator, tbrUnpressed, false},
        {tbrCheck, tbrPressed, false},         {tbrPlaceholder, tbrUnpressed, false},
        {tbrButtonGroup, tbrUnpressed, false}, {tbrDefault, tbrUnpressed, true},
    };
    for (bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "on screen" : "in a window not shown");
        ToolbarForm changed;
        if (shown)
            changed.Show();
        Toolbar& tb = changed.Toolbar8(0);
        for (const Change& c : changes) {
            SCOPED_TRACE(testing::Message() << "kind " << c.style << " value " << c.value);
            QToolButton* before = qtButton(tb, "Back");
            tb.Buttons("back").setStyle(c.style);
            tb.Buttons("back").setValue(c.value);
            EXPECT_EQ(before && before == qtButton(tb, "Back"), c.sameWidget);

            ToolbarForm fresh;
            fresh.backStyle = c.style;
            if (shown)
                fresh.Show();
            fresh.Toolbar8(0).Buttons("back").setValue(c.value);
            EXPECT_EQ(barPicture(tb), barPicture(fresh.Toolbar8(0)));
            EXPECT_EQ(drawnButtons(tb), drawnButtons(fresh.Toolbar8(0)));
        }
    }
}
