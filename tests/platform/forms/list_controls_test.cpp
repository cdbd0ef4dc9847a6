#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDrag>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "platform/forms/check_box.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/forms/list_box.h"
#include "platform/forms/menu.h"
#include "platform/forms/screen.h"
#include "platform/forms/shared_menus.h"
#include "platform/forms/text_box.h"
#include "platform/forms/tree_view.h"
#include "platform/forms/units.h"
#include "platform/vb/clock.h"
#include "tests/support/paint_watch.h"

using namespace forms;

namespace {

class ListForm : public Form {
public:
    Ctl<ComboBox> Combo1{this, "Combo1"};
    Ctl<ComboBox> cmbday{this, "cmbday"};
    Ctl<ListBox> List1{this, "List1"};
    Ctl<Frame> Frame1{this, "Frame1"};
    ControlArray<CheckBox> Check1{this, "Check1"};
    ControlArray<OptionButton> Option1{this, "Option1"};
    Ctl<Menu> mnuFile{this, "mnuFile"};
    Ctl<Menu> mnuOpen{this, "mnuOpen"};
    ControlArray<Menu> mnuatop{this, "mnuatop"};
    Ctl<Menu> mnuSep{this, "mnuSep"};
    Ctl<Menu> mnuExit{this, "mnuExit"};
    Ctl<Menu> mnuPopup{this, "mnuPopup"};
    Ctl<Menu> mnuCopy{this, "mnuCopy"};

protected:
    void design() override
    {
        Move(0, 0, 9000, 7000);
        Combo1->Move(120, 120, 2400, 315);
        cmbday->setStyle(2);
        for (const char* d : {"Mon", "Tue", "Wed"})
            cmbday->AddItem(d);
        List1->Move(120, 600, 2400, 1500);
        Frame1->Move(3000, 120, 3000, 3000);
        for (int i = 0; i < 3; ++i) {
            Check1.Load(i);
            Option1.Load(i);
        }
        Option1(2).setContainer(*Frame1);
        mnuFile->setCaption("&File");
        mnuFile->setParentMenu(nullptr);
        mnuOpen->setCaption("&Open...");
        mnuOpen->setParentMenu(&*mnuFile);
        mnuatop.Load(0);
        mnuatop(0).setCaption("Top 0");
        mnuatop(0).setParentMenu(&*mnuFile);
        mnuSep->setCaption("-");
        mnuSep->setParentMenu(&*mnuFile);
        mnuExit->setCaption("E&xit");
        mnuExit->setParentMenu(&*mnuFile);
        mnuPopup->setCaption("Popup");
        mnuPopup->setParentMenu(nullptr);
        mnuPopup->setVisible(false);
        mnuCopy->setCaption("&Copy");
        mnuCopy->setParentMenu(&*mnuPopup);
    }
};

} // namespace

TEST(ListControls, SettingListIndexRaisesClickExactlyOnce)
{
    vb::ScopedVirtualClock clock;
    ListForm f;
    int comboClicks = 0, listClicks = 0, dayClicks = 0;
    f.Combo1->Click.connect([&] { ++comboClicks; });
    f.List1->Click.connect([&] { ++listClicks; });
    f.cmbday->Click.connect([&] { ++dayClicks; });
    for (const char* s : {"alpha", "beta", "gamma"}) {
        f.Combo1->AddItem(s);
        f.List1->AddItem(s);
    }
    EXPECT_EQ(comboClicks, 0); // adding items raises nothing
    EXPECT_EQ(listClicks, 0);
    f.Combo1->setListIndex(1);
    f.List1->setListIndex(1);
    f.cmbday->setListIndex(2);
    EXPECT_EQ(comboClicks, 1);
    EXPECT_EQ(listClicks, 1);
    EXPECT_EQ(dayClicks, 1);
    EXPECT_EQ(f.Combo1->Text(), "beta");
    EXPECT_EQ(f.List1->Text(), "beta");
    EXPECT_EQ(f.cmbday->Text(), "Wed");
    f.Combo1->setListIndex(1); // unchanged: no Click
    f.List1->setListIndex(1);
    EXPECT_EQ(comboClicks, 1);
    EXPECT_EQ(listClicks, 1);
    f.List1->setListIndex(-1);
    EXPECT_EQ(listClicks, 2);
    EXPECT_EQ(f.List1->ListIndex(), -1);
    EXPECT_THROW(f.List1->setListIndex(3), Error);
    EXPECT_EQ(listClicks, 2);
}

TEST(ListControls, ComboListEditing)
{
    vb::ScopedVirtualClock clock;
    ListForm f;
    ComboBox& c = *f.Combo1;
    int changes = 0;
    c.Change.connect([&] { ++changes; });
    c.AddItem("b");
    c.AddItem("a", 0);
    EXPECT_EQ(c.NewIndex(), 0);
    c.AddItem("c");
    EXPECT_EQ(c.ListCount(), 3);
    EXPECT_EQ(c.List(0), "a");
    c.setItemData(2, 42);
    EXPECT_EQ(c.ItemData(2), 42);
    EXPECT_EQ(c.ListIndex(), -1);
    c.setText("typed");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(c.Text(), "typed");
    EXPECT_EQ(c.ListIndex(), -1);
    // A text set by code shows from its start, also one wider than the box: the caret is not
    // left at its end, which would scroll the box to the text's tail.
    EXPECT_EQ(c.SelStart(), 0);
    c.setText(QStringLiteral("http://a.test/").repeated(20));
    EXPECT_EQ(c.SelStart(), 0);
    c.setSelStart(int(c.Text().size())); // where the code puts the caret, it stays
    EXPECT_EQ(c.SelStart(), int(c.Text().size()));
    c.setText("typed");
    EXPECT_EQ(changes, 3);
    c.setText("c"); // the text of an item selects it
    EXPECT_EQ(c.ListIndex(), 2);
    c.RemoveItem(2);
    EXPECT_EQ(c.ListCount(), 2);
    EXPECT_EQ(c.ListIndex(), -1);
    EXPECT_THROW(c.RemoveItem(5), Error);
    c.setDroppedWidth(300);
    EXPECT_EQ(c.DroppedWidth(), 300);
    c.Clear();
    EXPECT_EQ(c.ListCount(), 0);
    EXPECT_EQ(c.Text(), "");

    // A drop-down list takes only the text of an item.
    EXPECT_THROW(f.cmbday->setText("Sun"), Error);
    f.cmbday->setText("Tue");
    EXPECT_EQ(f.cmbday->ListIndex(), 1);

    // The user picks an item: Click.
    int clicks = 0;
    f.cmbday->Click.connect([&] { ++clicks; });
    auto* box = static_cast<QComboBox*>(f.cmbday->widget());
    box->setCurrentIndex(0);
    emit box->activated(0);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(f.cmbday->ListIndex(), 0);
}

// A combo box's edit field answers the user's keys as one made editable by a change of style
// does (the field Qt makes at once with the list): typed text completed from the items
// without regard to case, the arrow keys going to the control. Its drop-down list is made when
// first dropped, and shows the items.
TEST(ListControls, AComboBoxsEditFieldAnswersKeysAsOneMadeEditableAndItsListWaits)
{
    vb::ScopedVirtualClock clock;
    const QStringList items{"Apple", "apricot", "banana", "Band"};
    struct Row {
        const char* name;
        std::function<void(QWidget*)> keys;
    } const rows[] = {
        {"typed prefix", [](QWidget* w) { QTest::keyClicks(w, "apr"); }},
        {"typed in another case", [](QWidget* w) { QTest::keyClicks(w, "BAN"); }},
        {"no item", [](QWidget* w) { QTest::keyClicks(w, "cherry"); }},
        {"typed then erased",
         [](QWidget* w) {
             QTest::keyClicks(w, "ba");
             QTest::keyClick(w, Qt::Key_Backspace);
             QTest::keyClicks(w, "n");
         }},
        {"arrow keys",
         [](QWidget* w) {
             QTest::keyClick(w, Qt::Key_Down);
             QTest::keyClick(w, Qt::Key_Down);
             QTest::keyClick(w, Qt::Key_Up);
         }},
        {"typed then arrow and home",
         [](QWidget* w) {
             QTest::keyClicks(w, "b");
             QTest::keyClick(w, Qt::Key_Down);
             QTest::keyClick(w, Qt::Key_Home);
             QTest::keyClick(w, Qt::Key_End, Qt::ShiftModifier);
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ListForm f;
        ComboBox& c = *f.Combo1;
        ComboBox& reference = *f.cmbday; // a drop-down list from the load on, made editable
        reference.setStyle(0);
        QStringList events[2];
        int n = 0;
        for (ComboBox* b : {&c, &reference}) {
            b->AddItems(items);
            QStringList* into = &events[n++];
            b->KeyDown.connect([into](int& code, int) { *into << QString::number(code); });
            b->Change.connect([into, b] { *into << QStringLiteral("change ") + b->Text(); });
        }
        f.Show();
        auto* box = static_cast<QComboBox*>(c.widget());
        EXPECT_EQ(box->findChild<QAbstractItemView*>(), nullptr);
        for (ComboBox* b : {&c, &reference}) {
            QLineEdit* edit = static_cast<QComboBox*>(b->widget())->lineEdit();
            edit->setFocus();
            r.keys(edit);
        }
        EXPECT_EQ(c.Text(), reference.Text());
        EXPECT_EQ(c.ListIndex(), reference.ListIndex());
        EXPECT_EQ(c.SelText(), reference.SelText());
        EXPECT_EQ(c.SelStart(), reference.SelStart());
        EXPECT_EQ(events[0], events[1]);
    }

    ListForm f;
    ComboBox& c = *f.Combo1;
    c.AddItems(items);
    c.setDroppedWidth(300);
    int drops = 0;
    c.DropDown.connect([&] { ++drops; });
    f.Show();
    auto* box = static_cast<QComboBox*>(c.widget());
    box->showPopup();
    EXPECT_EQ(drops, 1);
    QAbstractItemView* list = box->view();
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->model()->rowCount(), 4);
    EXPECT_GE(list->width(), 300);
    EXPECT_EQ(list->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    box->hidePopup();
}

// A combo box made a drop-down list deletes its text box later, and the control lives on: it
// must forget what watched that text box (the form's unload used to write into it), and the
// text box of a later style hands each key to the control once.
TEST(ListControls, AComboBoxOutlivesTheTextBoxesItsStylesDrop)
{
    vb::ScopedVirtualClock clock;
    auto f = std::make_unique<ListForm>();
    ComboBox& c = *f->cmbday; // a drop-down list from the load on
    int presses = 0;
    c.KeyPress.connect([&](int&) { ++presses; });
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        c.setStyle(0);
        QLineEdit* edit = static_cast<QComboBox*>(c.widget())->lineEdit();
        ASSERT_NE(edit, nullptr);
        QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
        QApplication::sendEvent(edit, &a);
        EXPECT_EQ(presses, round + 1);
        c.setStyle(2);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    f.reset();
}

TEST(ListControls, ListBoxMultiSelectTopIndexAndItemFromPoint)
{
    vb::ScopedVirtualClock clock;
    ListForm f;
    f.Show();
    ListBox& l = *f.List1;
    for (int i = 0; i < 40; ++i)
        l.AddItem(QString("item %1").arg(i));
    l.setSorted(true);
    l.AddItem("aaa");
    EXPECT_EQ(l.NewIndex(), 0);
    l.setMultiSelect(2);
    int clicks = 0;
    l.Click.connect([&] { ++clicks; });
    l.setSelected(3, true);
    l.setSelected(5, true);
    l.setSelected(5, true); // unchanged
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(l.SelCount(), 2);
    EXPECT_TRUE(l.Selected(3));
    EXPECT_FALSE(l.Selected(4));
    l.setTopIndex(10);
    EXPECT_EQ(l.TopIndex(), 10);
    EXPECT_EQ(l.ItemFromPoint(30, 30), 10);
    EXPECT_EQ(l.ItemFromPoint(30, 100000), -1);
    l.setItemData(4, -7);
    EXPECT_EQ(l.ItemData(4), -7);
    l.RemoveItem(0);
    EXPECT_EQ(l.ListCount(), 40);
    EXPECT_EQ(l.List(0), "item 0");
}

// The list box and the combo box place added items and check indexes by the same rules.
template <class L> void checkItemRules(L& l)
{
    auto number = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const Error& e) {
            return e.Number();
        }
        return 0;
    };
    l.setSorted(true);
    for (const char* item : {"pear", "Apple", "fig", "apple"})
        l.AddItem(item);
    // Without regard to case, after the items that compare equal.
    QStringList items;
    for (int i = 0; i < l.ListCount(); ++i)
        items << l.List(i);
    EXPECT_EQ(items, (QStringList{"Apple", "apple", "fig", "pear"}));
    EXPECT_EQ(l.NewIndex(), 1);
    // An explicit index wins over the order.
    l.AddItem("zz", 0);
    EXPECT_EQ(l.List(0), "zz");
    EXPECT_EQ(l.NewIndex(), 0);
    l.AddItem("end", l.ListCount());
    EXPECT_EQ(l.List(l.ListCount() - 1), "end");

    const int count = l.ListCount();
    EXPECT_EQ(number([&] { l.AddItem("past", count + 1); }), 5);
    EXPECT_EQ(number([&] { l.RemoveItem(count); }), 5);
    EXPECT_EQ(number([&] { l.RemoveItem(-1); }), 5);
    EXPECT_EQ(number([&] { l.ItemData(count); }), 381);
    EXPECT_EQ(number([&] { l.setItemData(-1, 1); }), 381);
    EXPECT_EQ(number([&] { l.setList(count, "x"); }), 381);
    EXPECT_EQ(l.ListCount(), count);
    EXPECT_EQ(l.ItemData(0), 0); // a new item's data
}

namespace {

// A list the design leaves hidden between two text boxes, and room for one loaded later.
class HiddenListForm : public Form {
public:
    Ctl<TextBox> Before{this, "Before"};
    ControlArray<ListBox> Lists{this, "Lists"};
    Ctl<TextBox> After{this, "After"};

protected:
    void design() override
    {
        Move(0, 0, 9000, 7000);
        Before->Move(120, 120, 2400, 315);
        Lists.Load(0);
        Lists(0).setVisible(false);
        After->Move(120, 5000, 2400, 315);
    }
};

// What a list box answers, item by item.
QStringList listAnswers(const ListBox& l)
{
    QStringList out;
    out << QString("count %1 index %2 new %3 selected %4 text '%5'")
               .arg(l.ListCount())
               .arg(l.ListIndex())
               .arg(l.NewIndex())
               .arg(l.SelCount())
               .arg(l.Text());
    for (int i = 0; i < l.ListCount(); ++i)
        out << QString("%1 data %2%3")
                   .arg(l.List(i))
                   .arg(l.ItemData(i))
                   .arg(l.Selected(i) ? " *" : "");
    return out;
}

// What a list box's widget shows and how it takes the keys and the mouse.
QStringList listWidgetState(ListBox& l)
{
    auto* w = qobject_cast<QListWidget*>(l.widget());
    if (!w)
        return {"no widget"};
    QStringList out;
    QStringList rows;
    for (int i = 0; i < w->count(); ++i)
        rows << w->item(i)->text() + (w->item(i)->isSelected() ? "*" : "");
    out << rows.join(',');
    out << QString("current %1 top %2 mode %3 focus %4 enabled %5 tip '%6'")
               .arg(w->currentRow())
               .arg(l.TopIndex())
               .arg(int(w->selectionMode()))
               .arg(int(w->focusPolicy()))
               .arg(w->isEnabled())
               .arg(w->toolTip());
    const QPalette pal = w->palette();
    out << QString("geometry %1,%2 %3x%4 base %5 text %6 font %7")
               .arg(w->x())
               .arg(w->y())
               .arg(w->width())
               .arg(w->height())
               .arg(pal.color(QPalette::Base).name())
               .arg(pal.color(QPalette::Text).name())
               .arg(w->font().toString());
    return out;
}

} // namespace

TEST(ListControls, AHiddenListBoxOfTheDesignShowsWhatWasSetMeanwhileAsOneMadeWithItsWidget)
{
    struct Case {
        const char* what;
        std::function<void(ListBox&)> set;
        bool makesWidget; // asks what only the widget knows before it is shown
    };
    auto fill = [](ListBox& l, int n) {
        for (int i = 0; i < n; ++i)
            l.AddItem(QString("item %1").arg(i, 2, 10, QChar('0')));
    };
    const std::vector<Case> cases = {
        {"items added, sorted in, removed, renamed, with data",
         [](ListBox& l) {
             l.AddItem("Charlie");
             l.AddItems({"delta", "alpha"});
             l.setSorted(true);
             l.AddItem("bravo");
             l.AddItem("first", 0);
             l.RemoveItem(2);
             l.setList(1, "echo");
             l.setItemData(0, 42);
             l.setListIndex(-1); // nothing to clear
             l.setSelected(1, false);
         },
         false},
        {"cleared and filled again",
         [](ListBox& l) {
             l.AddItems({"one", "two"});
             l.Clear();
             l.AddItems({"three"});
         },
         false},
        {"an item chosen",
         [&](ListBox& l) {
             fill(l, 5);
             l.setListIndex(3);
         },
         true},
        {"several chosen in a multi-select list",
         [&](ListBox& l) {
             l.setMultiSelect(2);
             fill(l, 6);
             l.setSelected(1, true);
             l.setSelected(4, true);
             l.setListIndex(2);
         },
         true},
        {"scrolled",
         [&](ListBox& l) {
             fill(l, 40);
             l.setTopIndex(12);
         },
         true},
        {"in its own colours and font, disabled, with a tip, out of the tab order",
         [&](ListBox& l) {
             fill(l, 3);
             l.setBackColor(0x00FFFF);
             l.setForeColor(0xFF0000);
             l.setFontName("Courier New");
             l.setFontBold(true);
             l.setEnabled(false);
             l.setToolTipText("tip");
             l.setTabStop(false);
             l.setMultiSelect(1);
             l.Move(300, 450, 3000, 1200);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vb::ScopedVirtualClock clock;
        HiddenListForm f;
        Load(f);
        ListBox& late = f.Lists(0);
        EXPECT_EQ(late.widget(), nullptr);
        f.Lists.Load(1); // loaded after the design: its widget is made at once
        ListBox& made = f.Lists(1);
        ASSERT_NE(made.widget(), nullptr);
        made.setVisible(false);
        int clicks[2] = {0, 0}, scrolls[2] = {0, 0};
        int k = 0;
        for (ListBox* l : {&late, &made}) {
            l->Move(600, 900, 2400, 1500);
            l->Click.connect([&clicks, k] { ++clicks[k]; });
            l->Scroll.connect([&scrolls, k] { ++scrolls[k]; });
            c.set(*l);
            ++k;
        }
        EXPECT_EQ(late.widget() != nullptr, c.makesWidget);
        EXPECT_EQ(listAnswers(late).join('\n').toStdString(),
                  listAnswers(made).join('\n').toStdString());
        EXPECT_EQ(clicks[0], clicks[1]);
        EXPECT_EQ(scrolls[0], scrolls[1]);

        f.Show();
        made.setVisible(true);
        const QImage want = made.widget()->grab().toImage();
        made.setVisible(false);
        late.setVisible(true);
        ASSERT_NE(late.widget(), nullptr);
        EXPECT_EQ(listWidgetState(late).join('\n').toStdString(),
                  listWidgetState(made).join('\n').toStdString());
        EXPECT_EQ(late.widget()->grab().toImage(), want);
        EXPECT_EQ(listAnswers(late).join('\n').toStdString(),
                  listAnswers(made).join('\n').toStdString());
        EXPECT_EQ(clicks[0], clicks[1]);
        EXPECT_EQ(scrolls[0], scrolls[1]);
    }
}

namespace {

// Four controls that take the focus, made in this order by the design.
class TabOrderForm : public Form {
public:
    bool hideBetween = true;
    Ctl<TextBox> Before{this, "Before"};
    Ctl<ListBox> List{this, "List"};
    Ctl<TreeView> Tree{this, "Tree"};
    Ctl<TextBox> After{this, "After"};

protected:
    void design() override
    {
        Move(0, 0, 9000, 7000);
        Before->Move(120, 120, 2400, 315);
        List->Move(120, 600, 2400, 1500);
        Tree->Move(3000, 600, 2400, 1500);
        After->Move(120, 5000, 2400, 315);
        if (hideBetween) {
            List->setVisible(false);
            Tree->setVisible(false);
        }
    }
};

} // namespace

TEST(ListControls, ListsAndTreesMadeWhenShownTakeTheirPlaceInTheTabOrder)
{
    const struct {
        const char* what;
        bool hidden;
        bool treeFirst;
    } cases[] = {
        {"shown by the design", false, false},
        {"hidden, the list shown first", true, false},
        {"hidden, the tree shown first", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        vb::ScopedVirtualClock clock;
        TabOrderForm f;
        f.hideBetween = c.hidden;
        Load(f);
        f.Show();
        if (c.treeFirst)
            f.Tree->setVisible(true);
        f.List->setVisible(true);
        f.Tree->setVisible(true);
        QWidget* window = f.hostWidget()->window();
        const std::vector<QWidget*> controls = {f.Before->widget(), f.List->widget(),
                                                f.Tree->widget(), f.After->widget()};
        std::vector<QWidget*> chain;
        for (QWidget* w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain()) {
            if (std::find(controls.begin(), controls.end(), w) != controls.end())
                chain.push_back(w);
        }
        EXPECT_EQ(chain, controls);

        // The Tab key walks them in that order.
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

TEST(Frames, PaintPixelForPixelAsAGroupBoxOfTheirLooks)
{
    // Frames taller and shorter than the bands their painting is cut into, painted whole and
    // only around their inside (as a page frame under the browsers is), in the program's style
    // and in Fusion, which draws a frame as one stretched picture.
    const struct {
        const char* what;
        double width, height;
        QString caption;
        int borderStyle;
        win::ColorValue back; // 0: the default
        bool enabled;
    } cases[] = {
        {"a page frame", 12360, 7110, QString(), 1, 0, true},
        {"short, captioned", 3000, 900, "&Options", 1, 0, true},
        {"flat, in its own colour", 6000, 4500, "Flat", 0, 0x00FFFF, true},
        {"tall, disabled", 2000, 9000, "Off", 1, 0xC0C0C0, false},
    };
    std::unique_ptr<QStyle> fusion(QStyleFactory::create("Fusion"));
    ASSERT_NE(fusion, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        vb::ScopedVirtualClock clock;
        ListForm f;
        Load(f);
        Frame& frame = *f.Frame1;
        frame.Move(150, 150, c.width, c.height);
        frame.setCaption(c.caption);
        frame.setBorderStyle(c.borderStyle);
        if (c.back)
            frame.setBackColor(c.back);
        frame.setEnabled(c.enabled);
        QWidget* w = frame.widget();
        QGroupBox plain(w->parentWidget());
        plain.setGeometry(w->geometry());
        plain.setTitle(c.caption);
        plain.setFlat(c.borderStyle == 0);
        plain.setPalette(w->palette());
        plain.setAutoFillBackground(w->autoFillBackground());
        plain.setEnabled(c.enabled);
        plain.setFont(w->font());
        plain.lower();
        f.Show();
        QRegion ring(w->rect());
        ring -= w->rect().adjusted(6, 30, -6, -6);
        for (QStyle* style : {static_cast<QStyle*>(nullptr), fusion.get()}) {
            if (style) {
                w->setStyle(style);
                plain.setStyle(style);
            }
            for (const QRegion& region : {QRegion(w->rect()), ring}) {
                QImage want(w->size(), QImage::Format_ARGB32_Premultiplied);
                QImage got(w->size(), QImage::Format_ARGB32_Premultiplied);
                want.fill(Qt::white);
                got.fill(Qt::white);
                // The frame alone: the option button the form puts in it is not its drawing.
                plain.render(&want, QPoint(), region, QWidget::DrawWindowBackground);
                w->render(&got, QPoint(), region, QWidget::DrawWindowBackground);
                EXPECT_EQ(got, want) << (style ? "Fusion, " : "") << region.rectCount() << " rects";
            }
        }
    }
}

TEST(ListControls, ListAndComboBoxesPlaceItemsAndCheckIndexesAlike)
{
    vb::ScopedVirtualClock clock;
    ListForm f;
    {
        SCOPED_TRACE("ListBox");
        checkItemRules(*f.List1);
    }
    {
        SCOPED_TRACE("ComboBox");
        checkItemRules(*f.Combo1);
    }
}

TEST(Buttons, CheckBoxValueRaisesClickAndOptionsAreExclusivePerContainer)
{
    vb::ScopedVirtualClock clock;
    ListForm f;
    std::vector<int> checks;
    f.Check1.Click.connect([&](int i) { checks.push_back(i); });
    f.Check1(1).setValue(vbChecked);
    f.Check1(1).setValue(vbChecked);
    f.Check1(2).setValue(vbGrayed);
    EXPECT_EQ(checks, (std::vector<int>{1, 2}));
    EXPECT_THROW(f.Check1(0).setValue(3), Error);
    // A user click toggles and raises Click once.
    static_cast<QAbstractButton*>(f.Check1(1).widget())->click();
    EXPECT_EQ(f.Check1(1).Value(), vbUnchecked);
    EXPECT_EQ(checks.size(), 3u);

    std::vector<int> options;
    f.Option1.Click.connect([&](int i) { options.push_back(i); });
    f.Option1(0).setValue(true);
    f.Option1(2).setValue(true); // another container: 0 stays selected
    EXPECT_TRUE(f.Option1(0).Value());
    f.Option1(1).setValue(true);
    EXPECT_FALSE(f.Option1(0).Value());
    EXPECT_TRUE(f.Option1(2).Value());
    f.Option1(1).setValue(false); // raises nothing
    EXPECT_EQ(options, (std::vector<int>{0, 2, 1}));
    static_cast<QAbstractButton*>(f.Option1(0).widget())->click();
    EXPECT_TRUE(f.Option1(0).Value());
    EXPECT_EQ(options.back(), 0);

    // Graphical style: a push button that stays down.
    f.Check1(0).setStyle(vbButtonGraphical);
    f.Check1(0).setValue(vbChecked);
    auto* b = qobject_cast<QPushButton*>(f.Check1(0).widget());
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->isChecked());
}

// A meter's caption changes a figure every second. The box has no fill of its own, so a full
// repaint draws the form behind it too; only the changed run is drawn again, and the picture
// on screen is the one a whole repaint gives.
TEST(Buttons, ACaptionWhoseFiguresChangeRedrawsOnlyThemAndLooksTheSame)
{
    vb::ScopedVirtualClock clock;
    ListForm f;
    CheckBox& box = f.Check1(0);
    box.Move(120, 2400, 5400, 300);
    const QString before = QStringLiteral("CPU:            007 %   MEM:            042 %");
    box.setCaption(before);
    f.Show();
    QWidget* window = f.window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QApplication::processEvents();
    QWidget* button = box.widget();

    test_support::PaintedRegion watch(button);
    auto redraw = [&](const QString& caption) {
        watch.painted = QRegion();
        box.setCaptionRedrawingChange(caption);
        QApplication::processEvents();
        EXPECT_EQ(box.Caption(), caption);
        return watch.painted.boundingRect();
    };
    auto onScreen = [&] { return test_support::windowOnScreen(window); };
    auto wholeRepaint = [&] { return test_support::windowRepainted(window); };
    const QFontMetricsF m(button->font());
    const QRect changed = redraw(QStringLiteral("CPU:            033 %   MEM:            042 %"));
    ASSERT_FALSE(changed.isEmpty());
    EXPECT_LT(changed.width(), button->width() / 4);
    // The run holds the new figure and stays clear of the memory figure.
    const double text = box.CaptionLeft() / kTwipsPerPixel;
    // "007" to "033": the leading 0 stays, the run starts after it.
    const double cpuAt = text + m.horizontalAdvance(before.left(before.indexOf("007") + 1));
    const double memAt = text + m.horizontalAdvance(before.left(before.indexOf("042")));
    EXPECT_LE(changed.left(), cpuAt);
    EXPECT_GE(changed.right(), cpuAt + m.horizontalAdvance(QStringLiteral("33")) - 1);
    EXPECT_LT(changed.right(), memAt);
    EXPECT_EQ(onScreen(), wholeRepaint());

    // Both figures change: the run spans them; a caption of another width: up to its end.
    EXPECT_GT(redraw(QStringLiteral("CPU:            100 %   MEM:            043 %")).width(),
              changed.width());
    EXPECT_EQ(onScreen(), wholeRepaint());
    redraw(QStringLiteral("CPU: 1 %"));
    EXPECT_EQ(onScreen(), wholeRepaint());
    // A mnemonic changes what is drawn: the whole box.
    EXPECT_EQ(redraw(QStringLiteral("&CPU: 2 %")), button->rect());
    EXPECT_EQ(onScreen(), wholeRepaint());

    // A box much taller than its line: only the line is drawn again, not what lies above and
    // below it.
    box.Move(120, 2400, 5400, 1200);
    redraw(QStringLiteral("CPU:            007 %   MEM:            042 %"));
    const QRect line = redraw(QStringLiteral("CPU:            008 %   MEM:            042 %"));
    ASSERT_FALSE(line.isEmpty());
    EXPECT_LT(line.height(), button->height() / 2);
    EXPECT_GT(line.height(), int(m.height()));
    EXPECT_EQ(onScreen(), wholeRepaint());
}

TEST(Menus, BarSubmenusArraysCheckedAndPopup)
{
    vb::ScopedVirtualClock clock;
    ListForm f;
    f.Show();
    QMenuBar* bar = f.menuBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(f.hasMenuBar());
    QMenu* file = f.mnuFile->submenu();
    auto texts = [&] {
        QStringList t;
        for (QAction* a : file->actions())
            t << (a->isSeparator() ? "-" : a->text());
        return t;
    };
    EXPECT_EQ(texts(), (QStringList{"&Open...", "Top 0", "-", "E&xit"}));
    f.mnuatop.Load(1);
    f.mnuatop(1).setCaption("Top 1");
    f.mnuatop.Load(2);
    f.mnuatop(2).setCaption("Top 2");
    f.mnuatop(2).setVisible(true);
    EXPECT_EQ(texts(), (QStringList{"&Open...", "Top 0", "Top 1", "Top 2", "-", "E&xit"}));

    std::vector<int> clicked;
    f.mnuatop.Click.connect([&](int i) { clicked.push_back(i); });
    f.mnuatop(1).action()->trigger();
    EXPECT_EQ(clicked, (std::vector<int>{1}));

    int exits = 0;
    f.mnuExit->Click.connect([&] { ++exits; });
    f.mnuExit->setChecked(true); // no Click
    EXPECT_EQ(exits, 0);
    f.mnuExit->action()->trigger();
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(f.mnuExit->Checked()); // choosing does not untick
    EXPECT_TRUE(f.mnuExit->action()->isChecked());
    f.mnuExit->setEnabled(false);
    EXPECT_FALSE(f.mnuExit->action()->isEnabled());

    f.mnuatop.Unload(2);
    EXPECT_EQ(texts().size(), 6); // hidden now, gone when collected
    clock->processDue();
    EXPECT_EQ(texts(), (QStringList{"&Open...", "Top 0", "Top 1", "-", "E&xit"}));

    int copies = 0;
    f.mnuCopy->Click.connect([&] { ++copies; });
    setPopupMenuHook([&](Menu& m, QPoint) {
        EXPECT_EQ(&m, &*f.mnuPopup);
        m.submenu()->actions().first()->trigger();
    });
    f.PopupMenu(*f.mnuPopup, 0, 150, 150);
    setPopupMenuHook(nullptr);
    EXPECT_EQ(copies, 1);
    f.PopupMenu(*f.mnuPopup); // no hook under the virtual clock: returns at once
    EXPECT_EQ(copies, 1);
}

TEST(Menus, APopupShowsMenusOfTheBarWithTheirItemsAndLeavesThemOnTheBar)
{
    vb::ScopedVirtualClock clock;
    ListForm f;
    f.Show();
    QMenuBar* bar = f.menuBar();
    const QList<QAction*> barBefore = bar->actions();
    ShareMenuItem(*f.mnuPopup, *f.mnuFile);
    ShareMenuItem(*f.mnuPopup, *f.mnuFile);  // a second time changes nothing
    ShareMenuItem(*f.mnuPopup, *f.mnuPopup); // nor does the popup itself

    int exits = 0;
    f.mnuExit->Click.connect([&] { ++exits; });
    QList<QAction*> shown;
    setPopupMenuHook([&](Menu& m, QPoint) {
        shown = m.submenu()->actions();
        // The shared File entry opens File's own items; its last one is Exit.
        QMenu* file = shown.isEmpty() ? nullptr : shown.last()->menu();
        ASSERT_NE(file, nullptr);
        Q_EMIT file->aboutToShow(); // the user opens it: its items are made
        file->actions().last()->trigger();
    });
    f.PopupMenu(*f.mnuPopup);
    setPopupMenuHook(nullptr);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown.first()->text(), "&Copy"); // the popup's own item first
    EXPECT_EQ(shown.last(), f.mnuFile->action());
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(bar->actions(), barBefore); // File is still on the bar, in its place
    // One item in both places: hiding it hides it in the popup too.
    f.mnuFile->setVisible(false);
    EXPECT_FALSE(shown.last()->isVisible());
}

// A window's submenus mostly stay closed: their items' actions are made when a submenu first
// opens. What it shows then is what it would have shown with every action made at once.
TEST(Menus, ASubmenuOpenedLateShowsItsItemsAsOneOpenedAtOnce)
{
    vb::ScopedVirtualClock clock;
    auto describe = [](QMenu* m) {
        QStringList t;
        for (QAction* a : m->actions())
            t << QStringLiteral("%1 checkable %2 checked %3 enabled %4 visible %5 keys %6")
                     .arg(a->isSeparator() ? QStringLiteral("-") : a->text())
                     .arg(a->isCheckable())
                     .arg(a->isChecked())
                     .arg(a->isEnabled())
                     .arg(a->isVisible())
                     .arg(a->shortcut().toString());
        return t;
    };
    auto changes = [](ListForm& f) {
        f.mnuatop.Load(1);
        f.mnuatop(1).setCaption("Top 1");
        f.mnuatop(1).setVisible(true);
        f.mnuatop.Load(2);
        f.mnuatop(2).setCaption("Top 2");
        f.mnuatop(2).setVisible(false);
        f.mnuatop.Load(3);
        f.mnuatop(3).setVisible(true);
        f.mnuatop.Unload(3);
        f.mnuOpen->setChecked(true);
        f.mnuOpen->setChecked(false); // keeps its check box
        f.mnuatop(0).setChecked(true);
        f.mnuExit->setEnabled(false);
        f.mnuExit->setShortcut("Ctrl+Q");
        f.mnuSep->setCaption("-");
    };
    ListForm atOnce;
    atOnce.Show();
    QMenu* made = atOnce.mnuFile->submenu();
    changes(atOnce);
    ListForm late;
    late.Show();
    changes(late);
    clock->processDue(); // unloaded elements are collected

    QMenu* file = late.mnuFile->action()->menu();
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->actions().size(), 0); // not opened yet: nothing made but the shortcut's item
    // A shortcut works before its submenu is ever opened.
    EXPECT_TRUE(late.window()->actions().contains(late.mnuExit->action()));

    file->popup(QPoint(0, 0));
    EXPECT_EQ(describe(file), describe(made));
    EXPECT_EQ(describe(file).size(), 6);
    file->hide();

    std::vector<int> clicked;
    late.mnuatop.Click.connect([&](int i) { clicked.push_back(i); });
    for (QAction* a : file->actions())
        if (a->text() == "Top 1")
            a->trigger();
    EXPECT_EQ(clicked, (std::vector<int>{1}));
}

// A top-level menu moved under a hidden top-level menu leaves the bar: with no visible entry
// left, the bar goes and the client area takes its room. Its items and shortcut still work.
TEST(Menus, AMenuMovedIntoAHiddenMenuLeavesTheBarAndTheBarGoes)
{
    vb::ScopedVirtualClock clock;
    ListForm f;
    f.Show();
    QMenuBar* bar = f.menuBar();
    ASSERT_TRUE(f.hasMenuBar());
    const int clientTop = f.hostWidget()->y();
    EXPECT_GT(clientTop, 0);

    f.mnuFile->setParentMenu(&*f.mnuPopup);
    EXPECT_FALSE(bar->actions().contains(f.mnuFile->action()));
    EXPECT_TRUE(f.mnuPopup->submenu()->actions().contains(f.mnuFile->action()));
    EXPECT_EQ(f.mnuPopup->submenu()->actions().count(f.mnuFile->action()), 1);
    EXPECT_FALSE(f.hasMenuBar());
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(f.hostWidget()->y(), 0);

    // Popped up on its own, File still shows its items and runs them.
    int exits = 0;
    f.mnuExit->Click.connect([&] { ++exits; });
    setPopupMenuHook([&](Menu& m, QPoint) {
        EXPECT_EQ(&m, &*f.mnuFile);
        m.submenu()->actions().last()->trigger();
    });
    f.PopupMenu(*f.mnuFile);
    setPopupMenuHook(nullptr);
    EXPECT_EQ(exits, 1);

    // Back on the bar: the bar returns.
    f.mnuFile->setParentMenu(nullptr);
    EXPECT_TRUE(bar->actions().contains(f.mnuFile->action()));
    EXPECT_FALSE(f.mnuPopup->submenu()->actions().contains(f.mnuFile->action()));
    EXPECT_TRUE(f.hasMenuBar());
    EXPECT_EQ(f.hostWidget()->y(), clientTop);
}

TEST(ScreenObject, SizesInTwipsAndActiveForm)
{
    vb::ScopedVirtualClock clock;
    EXPECT_EQ(Screen().TwipsPerPixelX(), 15);
    EXPECT_EQ(Screen().TwipsPerPixelY(), 15);
    EXPECT_GT(Screen().Width(), 0);
    EXPECT_EQ(int(Screen().Width()) % 15, 0);
    ListForm a, b;
    a.Show();
    EXPECT_EQ(Screen().ActiveForm(), &a);
    int deactivated = 0;
    a.Deactivate.connect([&] { ++deactivated; });
    b.Show();
    EXPECT_EQ(Screen().ActiveForm(), &b);
    EXPECT_EQ(deactivated, 1);
    Unload(b);
    EXPECT_EQ(Screen().ActiveForm(), nullptr);
    Screen().setMousePointer(vbHourglass);
    EXPECT_EQ(Screen().MousePointer(), vbHourglass);
    Screen().setMousePointer(vbDefault);
}

// Adding a run of items at once ends as adding them one by one: same order (or sorted places),
// same NewIndex, item data 0, nothing selected and, in a combo box, the edit text kept.
TEST(ListControls, AddingManyItemsAtOnceMatchesAddingThemOneByOne)
{
    vb::ScopedVirtualClock clock;
    ListForm f;
    const QStringList items = {"pear", "apple", "fig"};
    for (const bool sorted : {false, true}) {
        SCOPED_TRACE(sorted ? "sorted" : "unsorted");
        ListBox& l = *f.List1;
        l.Clear();
        l.setSorted(sorted);
        l.AddItem("kiwi");
        l.AddItems(items);
        const QStringList many = l.Items();
        const int manyNew = l.NewIndex();
        EXPECT_EQ(l.ListIndex(), -1);
        EXPECT_EQ(l.ItemData(3), 0);
        // The same box filled again one by one.
        l.Clear();
        l.AddItem("kiwi");
        for (const QString& s : items)
            l.AddItem(s);
        EXPECT_EQ(many, l.Items());
        EXPECT_EQ(manyNew, l.NewIndex());
        l.AddItems({});
        EXPECT_EQ(l.ListCount(), 4);
        l.setSorted(false);
    }

    ComboBox& c = *f.Combo1;
    c.Clear();
    c.setText("typed");
    c.AddItems(items);
    EXPECT_EQ(c.ListCount(), 3);
    EXPECT_EQ(c.List(0), "pear");
    EXPECT_EQ(c.List(2), "fig");
    EXPECT_EQ(c.NewIndex(), 2);
    EXPECT_EQ(c.ListIndex(), -1);
    EXPECT_EQ(c.Text(), "typed");
    EXPECT_EQ(c.ItemData(1), 0);
}

namespace {

class TreeForm : public Form {
public:
    Ctl<TreeView> TreeView1{this, "TreeView1"};

protected:
    void design() override
    {
        Move(0, 0, 6000, 5000);
        TreeView1->Move(120, 120, 4000, 3000);
        TreeView1->Nodes().Add(QString(), tvwLast, "http://a.test/", "Alpha");
        TreeView1->Nodes().Add(QString(), tvwLast, "http://b.test/", "Bravo");
    }
};

} // namespace

TEST(TreeViewDrag, ANodeDraggedAwayRaisesStartWithItsTextAndCompleteOnceTheDragEnds)
{
    const struct {
        int mode;
        int moveBy; // pixels the mouse moves with the button held
        bool drags;
    } cases[] = {
        {vbOLEDragAutomatic, 40, true},
        {vbOLEDragAutomatic, 1, false}, // within the start distance: a click, not a drag
        {vbOLEDragManual, 40, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode * 100 + c.moveBy);
        TreeForm f;
        Load(f);
        f.Show();
        TreeView& t = *f.TreeView1;
        t.setOLEDragMode(c.mode);
        QStringList started;
        QList<int> completed;
        t.OLEStartDrag.connect([&](DataObject& d, int&) { started << d.GetData(1); });
        t.OLECompleteDrag.connect([&](int effect) { completed << effect; });
        QTreeWidget* tree = t.tree();
        QWidget* rows = tree->viewport();
        const QPoint at = tree->visualItemRect(tree->topLevelItem(1)).center();
        QWindow* window = rows->window()->windowHandle();
        ASSERT_NE(window, nullptr);
        // The drag runs until the button is let go; let go once it is under way, and give up
        // on it after a while so that a drag that never ends fails here instead of hanging.
        QTimer::singleShot(50, [&] {
            QTest::mouseRelease(window, Qt::LeftButton, {},
                                rows->mapTo(rows->window(), at + QPoint(c.moveBy, 0)));
        });
        QTimer::singleShot(5000, [] { QDrag::cancel(); });
        QTest::mousePress(rows, Qt::LeftButton, {}, at);
        QMouseEvent move(QEvent::MouseMove, QPointF(at + QPoint(c.moveBy, 0)),
                         rows->mapToGlobal(QPointF(at + QPoint(c.moveBy, 0))), Qt::NoButton,
                         Qt::LeftButton, {});
        QCoreApplication::sendEvent(rows, &move);
        if (!c.drags)
            QTest::mouseRelease(rows, Qt::LeftButton, {}, at);
        QTest::qWait(100);
        EXPECT_EQ(t.SelectedItem() ? t.SelectedItem()->Text() : QString(), "Bravo");
        EXPECT_EQ(started, c.drags ? QStringList{"Bravo"} : QStringList{});
        EXPECT_EQ(completed.size(), c.drags ? 1 : 0);
        Unload(f);
    }
}
