// A toolbar in a band too narrow for all its buttons: the band shows a chevron that lists the
// buttons out of sight, and choosing one runs it as a click on the button does. A click on the
// band's caption opens the same list (a band squeezed to its caption has no room for more).
#include <QApplication>
#include <QMenu>
#include <QToolButton>
#include <gtest/gtest.h>

#include "platform/forms/cool_bar.h"
#include "platform/forms/form.h"
#include "platform/forms/toolbar.h"
#include "platform/forms/units.h"
#include "platform/vb/clock.h"

using namespace forms;

namespace {

struct BandForm : Form {
    Ctl<CoolBar> Bar{this, "Bar"};
    Ctl<Toolbar> Nav{this, "Nav"};
    void design() override
    {
        Move(0, 0, 12000, 6000);
        Bar->Move(0, 0, 12000, 600);
        for (const char* caption : {"Back", "Forward", "Stop", "Refresh", "Home"})
            Nav->Buttons().Add(0, QString::fromLatin1(caption).toLower(),
                               QString::fromLatin1(caption));
        Bar->Bands().Add(0, QStringLiteral("back"), QStringLiteral("Nav>>"), QVariant(), false,
                         &*Nav);
    }
};

QToolButton* chevronOf(CoolBar& bar)
{
    for (auto* b : bar.hostWidget()->findChildren<QToolButton*>())
        if (b->accessibleName() == QLatin1String("Chevron") && b->isVisibleTo(bar.hostWidget()))
            return b;
    return nullptr;
}

QStringList itemsOf(QMenu* menu)
{
    QStringList out;
    if (menu)
        for (QAction* a : menu->actions())
            out << a->text();
    return out;
}

QMenu* openList()
{
    QApplication::processEvents();
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

TEST(BandChevron, ACutShortToolbarListsItsHiddenButtonsAndRunsTheOneChosen)
{
    vb::ScopedVirtualClock clock;
    BandForm f;
    f.Show();
    QStringList clicked;
    f.Nav->ButtonClick.connect([&](ToolbarButton& b) { clicked << b.Key(); });
    Band& band = f.Bar->Bands(1);

    // Wide enough for every button: no chevron, nothing hidden.
    band.setWidth(f.Bar->Width());
    EXPECT_EQ(chevronOf(*f.Bar), nullptr);
    EXPECT_TRUE(f.Bar->hiddenButtons(band).empty());
    EXPECT_FALSE(f.Bar->showChevronList(band));

    // Another band takes the row from the second button on.
    Toolbar& nav = *f.Nav;
    const double room = nav.Buttons(2).Left() + nav.Buttons(2).Width() / 2;
    f.Bar->Bands().Add(0, QStringLiteral("rest"), QStringLiteral("Rest"));
    band.setWidth(room + pixelsToTwips(60));
    f.Bar->Bands(2).setWidth(f.Bar->Width());
    f.Bar->Refresh();
    const std::vector<ToolbarButton*> hidden = f.Bar->hiddenButtons(band);
    ASSERT_FALSE(hidden.empty());
    EXPECT_EQ(hidden.back()->Key(), QStringLiteral("home"));
    QToolButton* chevron = chevronOf(*f.Bar);
    ASSERT_NE(chevron, nullptr) << "no chevron on the cut-short band";
    // The chevron stands at the band's right end, past the toolbar it cuts short.
    EXPECT_GE(chevron->geometry().left(), nav.pixelLeft() + nav.pixelWidth());
    EXPECT_LE(chevron->geometry().right(), twipsToPixels(band.Left() + band.Width()));

    chevron->click();
    QMenu* list = openList();
    ASSERT_NE(list, nullptr) << "the chevron opened no list";
    QStringList expected;
    for (ToolbarButton* b : hidden)
        expected << b->Caption();
    EXPECT_EQ(itemsOf(list), expected);
    EXPECT_TRUE(expected.contains(QStringLiteral("Stop")));
    list->actions().at(expected.indexOf(QStringLiteral("Stop")))->trigger();
    EXPECT_EQ(clicked, QStringList{QStringLiteral("stop")});
    list->close();
    QApplication::processEvents();

    // Squeezed to its caption: the caption opens the list.
    band.setWidth(1);
    f.Bar->Refresh();
    EXPECT_EQ(f.Bar->hiddenButtons(band).size(), std::size_t(nav.Buttons().Count()));
    EXPECT_TRUE(f.Bar->showChevronList(band));
    list = openList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(itemsOf(list).first(), QStringLiteral("Back"));
    list->close();
}

// A button's width with its caption beside a picture is known from the font and the picture
// size alone: the same before the bar has laid out a picture as after, and as wide as the
// button gets with its picture.
TEST(BandChevron, AButtonsWidthWithAPictureDoesNotWaitForThePicture)
{
    vb::ScopedVirtualClock clock;
    BandForm f;
    Toolbar& nav = *f.Nav;
    nav.setTextAlignment(tbrTextAlignRight);
    const double before = nav.Buttons(3).WidthWithPicture();
    f.Show();
    QApplication::processEvents();
    EXPECT_EQ(nav.Buttons(3).WidthWithPicture(), before);
    EXPECT_GE(before, nav.Buttons(3).Width());
}

} // namespace
