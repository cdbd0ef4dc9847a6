#include "platform/browser/web_browser.h"

#include "platform/browser/web_engine.h"
#include "platform/forms/form.h"
#include "platform/forms/keys.h"

#include <QApplication>
#include <QChildEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace browser {

namespace {

EngineFactory& factory()
{
    static EngineFactory f;
    return f;
}

std::unique_ptr<Engine> makeEngine()
{
    if (factory())
        if (std::unique_ptr<Engine> e = factory()())
            return e;
    return std::make_unique<WebEngine>();
}

int variantInt(const QVariant& v, int fallback = 0)
{
    bool ok = false;
    const int n = v.toInt(&ok);
    return ok ? n : fallback;
}

// The window sees every key before the control with the focus (its key preview), the page
// too: a key typed into the page goes to the window's KeyDown first, and on to the page only
// when the window leaves it. The engine keeps some keys for itself (Ctrl+X cuts, Shift+F10
// opens its menu), and hands the ones it leaves alone back to the view's parent afterwards:
// that copy was already seen by the window and goes no further.
class PageKeys : public QObject {
public:
    PageKeys(forms::Control& browser, QWidget* view) : browser_(browser), view_(view)
    {
        view->installEventFilter(this);
        for (QObject* child : view->children())
            if (child->isWidgetType())
                child->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (!view_)
            return false;
        if (watched == view_) {
            // The engine makes a new surface for each page it renders; the keys go to it.
            if (e->type() == QEvent::ChildAdded) {
                QObject* child = static_cast<QChildEvent*>(e)->child();
                if (child->isWidgetType())
                    child->installEventFilter(this);
            }
            return false;
        }
        if (e->type() != QEvent::KeyPress)
            return false;
        if (watched == parent_)
            return typingInPage(); // the copy handed back; the window had the key
        // The page's own surface, not a window of the view's (its menu keeps its keys).
        if (watched->parent() != view_ || static_cast<QWidget*>(watched)->isWindow())
            return false;
        watchParent();
        forms::Form* f = browser_.Parent();
        auto* ke = static_cast<QKeyEvent*>(e);
        int code = forms::vbKeyCodeOf(ke->key(), ke->modifiers());
        if (!f || !f->KeyPreview() || code == 0)
            return false;
        if (!f->previewKeyDown(code, forms::shiftMaskOf(ke->modifiers())))
            return false;
        ke->accept();
        return true;
    }

private:
    // The keyboard is in one of this view's surfaces.
    bool typingInPage() const
    {
        const QWidget* focus = QApplication::focusWidget();
        return focus && (focus == view_ || (focus->parent() == view_ && !focus->isWindow()));
    }
    void watchParent()
    {
        QWidget* parent = view_->parentWidget();
        if (parent == parent_)
            return;
        if (parent_)
            parent_->removeEventFilter(this);
        parent_ = parent;
        if (parent)
            parent->installEventFilter(this);
    }

    forms::Control& browser_;
    QPointer<QWidget> view_;
    QPointer<QWidget> parent_;
};

} // namespace

EngineFactory setEngineFactory(EngineFactory f)
{
    EngineFactory previous = std::move(factory());
    factory() = std::move(f);
    return previous;
}

WebBrowser::WebBrowser(forms::ControlHost& host) : forms::Control(host), engine_(makeEngine())
{
    engine_->setEvents(this);
    QWidget* w = engine_->widget();
    w->setParent(host.hostWidget());
    attachWidget(w);
    pageKeys_ = std::make_unique<PageKeys>(*this, w);
}

WebBrowser::~WebBrowser()
{
    if (!engine_)
        return;
    engine_->setEvents(nullptr);
    if (engine_->writingOutput()) {
        // A window closed just after a print to a PDF file: deleted before the engine has done
        // with the file, the page takes the process down. The engine goes when it has (a minute
        // at most, should the engine never say).
        Engine* e = engine_.release();
        QObject::connect(e, &Engine::outputDone, e, &QObject::deleteLater);
        QTimer::singleShot(60000, e, &QObject::deleteLater);
    }
}

void WebBrowser::retire()
{
    // Unloaded with its form: what the engine still reports of a load under way (it answers on
    // a later turn) reaches no handler. A handler run for it would touch the form and so load
    // the closed window again, half-built, as a window of its own.
    if (engine_)
        engine_->setEvents(nullptr);
    forms::Control::retire();
}

void WebBrowser::placeWidget(QWidget* w, const QRect& r)
{
    if (w == engine_->widget())
        engine_->placeView(r);
    else
        forms::Control::placeWidget(w, r);
}

void WebBrowser::copyDesignFrom(const forms::ControlBase& other)
{
    forms::Control::copyDesignFrom(other);
    if (const auto* o = dynamic_cast<const WebBrowser*>(&other)) {
        setSilent(o->Silent());
        registerAsBrowser_ = o->registerAsBrowser_;
        registerAsDropTarget_ = o->registerAsDropTarget_;
        homePage_ = o->homePage_;
    }
}

void WebBrowser::Navigate(const QString& URL, const QVariant& Flags,
                          const QVariant& TargetFrameName, const QVariant& PostData,
                          const QVariant& Headers)
{
    engine_->navigate(URL, variantInt(Flags), TargetFrameName.toString(), PostData.toByteArray(),
                      Headers.toString());
}

void WebBrowser::Navigate2(const QString& URL, const QVariant& Flags,
                           const QVariant& TargetFrameName, const QVariant& PostData,
                           const QVariant& Headers)
{
    Navigate(URL, Flags, TargetFrameName, PostData, Headers);
}

void WebBrowser::GoBack()
{
    engine_->goBack();
}
void WebBrowser::GoForward()
{
    engine_->goForward();
}
void WebBrowser::GoHome()
{
    engine_->navigate(homePage_);
}
void WebBrowser::Stop()
{
    engine_->stop();
}
void WebBrowser::Refresh()
{
    engine_->reload(false);
}
void WebBrowser::Refresh2(const QVariant& Level)
{
    engine_->reload(variantInt(Level) == 3);
}
void WebBrowser::Quit() {}

int WebBrowser::QueryStatusWB(int cmdID) const
{
    return engine_->queryStatus(cmdID);
}

void WebBrowser::ExecWB(int cmdID, int cmdexecopt, const QVariant& pvaIn, QVariant* pvaOut)
{
    if (!engine_->execCommand(cmdID, cmdexecopt, pvaIn, pvaOut))
        throw forms::Error(kCommandNotSupported,
                           QStringLiteral("Method 'ExecWB' of object 'IWebBrowser2' failed"));
}

void WebBrowser::FindText(const QString& text, std::function<void(int)> done)
{
    engine_->findText(text, false, false, std::move(done));
}

QString WebBrowser::LocationURL() const
{
    return engine_->locationURL();
}
QString WebBrowser::LocationName() const
{
    return engine_->locationName();
}
bool WebBrowser::Busy() const
{
    return engine_->busy();
}
int WebBrowser::ReadyState() const
{
    return engine_->readyState();
}
bool WebBrowser::Silent() const
{
    return engine_->silent();
}
void WebBrowser::setSilent(bool v)
{
    engine_->setSilent(v);
}
bool WebBrowser::Offline() const
{
    return engine_->offline();
}
void WebBrowser::setOffline(bool v)
{
    engine_->setOffline(v);
}

void WebBrowser::setRegisterAsDropTarget(bool v)
{
    registerAsDropTarget_ = v;
    if (QWidget* w = widget())
        w->setAcceptDrops(v);
}

browser::Document WebBrowser::Document() const
{
    return engine_->document();
}
Dispatch WebBrowser::Object() const
{
    return engine_->object();
}

void WebBrowser::beforeNavigate(NavigationRequest& r)
{
    bool cancel = r.cancel;
    relay(BeforeNavigate2, r.frame, r.url, r.flags, r.targetFrameName, r.postData, r.headers,
          cancel);
    r.cancel = cancel;
}

void WebBrowser::newWindow(NewWindowRequest& r)
{
    Dispatch ppDisp = r.target;
    bool cancel = r.cancel;
    relay(NewWindow2, ppDisp, cancel);
    if (!cancel && ppDisp.isNull()) {
        // NewWindow3 flags: 0x2 = opened by the user's own action.
        const int flags = r.userInitiated ? 0x2 : 0;
        relay(NewWindow3, ppDisp, cancel, flags, r.referrer, r.url);
    }
    r.cancel = cancel;
    r.target = ppDisp;
}

void WebBrowser::windowClosing(WindowClosingRequest& r)
{
    bool cancel = r.cancel;
    relay(WindowClosing, r.isChildWindow, cancel);
    r.cancel = cancel;
}

void WebBrowser::navigateError(NavigationError& e)
{
    bool cancel = e.cancel;
    relay(NavigateError, e.frame, e.url, e.targetFrameName, e.statusCode, cancel);
    e.cancel = cancel;
}

} // namespace browser
