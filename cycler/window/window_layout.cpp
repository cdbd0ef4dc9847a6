// The main window's layout: the page frame and browser, the address box over the toolbar's
// placeholder, the status row, the message strip, the picture-in-picture window and the
// one-time centring. Every run recomputes everything from the current sizes.
#include "cycler/window/frm_quorrel1.h"
#include "cycler/window/monitor_services.h"
#include "platform/forms/constants.h"
#include "platform/forms/screen.h"
#include "platform/vb/convert.h"

namespace quorrel {

namespace {

// A size that would be negative leaves the control as it was.
void setWidthIfValid(forms::Control& c, double w)
{
    if (w >= 0)
        c.setWidth(w);
}
void setHeightIfValid(forms::Control& c, double h)
{
    if (h >= 0)
        c.setHeight(h);
}

} // namespace

void frmQuorrel1::LayoutCyclerWindow()
{
    if (!isLoaded())
        return;
    const bool full = st.fullscr == QLatin1String("x");
    const double clientW = ScaleWidth();
    const double clientH = ScaleHeight();
    // The toolbar lies along the whole top edge, however wide the window: the buttons at its
    // right-hand end ("go" and "open") stand beyond its designed width in a wider window.
    setWidthIfValid(*Toolbar1, clientW);

    // Page frame and browser.
    double T = 0;
    if (!full) {
        Frame1->setTop(Toolbar1->Top() + Toolbar1->Height());
        setHeightIfValid(*Frame1, clientH - Frame1->Top() - Label1->Height());
        T = vb::roundHalfEven(Toolbar1->Height());
    } else {
        Frame1->setTop(0);
        setHeightIfValid(*Frame1, clientH);
    }
    setWidthIfValid(*Frame1, clientW - Frame1->Left());
    WebBrowser1->setTop(Frame1->Top() + 75 - T);
    WebBrowser1->setLeft(Frame1->Left() + 75);
    setHeightIfValid(*WebBrowser1, Frame1->Height() - 150);
    setWidthIfValid(*WebBrowser1, Frame1->Width() - 150);

    // Address box over the placeholder, which takes the room the other buttons leave.
    forms::ToolbarButton& addr = Toolbar1->Buttons(QStringLiteral("addr"));
    Text1->setTop(addr.Top() + 25);
    const double addrW = Width() - addr.Left() - Toolbar1->Buttons(QStringLiteral("go")).Width() -
                         Toolbar1->Buttons(QStringLiteral("open")).Width() - 150;
    if (addrW >= 0)
        addr.setWidth(addrW);
    Text1->setLeft(addr.Left());
    setWidthIfValid(*Text1, addr.Width());

    // Status row.
    Label1->setTop(Frame1->Top() + Frame1->Height() + 30);
    Label1->setLeft(50);
    ProgressBar1->setTop(Label1->Top() - 25);
    ProgressBar1->setLeft(Width() - ProgressBar1->Width() - 125);
    Image1->setTop(Label1->Top() + 30);
    Image1->setLeft(ProgressBar1->Left() - Image1->Width() - 500 - 350);
    Label2->setLeft(ProgressBar1->Left() - 500 - 350);
    Label2->setTop(Label1->Top());
    setWidthIfValid(*Label1, Image1->Left() - 100);
    if (WindowState() != forms::vbMaximized) {
        ProgressBar1->setHeight(255);
    } else {
        ProgressBar1->setHeight(220);
        Label1->setTop(Label1->Top() - 10);
        Label2->setTop(Label1->Top());
        Image1->setTop(Image1->Top() - 10);
    }
    // The row's region: the client area below the page frame; in full screen there is none.
    const double rowTop = Frame1->Top() + Frame1->Height();
    StatusArea->setVisible(!full && clientH - rowTop > 0);
    if (!full) {
        StatusArea->setLeft(0);
        StatusArea->setTop(rowTop);
        setWidthIfValid(*StatusArea, clientW);
        setHeightIfValid(*StatusArea, clientH - rowTop);
    }

    // Centred once, the first time the window is laid out in the normal state.
    if (st.firsttime.isEmpty() && WindowState() == forms::vbNormal) {
        st.firsttime = QStringLiteral("x");
        const double dx = vb::roundHalfEven(forms::Screen().Width() - Width());
        const double dy = vb::roundHalfEven(forms::Screen().Height() - Height());
        Move(vb::Fix(dx / 2), vb::Fix(dy / 2));
    }

    // Message strip at the foot of the page.
    if (!full)
        Text3->setTop(Frame1->Top() + Frame1->Height() - Text3->Height() - Label1->Height() - 200);
    else
        Text3->setTop(Frame1->Top() + Frame1->Height() - Text3->Height() - 75);
    Text3->setLeft(WebBrowser1->Left());
    setWidthIfValid(*Text3, WebBrowser1->Width());
    if (Text3->Visible()) {
        Frame2->setTop(Text3->Top());
        Frame2->setLeft(Text3->Left());
        setWidthIfValid(*Frame2, Text3->Width());
        setHeightIfValid(*WebBrowser1, Frame1->Height() - 150 - Text3->Height());
    }
    // A picture held over the browser during a switch covers it where it now stands.
    if (pageHeld())
        picHold->Move(WebBrowser1->Left(), WebBrowser1->Top(), WebBrowser1->Width(),
                      WebBrowser1->Height());

    // Picture-in-picture window.
    const QString code = st.bibsw;
    if (code != QLatin1String("BR") && code != QLatin1String("CR") && code != QLatin1String("TR"))
        return;
    forms::Form* p = monitorServices().pictureInPicture(*this);
    if (!p)
        return;
    p->setLeft(Left() + Width() - p->Width() - 475);
    if (code == QLatin1String("BR")) {
        p->setTop(full ? Top() + Height() - p->Height() - Label1->Height()
                       : Top() + Height() - p->Height() - 700);
        if (Text3->Visible())
            p->setTop(Top() + Height() - p->Height() - 700 - Text3->Height());
    } else if (code == QLatin1String("CR")) {
        double top = Top() + WebBrowser1->Top() + WebBrowser1->Height() / 2;
        if (!full)
            top += 700;
        p->setTop(top - p->Height() / 2);
    } else {
        p->setTop(full ? 200 : Top() + Toolbar1->Top() + Toolbar1->Height() + 780);
    }
}

} // namespace quorrel
