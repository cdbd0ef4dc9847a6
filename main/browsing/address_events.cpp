// Connects the handlers of the address lists, the address boxes' suggestions, the search, the
// zoom and their menus. wireBrowsingEvents() runs it on every load of the window.

#include "main/browsing/browsing_util.h"
#include "main/browsing/zoom.h"
#include "main/core/frm_browse.h"
#include "main/layout/main_window_layout.h"
#include "platform/forms/control_common.h"

namespace tavrin {

void frmBrowse::wireAddressEvents()
{
    step([&] {
        WebBrowser2->NavigateError.connect(
            [this](browser::Dispatch d, QString URL, QString Frame, int StatusCode, bool&) {
                BrowserNavigateError(0, d, URL, Frame, StatusCode);
            });
    });
    wireAddressBoxEvents();
    step([&] {
        forms::ComboBox& zoom = Combo2(2);
        // The box's own drop arrow lists the zooms a page can show, in display form; a pick
        // is the box's Click, which applies it. An empty list dropped nothing.
        if (zoom.ListCount() == 0)
            for (int p = kLeastZoomPercent; p <= kMostZoomPercent; p += 5)
                zoom.AddItem(ZoomDisplayForm(QString::number(p) + QLatin1Char('%')));
        if (zoom.Text().isEmpty())
            zoom.setText(QStringLiteral("1 0 0 %"));
    });
    step([&] {
        // Enter in the search box searches; with Shift alone in the second browser.
        Combo2(1).KeyDown.connect([this](int& KeyCode, int Shift) {
            if (KeyCode != 13)
                return;
            KeyCode = 0;
            if (Shift == 1) {
                shft = QStringLiteral("x");
                launchsw = QStringLiteral("z");
            }
            DoWebSearch();
            shft.clear();
        });
    });
    // The boxes, both tab strips, the tab bar and the frame round the page take dropped links
    // and text.
    step([&] { Combo1->setOLEDropMode(forms::vbOLEDropManual); });
    for (int i = 0; i <= 2; ++i)
        step([&] { Combo2(i).setOLEDropMode(forms::vbOLEDropManual); });
    for (int i = 0; i <= 1; ++i)
        step([&] {
            TabStrip1(i).setOLEDropMode(forms::vbOLEDropManual);
            if (i == 1)
                TabStrip1(1).OLEDragDrop.connect(
                    [this](forms::DataObject& Data, int&, int, int, double, double) {
                        WebTabStrip_OLEDragDrop(1, &Data);
                    });
        });
    step([&] {
        // The bar takes drops of its own and hands over what was dropped as it came.
        McToolBar1(0).OLEDragDrop.connect(
            [this](const QMimeData* md, int, int, int, float x, float) {
                if (!md)
                    return;
                forms::DataObject Data = forms::detail::dropData(*md);
                WebTabBar_OLEDragDrop(Data, x);
            });
    });
    step([&] { Frame1(0).setOLEDropMode(forms::vbOLEDropManual); });
    // Over either tab bar the hover lines of the custom menu bar go. A right click on either
    // asks for the number of web tabs; any click there marks a popup as placed by hand, so its
    // page no longer sizes it.
    for (int i = 0; i <= 1; ++i)
        step([&] {
            McToolBar1(i).MouseMove.connect([this](int, int, int, float, float) {
                for (int k = 0; k <= 3; ++k)
                    step([&] { Line2(k).setVisible(false); });
            });
            McToolBar1(i).MouseUp.connect([this](int, int Button, int, float, float) {
                if (Button == forms::vbRightButton)
                    AskTabCount();
                handsized = QStringLiteral("x");
            });
        });
    for (int i = 0; i <= 2; ++i)
        step([&] {
            Combo2(i).OLEDragDrop.connect([this, i](forms::DataObject& Data, int&, int, int, double,
                                                    double) { Combo2_OLEDragDrop(i, Data); });
        });
    Combo1->OLEDragDrop.connect([this](forms::DataObject& Data, int&, int, int, double, double) {
        Combo1_OLEDragDrop(Data);
    });
    // A drag out of an address box names its source, so that the tab it lands on takes the
    // box's address; once it ends the user-interface loop forgets the source again.
    Combo1->OLEStartDrag.connect(
        [this](forms::DataObject&, int&) { dragitem = QStringLiteral("combo1"); });
    Combo1->OLECompleteDrag.connect([this](int) { dragsw = QStringLiteral("x"); });
    step([&] {
        Combo2(0).OLEStartDrag.connect(
            [this](forms::DataObject&, int&) { dragitem = QStringLiteral("combo2(0)"); });
        Combo2(0).OLECompleteDrag.connect([this](int) { dragsw = QStringLiteral("x"); });
    });
    step([&] {
        forms::TabStrip& strip = TabStrip1(0);
        strip.MouseUp.connect([this](int Button, int, double, double) {
            if (Button == 2)
                AskTabCount();
        });
        strip.OLEDragDrop.connect([this](forms::DataObject& Data, int&, int, int, double, double) {
            WebTabStrip_OLEDragDrop(0, &Data);
        });
        strip.MouseMove.connect([this](int, int, double, double) { UpdateLocationLine(false); });
    });
    step([&] {
        Frame1(0).OLEDragDrop.connect([this](forms::DataObject& Data, int&, int, int, double,
                                             double) { PageFrame_OLEDragDrop(Data); });
    });
    Label2->MouseMove.connect([this](int Button, int, double, double) {
        UpdateLocationLine(true);
        // Without a title bar the location line is one of the handles the window moves by.
        if (is(toffsw, "x"))
            step([&] { DragWindowByBody(*this, Button); });
    });
    Label2->Click.connect([this] { CycleWebTabStyle(); });
    // The location line's picture cycles the tab style too; the busy pictures and the menu-bar
    // indicator cycle the web tabs' place, with a click.
    Image19->Click.connect([this] { CycleWebTabStyle(); });
    auto cyclePlacement = [this] {
        PlayClickSound();
        CycleWebTabsPlacement();
    };
    for (forms::Image* picture : {&*Image1, &*Image2, &*Image3})
        picture->Click.connect(cyclePlacement);
    step([&] { Picture1.Click.connect([cyclePlacement](int) { cyclePlacement(); }); });
    for (int i = 0; i <= 3; ++i)
        step([&] {
            forms::ProgressBar& bar = ProgressBar1(i);
            bar.Click.connect([this, i] { ProgressBarCommand(i); });
            bar.MouseMove.connect(
                [this, i](int, int, double, double) { ProgressBar_MouseMove(i); });
            if (i == 2)
                bar.MouseUp.connect([this](int, int Shift, double, double) {
                    shft =
                        (Shift == 1 || Shift == 2 || Shift == 4) ? QStringLiteral("x") : QString();
                });
        });
    mnutabs->Click.connect([this] { CycleWebTabsPlacement(); });
    mnus1->Click.connect([this] { ToggleStopPopups(); });
    mnuhom->Click.connect([this] { SetHomePage(); });
    mnuhom1->Click.connect([this] { ResetHomePage(); });
    step([&] { mnufind(0).Click.connect([this] { FindOnPage(); }); });
    for (int i = 0; i <= 6; ++i)
        if (i != 1) // a separator
            step([&] { mnubackr(i).Click.connect([this, i] { SetTabStyleOptions(i); }); });
    step([&] {
        Combo2(2).KeyPress.connect([this](int& KeyAscii) {
            if (KeyAscii == 13) {
                KeyAscii = 0;
                ZoomBoxEnter();
            }
        });
    });
}

} // namespace tavrin
