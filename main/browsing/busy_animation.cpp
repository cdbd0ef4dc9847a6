// The busy animation and progress display (the tick of Timer1): the busy picture runs while the
// current tab loads, the tab indicators blink while any tab loads, and once the load is over the
// progress bars go back to 0 and the address box shows the page's real address.

#include <QPainter>

#include "main/browsing/browsing_util.h"
#include "main/core/core_state.h"
#include "main/core/frm_browse.h"
#include "main/core/loop_pacing.h"
#include "main/core/session.h"
#include "main/toolbars/nav_picture.h"

#include "main/browsing/browsing_window_vars.h"
namespace tavrin {

using browsing::kMaxTabs;

namespace {

// The three built-in busy pictures: a ring with its bright segment in three places.
QImage builtInBusyPicture(int which)
{
    QImage img(22, 22, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(160, 170, 190), 3));
    p.drawEllipse(QRectF(3, 3, 16, 16));
    if (which > 0) {
        p.setPen(QPen(QColor(40, 90, 200), 3));
        p.drawArc(QRectF(3, 3, 16, 16), (90 - 120 * (which - 1)) * 16, -120 * 16);
    }
    return img;
}

// Whether a browser loads; a read that fails counts as loading. A browser element that this
// window never loaded has nothing to load.
bool browserLoading(browser::WebBrowser* b)
{
    if (!b)
        return false;
    bool loading = true;
    vb::resumeNext([&] { loading = b->ReadyState() != browser::READYSTATE_COMPLETE || b->Busy(); });
    return loading;
}

} // namespace

void frmBrowse::LoadBuiltInBusyFrames()
{
    // Frames 0..6 from the built-in pictures in the order 0, 1, 2, 1, 2, 1, 2; frame 0 is also
    // the still picture shown between loads.
    for (int i = 0; i <= 2; ++i)
        step([&] {
            if (ipic3(i).Picture().isNull())
                ipic3(i).setPicture(builtInBusyPicture(i));
        });
    const int order[] = {0, 1, 2, 1, 2, 1, 2};
    for (int k = 0; k < 7; ++k)
        step([&] { ipic2(k).setPicture(ipic3(order[k]).Picture()); });
}

QString frmBrowse::BusyPicturePage()
{
    // The large picture page while the navigation picture is large.
    return NavImagePagePath(*this);
}

void frmBrowse::Timer1_Timer()
{
    if (is(offsw, "x"))
        return;
    setf.clear();
    CheckStalledTabLoads();

    const bool toolbarMode = is(butsw, "t");
    bool toolbar2Shown = false, navPanelShown = false, label2Shown = false;
    step([&] { toolbar2Shown = Toolbar2->Visible(); });
    step([&] { navPanelShown = Picture6(4).Visible(); });
    step([&] { label2Shown = Label2->Visible(); });
    bool autoBrowseOn = false;
    step([&] { autoBrowseOn = mnuauto->Checked(); });
    const bool indicatorOwnsPicture = refnext(websw) > 0 || (websw == 1 && autoBrowseOn);

    // Busy-picture holders.
    const bool barsHidden =
        (is(hidesw, "x") || is(hidesw2, "x")) &&
        ((xpsw.isEmpty() && !toolbar2Shown) || (is(xpsw, "x") && !navPanelShown));
    if (!(toolbarMode && barsHidden)) {
        if (!toolbarMode) {
            step([&] { Picture1(0).setVisible(false); });
        } else {
            step([&] { Image1->setVisible(false); });
            if (!indicatorOwnsPicture)
                step([&] { Picture1(0).setVisible(true); });
        }
    }

    // The current tab.
    int readyState = 0;
    bool browserBusy = false;
    step([&] {
        if (browser::WebBrowser* b = TabBrowser(websw)) {
            readyState = b->ReadyState();
            browserBusy = b->Busy();
        }
    });
    const bool loading = readyState != browser::READYSTATE_COMPLETE || browserBusy;
    const bool busy = loading && tabdone(websw).isEmpty();

    // Another tab loading: only Image19 blinks, one tick in three.
    bool otherLoading = false;
    if (!busy) {
        for (int n = 1; n <= kMaxTabs && !otherLoading; ++n) {
            if (browserLoading(TabBrowser(n)) && tabdone(n).isEmpty())
                otherLoading = true;
        }
        if (otherLoading) {
            if (is(browsingVars(*this).BlinkOn, "x")) {
                if (++browsingVars(*this).BlinkCount >= 2) {
                    browsingVars(*this).BlinkCount = 0;
                    browsingVars(*this).BlinkOn.clear();
                }
                if (label2Shown)
                    step([&] { Image19->setVisible(true); });
            }
            if (browsingVars(*this).BlinkOn.isEmpty()) {
                step([&] { Image19->setVisible(false); });
                if (++browsingVars(*this).BlinkCount >= 2) {
                    browsingVars(*this).BlinkCount = 0;
                    browsingVars(*this).BlinkOn = QStringLiteral("x");
                }
            }
        }
    }

    const QImage still = ipic2(0).Picture();
    if (busy) {
        if (!toolbarMode)
            step([&] { Image1->setVisible(true); });
        else if (toolbar2Shown || navPanelShown)
            step([&] { Picture1(0).setVisible(true); });
        step([&] { ProgressBar1(0).setVisible(!(is(toffsw, "x") && is(fullscr, "x"))); });
    } else {
        browsingVars(*this).GifPageState.clear();
        if (label2Shown && !otherLoading)
            step([&] { Image19->setVisible(true); });
        step([&] { Image3->setVisible(true); });
        step([&] { Image1->setVisible(false); });
        step([&] { ProgressBar1(0).setVisible(false); });
        if (readyState == browser::READYSTATE_COMPLETE)
            for (int i = 0; i <= 2; ++i)
                step([&] { ProgressBar1(i).setValue(0); });
        if (!indicatorOwnsPicture && gifname.isEmpty())
            step([&] {
                if (Picture1(0).Picture() != still)
                    Picture1(0).setPicture(still);
            });
    }

    // The hidden picture browser shows an animated busy picture.
    if (!gifname.isEmpty() && core().StartupState.isEmpty()) {
        // The large picture page needs the taller view.
        bool large = false;
        step([&] {
            large = mnulnav(0).Checked() || (is(fullscr, "x") && fulltool.isEmpty() &&
                                             (mnularge->Checked() || mnularge1->Checked()));
        });
        step([&] {
            browser::WebBrowser& pic = WebBrowser9(0);
            pic.setContainer(Picture1(0));
            pic.Move(-175, -30, 1200, large ? 800 : 385);
            pic.setVisible(true);
        });
    }

    if (busy) {
        if (browsingVars(*this).GifPageState.isEmpty()) {
            browsingVars(*this).GifPageState = QStringLiteral("x");
            browsingVars(*this).IdleReset.clear();
            browsingVars(*this).AddressSynced.clear();
            timer6go = QStringLiteral("x");
        }
        ++browsingVars(*this).BusyFrame;
        const QImage frame = ipic2(browsingVars(*this).BusyFrame - 1).Picture();
        if (!toolbarMode) {
            step([&] { Image1->setPicture(frame); });
        } else if (is(browsingVars(*this).GifPageState, "x") && !gifname.isEmpty()) {
            browsingVars(*this).GifPageState = QStringLiteral("e");
            step([&] { WebBrowser9(0).Navigate2(BusyPicturePage()); });
        } else if (gifname.isEmpty()) {
            step([&] { Picture1(0).setPicture(frame); });
        }
        if (browsingVars(*this).BusyFrame >= AnimationFrameCount)
            browsingVars(*this).BusyFrame = 0;

        // Both indicators: two ticks shown, two hidden.
        if (is(browsingVars(*this).BlinkOn, "x")) {
            if (++browsingVars(*this).BlinkCount >= 2) {
                browsingVars(*this).BlinkCount = 0;
                browsingVars(*this).BlinkOn.clear();
            }
            step([&] { Image3->setVisible(true); });
            if (label2Shown)
                step([&] { Image19->setVisible(true); });
        } else {
            step([&] { Image3->setVisible(false); });
            step([&] { Image19->setVisible(false); });
            if (++browsingVars(*this).BlinkCount >= 2) {
                browsingVars(*this).BlinkCount = 0;
                browsingVars(*this).BlinkOn = QStringLiteral("x");
            }
        }
    } else {
        // The hidden picture browser only ever shows an animated busy picture: with none chosen
        // it is left alone, so an idle window loads nothing.
        if (!gifname.isEmpty()) {
            if (browsingVars(*this).IdleReset.isEmpty()) {
                browsingVars(*this).IdleReset = QStringLiteral("x");
                step([&] {
                    browser::WebBrowser& pic = WebBrowser9(0);
                    pic.Stop();
                    pic.Refresh2();
                    pic.Stop();
                    pic.Navigate2(BusyPicturePage());
                });
            }
            step([&] { WebBrowser9(0).Stop(); });
        }
        timer6go.clear();
        if (browsingVars(*this).AddressSynced.isEmpty()) {
            browsingVars(*this).AddressSynced = QStringLiteral("x");
            // Unless the user typed over it meanwhile.
            step([&] {
                if (Combo1->Text() == addr)
                    if (browser::WebBrowser* b = TabBrowser(websw))
                        Combo1->setText(b->LocationURL());
            });
        }
        browsingVars(*this).BusyFrame = 0;
    }

    tabbusy(websw) = busy;
}

void PaceBusyAnimation(frmBrowse& f)
{
    // Resting, it ticks once a minute; a navigation's first event wakes it.
    PaceSettings settings;
    settings.graceTicks = 3;
    settings.restIntervalMs = 60000;
    PaceTimer(*f.Timer1, settings, [&f] {
        // An unloaded window (asking its browsers would load it again) or a popup window.
        if (!f.isLoaded() || is(f.offsw, "x"))
            return false;
        // The first idle tick after a busy period has not run yet.
        if (browsingVars(f).AddressSynced.isEmpty() ||
            (!f.gifname.isEmpty() && browsingVars(f).IdleReset.isEmpty()))
            return true;
        for (int n = 1; n <= kMaxTabs; ++n)
            if (f.tabdone(n).isEmpty() && browserLoading(f.TabBrowser(n)))
                return true;
        return false;
    });
}

} // namespace tavrin
