// The browser's events on Quorrel's main window: keeping the hooks on the shown page, hiding its
// scroll bars while asked to, starting the scroll timer when a scrolling entry has loaded,
// refusing popups, progress and status text, silencing script errors; and the address box.
#include "cycler/window/frm_quorrel1.h"
#include "platform/forms/constants.h"

namespace quorrel {

void frmQuorrel1::rebindPage()
{
    const browser::Document doc = WebBrowser1->Document();
    if (doc.isNull())
        return;
    if (!(objDoc1.document() == doc))
        objDoc1.bind(doc);
    objWind1.bind(doc.parentWindow());
}

void frmQuorrel1::connectBrowserEvents()
{
    // Script errors of the pages never show a box.
    objWind1.handlers.onerror = [](const QString&, const QString&, int) { return true; };

    auto hideScrollBars = [this] {
        if (st.scrlsw == QLatin1String("no"))
            setPageScroll(QStringLiteral("no"));
    };
    WebBrowser1->BeforeNavigate2.connect([this, hideScrollBars](browser::Dispatch, QString, int,
                                                                QString, QByteArray, QString,
                                                                bool&) {
        rebindPage();
        hideScrollBars();
    });
    auto navigated = [this, hideScrollBars] {
        rebindPage();
        hideScrollBars();
        Text1->setText(WebBrowser1->LocationURL());
    };
    // A load has started: the busy picture blinks until it is complete.
    WebBrowser1->DownloadBegin.connect([this] { engine.wakeBusyBlink(); });
    WebBrowser1->NavigateComplete2.connect(
        [navigated](browser::Dispatch, QString) { navigated(); });
    WebBrowser1->DownloadComplete.connect([navigated] { navigated(); });

    WebBrowser1->DocumentComplete.connect([this](browser::Dispatch pDisp, QString) {
        rebindPage();
        if (!(pDisp == WebBrowser1->Object()) || WebBrowser1->Busy())
            return;
        CyclerState& s = st;
        if (s.scrollsw == QLatin1String("x") || s.scrollsw == QLatin1String("bypass")) {
            if (!engine.stopped() && !engine.paused()) {
                if (s.scrollsw == QLatin1String("bypass")) {
                    Timer1->setInterval(engine.delayMs());
                    Timer1->setEnabled(true);
                    return;
                }
                s.scrollsw.clear();
                Timer1->setInterval(s.scrollspeed);
                Timer1->setEnabled(true);
            }
            Text1->setText(WebBrowser1->LocationURL());
        }
        Text2->SetFocus();
        WebBrowser1->SetFocus();
    });

    WebBrowser1->NewWindow2.connect([this](browser::Dispatch&, bool& Cancel) {
        rebindPage();
        if (st.spopsw == QLatin1String("x")) {
            Cancel = true;
            Label1->setCaption(QStringLiteral("Popup Has Been Blocked"));
        }
    });

    WebBrowser1->ProgressChange.connect([this](int Progress, int ProgressMax) {
        // The bar refuses what it cannot show (-1 at the end of a load); that is ignored.
        // A changed value repaints the bar on the next turn of the event loop, a few
        // milliseconds later, together with the captions that change with it. It is not
        // forced at once: each forced repaint sent the whole window to the screen again (the
        // browser in it makes every flush a composition of the window), four times a load,
        // and held up the engine's own work on this thread while the next entry loaded.
        // A load that has ended (-1) or reached its end leaves the bar empty: after a stop
        // nothing else would empty it.
        ProgressBar1->setMax(ProgressMax);
        ProgressBar1->setValue(Progress < 0 || Progress >= ProgressMax ? 0 : Progress);
    });

    WebBrowser1->StatusTextChange.connect([this](QString Text) {
        if (!Text.isEmpty() && Text != QLatin1String("Done"))
            Label1->setCaption(Text);
        else
            Label1->setCaption(WebBrowser1->LocationName() + QStringLiteral("  --  ") +
                               WebBrowser1->LocationURL());
        if (WebBrowser1->LocationURL() == QLatin1String("about:blank"))
            Label1->setCaption(QStringLiteral("Quorrel Stopped"));
        // A video passed over stays noted until the next entry.
        if (!videoNote().isEmpty())
            Label1->setCaption(videoNote());
    });

    // The address box: the first click after it took the focus selects the whole text, as does
    // a right-button press; Enter opens the text exactly as typed.
    Text1->GotFocus.connect([this] { st.gotf = QStringLiteral("x"); });
    Text1->LostFocus.connect([this] { st.gotf.clear(); });
    Text1->Click.connect([this] {
        if (st.gotf == QLatin1String("x")) {
            st.gotf.clear();
            Text1->setSelStart(0);
            Text1->setSelLength(static_cast<int>(Text1->Text().size()));
        }
    });
    Text1->MouseDown.connect([this](int Button, int, double, double) {
        if (Button == forms::vbRightButton) {
            Text1->setSelStart(0);
            Text1->setSelLength(static_cast<int>(Text1->Text().size()));
        }
    });
    Text1->KeyPress.connect([this](int& KeyAscii) {
        if (KeyAscii == 13)
            WebBrowser1->Navigate2(Text1->Text());
    });
}

} // namespace quorrel
