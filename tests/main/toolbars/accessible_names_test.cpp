#include <gtest/gtest.h>

#include <QAccessible>
#include <QWidget>

#include "controls/button/uc_button.h"
#include "controls/toolbar/mc_toolbar.h"
#include "tests/main/toolbars/toolbar_window.h"

using toolbars_test::Window;

namespace {

// What assistive technology (a screen reader, the outside tests) is told about a control's
// widget.
struct Seen {
    QString name;
    QAccessible::Role role = QAccessible::NoRole;
};

Seen seen(QWidget* w)
{
    QAccessibleInterface* iface = w ? QAccessible::queryAccessibleInterface(w) : nullptr;
    if (!iface)
        return {};
    return {iface->text(QAccessible::Name), iface->role()};
}

Seen seen(forms::Control& c)
{
    c.ensureWidget();
    return seen(c.widget());
}

// Every control a person uses on Tavrin's main window has a name and a role, derived from what
// the control already shows or says: its caption, else its tooltip, else its design name.
TEST(AccessibleNames, TheMainWindowsControlsAreNamedByCaptionTooltipOrDesignName)
{
    // As under a screen reader: Qt's accessibility is on while the window is made, so Qt
    // meets the widgets before they are the controls'.
    QAccessible::setActive(true);
    Window t;
    t.start();
    tavrin::frmBrowse& w = t.w();

    // A command button with a caption: Qt's own button, named by the caption.
    EXPECT_EQ(seen(*w.Command3).name, QStringLiteral("Go"));
    EXPECT_EQ(seen(*w.Command3).role, QAccessible::Button);

    // The menu pane's titles are labels a person clicks: buttons named by their captions,
    // without the access-key ampersand; the pane that holds them is a pane.
    for (const auto& [label, caption] : std::initializer_list<std::pair<int, const char*>>{
             {1, "File"}, {7, "Options"}, {11, "Profiles"}}) {
        const Seen title = seen(w.Label7(label));
        EXPECT_EQ(title.name, QString::fromLatin1(caption)) << label;
        EXPECT_EQ(title.role, QAccessible::Button) << label;
    }
    EXPECT_EQ(seen(*w.Picture5).role, QAccessible::Pane);

    // The drawn buttons at the end of the tab strip: buttons named by their tooltips.
    const Seen newTab = seen(w.ucButton1(88));
    EXPECT_EQ(newTab.name, QStringLiteral("Create a New Web Tab"));
    EXPECT_EQ(newTab.role, QAccessible::Button);
    EXPECT_EQ(seen(w.ucButton1(89)).name, QStringLiteral("Remove Selected Web Tab"));

    // A check box without caption or tooltip is named by its design name and index.
    forms::CheckBox& meter = w.Check1(9);
    meter.setCaption(QString());
    meter.setToolTipText(QString());
    EXPECT_EQ(seen(meter).name, QStringLiteral("Check1(9)"));
    EXPECT_EQ(seen(meter).role, QAccessible::CheckBox);
    meter.setCaption(QStringLiteral("&Meter"));
    EXPECT_EQ(seen(meter).name, QStringLiteral("Meter")) << "a caption names it again";

    // A picture a person clicks is a button; named by its tooltip when it has one, else by its
    // design name with its index.
    forms::Image& picture = *w.Image3;
    EXPECT_EQ(seen(picture).role,
              picture.actsOnClick() ? QAccessible::Button : QAccessible::Graphic);
    picture.setToolTipText(QString());
    EXPECT_EQ(seen(picture).name, QStringLiteral("Image3"));
    picture.setToolTipText(QStringLiteral("Shows the page's picture"));
    EXPECT_EQ(seen(picture).name, QStringLiteral("Shows the page's picture"))
        << "a new tooltip shows at once";
}

// The web-tab bar draws its buttons itself: each is a part of the bar's tool bar, a button
// named by its caption (else its tooltip), at its place on the screen.
TEST(AccessibleNames, TheTabBarsDrawnButtonsArePartsNamedByCaptionElseTooltip)
{
    Window t;
    t.start();
    controls::McToolBar& bar = t.w().McToolBar1(0);
    bar.ensureWidget();
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(bar.widget());
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::ToolBar);
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("McToolBar1(0)"));

    const std::vector<forms::AccessiblePart> parts = bar.accessibleParts();
    ASSERT_FALSE(parts.empty());
    const int widgets = iface->childCount() - int(parts.size());
    ASSERT_GE(widgets, 0);
    for (int i = 0; i < int(parts.size()); ++i) {
        QAccessibleInterface* part = iface->child(widgets + i);
        ASSERT_NE(part, nullptr) << i;
        EXPECT_EQ(part->role(), QAccessible::Button) << i;
        EXPECT_EQ(part->text(QAccessible::Name), parts[std::size_t(i)].name) << i;
        EXPECT_FALSE(part->text(QAccessible::Name).isEmpty()) << i;
        EXPECT_EQ(part->parent(), iface) << i;
        EXPECT_EQ(iface->indexOfChild(part), widgets + i) << i;
    }

    // A caption names the button; without one its tooltip does.
    bar.SetButtonValue(1, 1, QStringLiteral("First tab"));
    EXPECT_EQ(iface->child(widgets)->text(QAccessible::Name), QStringLiteral("First tab"));
    bar.SetButtonValue(1, 1, QString());
    bar.SetButtonValue(1, 6, QStringLiteral("The first page"));
    EXPECT_EQ(iface->child(widgets)->text(QAccessible::Name), QStringLiteral("The first page"));
}

} // namespace
