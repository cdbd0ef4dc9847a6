#include "platform/browser/web_runtime.h"

#include "platform/browser/own_pages.h"
#include "platform/browser/page_output.h"
#include "platform/browser/warm_memory.h"
#include "platform/shell/app_paths.h"
#include "platform/shell/process.h"
#include "platform/vb/private_files.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QGuiApplication>
#include <QHash>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QPointer>
#include <QQuickWindow>
#include <QTimer>
#include <QWebEngineCookieStore>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <unistd.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

// Qt's own: runs the routines registered to run at the application's end now (among them the
// web engine's shut-down, which waits for the engine's pending writes).
void qt_call_post_routines();

namespace browser {

void prepareWebEngineProcess()
{
    if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // Without site isolation the engine files every site that needs no process of its own (the
    // web's sites and the own-page scheme alike; file: pages get their own) under one shared
    // "default" site, so with --process-per-site they share one renderer, across tabs and windows:
    // the renderer that drew the start page goes on to hold the tabs' web pages, with what the
    // start page made it load (its fonts, the pictures' code: some 6-9 MB). Turning the default
    // site off (--disable-features=ProcessSharingWithDefaultSiteInstances) gives the own pages a
    // renderer of their own, which ends once no own page is shown, but gives every web site one
    // too: six tabs on six sites held 39 MB more, twenty on twenty 126 MB more. The switches
    // that single out some origins take http and https alone, and --site-per-process splits
    // every site's frames and keeps a spare renderer besides. So they share.
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
                "--disable-background-networking --disable-component-update --disable-sync "
                "--disable-default-apps --no-pings --disable-breakpad --disable-domain-reliability "
                "--process-per-site");
    if (QCoreApplication::organizationName().isEmpty())
        QCoreApplication::setOrganizationName(QStringLiteral("webengine"));
    if (!QCoreApplication::instance())
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    registerOwnPageScheme();
#ifdef __GLIBC__
    // By default the allocator maps a block of 128 KB or more on its own and unmaps it when it
    // is freed (raising that bound towards 32 MB as such blocks are freed), and gives the top of
    // its heap back once 128 KB lie free there. A view's surfaces are images of the view's size,
    // 11 MB for a full-screen view, and every new one then came as fresh pages the kernel had to
    // clear while the main thread waited. In the heap, a freed surface is reused by the next;
    // the trim after a quiet spell still hands back whatever lies free.
    const bool mmapBound = !qEnvironmentVariableIsSet("MALLOC_MMAP_THRESHOLD_");
    const bool trimBound = !qEnvironmentVariableIsSet("MALLOC_TRIM_THRESHOLD_");
    if (mmapBound)
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    if (trimBound)
        mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    setHeapKeepsFreedBlocks(mmapBound && trimBound);
#endif
}

namespace {

constexpr std::size_t kWorthTrimmingBytes = 2 * 1024 * 1024;
int keeps = 0;

} // namespace

void returnFreedMemoryLater(int quietMs)
{
#ifdef __GLIBC__
    static QPointer<QTimer> timer;
    if (!timer) {
        if (!QCoreApplication::instance())
            return;
        timer = new QTimer(QCoreApplication::instance());
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, [] {
            if (keeps == 0 && mallinfo2().fordblks >= kWorthTrimmingBytes)
                malloc_trim(0);
        });
    }
    // An earlier request keeps its time: a steady stream of requests still gets its trims.
    if (!timer->isActive() || timer->remainingTime() > quietMs)
        timer->start(quietMs);
#else
    (void)quietMs;
#endif
}

FreedMemoryKeep::FreedMemoryKeep(QObject* parent) : QObject(parent)
{
    ++keeps;
}

FreedMemoryKeep::~FreedMemoryKeep()
{
    if (--keeps == 0)
        returnFreedMemoryLater();
}

bool freedMemoryKept()
{
    return keeps > 0;
}

bool isSoftwareRenderer(const QByteArray& glRenderer)
{
    const QByteArray r = glRenderer.toLower();
    if (r.isEmpty())
        return true;
    for (const char* name :
         {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader"})
        if (r.contains(name))
            return true;
    return false;
}

bool hasGraphicsDevice(const QString& devRoot)
{
    const QDir dri(devRoot + QStringLiteral("/dri"));
    if (!dri.entryList({QStringLiteral("renderD*"), QStringLiteral("card*")},
                       QDir::Files | QDir::System)
             .isEmpty())
        return true;
    return !QDir(devRoot)
                .entryList({QStringLiteral("nvidia*")}, QDir::Files | QDir::System)
                .isEmpty();
}

void chooseSceneGraphForWebViews()
{
    static bool chosen = false;
    if (chosen || !QGuiApplication::instance())
        return;
    chosen = true;
    if (qEnvironmentVariableIsSet("QT_QUICK_BACKEND"))
        return;
    // Test runs without a display have no OpenGL to ask; they show no web view anyway.
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return;
    if (!hasGraphicsDevice()) {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        return;
    }
    QByteArray renderer;
    QOpenGLContext context;
    QOffscreenSurface surface;
    if (context.create()) {
        surface.setFormat(context.format());
        surface.create();
        if (context.makeCurrent(&surface)) {
            if (const auto* text = context.functions()->glGetString(GL_RENDERER))
                renderer = reinterpret_cast<const char*>(text);
            context.doneCurrent();
        }
    }
    if (isSoftwareRenderer(renderer))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

namespace {

QHash<QString, QPointer<QWebEngineProfile>>& profiles()
{
    static QHash<QString, QPointer<QWebEngineProfile>> all;
    return all;
}

QString profileKey(const QString& dataFolder)
{
    const QString folder = dataFolder.isEmpty() ? shell::dataFolder() : dataFolder;
    return QDir::cleanPath(QDir(folder).absolutePath());
}

// Local pages lose their reach into other files, and the folder's own pages come through its
// scheme instead, where they can show their pictures.
void applyOwnPages(QWebEngineProfile* profile, const QString& folder)
{
    if (ownPagePatterns(folder).isEmpty() || profile->urlSchemeHandler(kOwnPageScheme))
        return;
    profile->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    profile->installUrlSchemeHandler(kOwnPageScheme, new OwnPageHandler(folder, profile));
}

} // namespace

namespace {

QHash<QString, EngineOptions>& optionsByFolder()
{
    static QHash<QString, EngineOptions> all;
    return all;
}

void applyOptions(QWebEngineProfile* profile, const EngineOptions& o)
{
    QWebEngineSettings* s = profile->settings();
    s->setAttribute(QWebEngineSettings::JavascriptEnabled, o.scripts);
    s->setAttribute(QWebEngineSettings::AutoLoadImages, o.images);
    const bool cookies = o.cookies;
    profile->cookieStore()->setCookieFilter(
        [cookies](const QWebEngineCookieStore::FilterRequest&) { return cookies; });
    if (!cookies)
        profile->cookieStore()->deleteAllCookies();
}

} // namespace

EngineOptions engineOptions(const QString& dataFolder)
{
    return optionsByFolder().value(profileKey(dataFolder));
}

void setEngineOptions(const QString& dataFolder, const EngineOptions& options)
{
    const QString folder = profileKey(dataFolder);
    optionsByFolder().insert(folder, options);
    if (QWebEngineProfile* p = profiles().value(folder))
        applyOptions(p, options);
}

void clearEngineCache(const QString& dataFolder)
{
    if (QWebEngineProfile* p = profiles().value(profileKey(dataFolder)))
        p->clearHttpCache();
}

QString profileFolder(const QWebEngineProfile* profile)
{
    for (auto it = profiles().cbegin(); it != profiles().cend(); ++it)
        if (profile && it.value() == profile)
            return it.key();
    return {};
}

void serveOwnPages(const QString& dataFolder, const QStringList& patterns)
{
    const QString folder = profileKey(dataFolder);
    setOwnPagePatterns(folder, patterns);
    if (QWebEngineProfile* p = profiles().value(folder))
        applyOwnPages(p, folder);
}

QString engineStoreFolder(const QString& dataFolder)
{
    return profileKey(dataFolder) + QStringLiteral("/browser");
}

void closeEngineStores(bool shutDownEngine)
{
    auto& all = profiles();
    bool any = false;
    for (const QPointer<QWebEngineProfile>& p : std::as_const(all))
        any = any || p;
    if (!any)
        return;
    // The pages shown tell the program nothing more while their profile closes under them.
    for (QWidget* w : QApplication::allWidgets())
        if (auto* view = qobject_cast<QWebEngineView*>(w))
            if (QWebEnginePage* page = view->page())
                page->blockSignals(true);
    // A profile's end closes its network context, whose cookie store then writes what it holds
    // (on the engine's own threads).
    const QList<QPointer<QWebEngineProfile>> closing = all.values();
    all.clear();
    for (const QPointer<QWebEngineProfile>& p : closing)
        delete p.data();
    // The engine's end waits for those writes.
    if (shutDownEngine)
        qt_call_post_routines();
}

QWebEngineProfile* profileFor(const QString& dataFolder)
{
    auto& profiles = browser::profiles();
    prepareWebEngineProcess();
    chooseSceneGraphForWebViews();
    const QString folder = profileKey(dataFolder);
    if (QWebEngineProfile* p = profiles.value(folder))
        return p;
    const QString storage = engineStoreFolder(folder);
    vb::makePrivatePath(storage);
    // The storage name only has to be unique per folder in this process.
    const QString name =
        QStringLiteral("browser-") +
        QString::fromLatin1(
            QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha1).toHex().left(12));
    // What the profiles keep in memory is written before the program ends at once.
    static const bool endHooked = [] {
        shell::addEndHook([] { closeEngineStores(true); });
        return true;
    }();
    (void)endHooked;
    auto* profile = new QWebEngineProfile(name, QCoreApplication::instance());
    profile->setPersistentStoragePath(storage);
    profile->setCachePath(storage + QStringLiteral("/cache"));
    profile->setPersistentCookiesPolicy(QWebEngineProfile::AllowPersistentCookies);
    applyOwnPages(profile, folder);
    QObject::connect(profile, &QWebEngineProfile::downloadRequested, profile,
                     [](QWebEngineDownloadRequest* d) { output::takeDownload(d); });
    if (optionsByFolder().contains(folder))
        applyOptions(profile, optionsByFolder().value(folder));
    profiles.insert(folder, profile);
    return profile;
}

} // namespace browser
