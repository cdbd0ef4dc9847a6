#include "platform/browser/web_browser.h"

#include "platform/browser/web_engine.h"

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
