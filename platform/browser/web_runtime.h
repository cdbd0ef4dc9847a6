#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

class QWebEngineProfile;

namespace browser {

// Prepares the process for the real web engine. Call it at the top of main(), before the
// QApplication is made:
//   int main(int argc, char** argv) { browser::prepareWebEngineProcess(); QApplication app(...);
// - Chromium's sandbox is turned off only when the process runs as root (it cannot start
//   there); an explicit QTWEBENGINE_DISABLE_SANDBOX is left alone.
// - Chromium's own background traffic (updates, sync, metrics) is turned off through
//   QTWEBENGINE_CHROMIUM_FLAGS, unless the variable is already set. The same switches put the
//   pages of one site into one renderer process (--process-per-site): a browser window keeps a
//   browser per tab, and twenty renderers for twenty copies of the start page made start-up
//   several times slower.
// - OpenGL contexts are shared, as the web views need.
// - Freed blocks up to 32 MB stay in the allocator's heap for reuse until the next trim (see
//   returnFreedMemoryLater()), unless MALLOC_MMAP_THRESHOLD_ or MALLOC_TRIM_THRESHOLD_ says
//   otherwise.
// - The engine makes a folder for its built-in default profile under the application's data
//   location (XDG data home + "/" + application name) as soon as it starts, even though we never
//   use that profile. Tavrin's data folder is that very path, and a folder that exists is taken
//   as the data folder at the next start, so an organization name (when none is set) moves the
//   engine's folder one level down, out of the way.
// Calling it again, or after the application exists, is harmless (the engine also calls it
// before it makes its first page; the environment is read when the first page is made).
void prepareWebEngineProcess();

// ---- freed memory
// The engine frees memory in bursts: a view's surfaces when the view is resized or gives them
// up, a load's buffers when it ends. The allocator keeps such blocks in the heap of whichever
// thread freed them rather than giving them back to the system: Tavrin's own process held 4 to
// 16 MB more after start-up from one run to the next, all of it free. They are handed back
// quietMs after the last request (on the next turn of the event loop for 0), and only when
// enough is lying free to be worth the walk through the heaps.
void returnFreedMemoryLater(int quietMs = 0);

// While one of these lives, freed memory is kept for reuse and not handed back: a browser that
// loads one page after another (AutoBrowse) makes a new view surface at each change of site, as
// large as the view (11 MB for a 2546 x 1118 view, two of them), and fresh memory from the
// system costs the kernel's clearing of every page on the main thread, 40 to 100 ms a step. The
// last one to go asks for a trim at once.
class FreedMemoryKeep : public QObject {
public:
    explicit FreedMemoryKeep(QObject* parent = nullptr);
    ~FreedMemoryKeep() override;
};
bool freedMemoryKept();

// Web views draw through Qt Quick. When the only OpenGL at hand is a software rasterizer
// (llvmpipe and the like: a machine or virtual display without a graphics card), compositing the
// window through it costs far more than Qt Quick's own software renderer: an animated page kept a
// whole core busy. Then the software renderer is chosen for all views. An explicit
// QT_QUICK_BACKEND is left alone. Runs once, after the application exists and before the first
// view; profileFor() calls it.
void chooseSceneGraphForWebViews();
// True for the GL_RENDERER names of software rasterizers (and for none at all).
bool isSoftwareRenderer(const QByteArray& glRenderer);
// True when the machine has a graphics device an OpenGL driver could render on: a DRM render or
// card node, or an NVIDIA device (its own driver may make no DRM node). Without one, OpenGL can
// only be a software rasterizer, and chooseSceneGraphForWebViews() knows it without making an
// OpenGL context to ask (some 16 ms of start-up). devRoot is /dev except in tests.
bool hasGraphicsDevice(const QString& devRoot = QStringLiteral("/dev"));

// The persistent profile of the user whose program files live in dataFolder: cookies, local
// storage and the HTTP cache under dataFolder + "/browser". One profile per folder per process;
// an empty folder means the shell's data folder.
QWebEngineProfile* profileFor(const QString& dataFolder = QString());
// Writes what the profiles of this process keep in memory (the cookies of the last half
// minute, which the engine otherwise writes only every 30 seconds) into their stores, and
// closes them: no browser loads a page afterwards. With shutDownEngine the engine itself ends
// too, waiting for its writes: for a process that ends at once afterwards. The end of the
// program (shell::endProgram) runs it so; a program that returns from main() calls it without
// shutDownEngine once its windows are gone, and the application's end finishes the writes.
void closeEngineStores(bool shutDownEngine);
// The folder that holds that profile's store (an empty folder means the shell's data folder).
// Lindhop's clean run empties it without starting the engine.
QString engineStoreFolder(const QString& dataFolder = QString());
// The data folder of a profile that profileFor() made; empty for any other profile.
QString profileFolder(const QWebEngineProfile* profile);

// Names the pages the program writes into dataFolder (file-name patterns, wildcards) and
// serves them through the folder's own scheme (own_pages.h). Pages opened from files may then
// no longer read other files. A program whose pages show pictures from anywhere (Quorrel's
// picture pages) does not call it and keeps that reach. Call it before the folder's first
// browser exists; calling it again replaces the patterns.
void serveOwnPages(const QString& dataFolder, const QStringList& patterns);

// What the user may change of the engine for the pages of one data folder: running page
// scripts, loading pictures and keeping cookies. Kept for the process; applied to the folder's
// profile at once and to a profile made later.
struct EngineOptions {
    bool scripts = true;
    bool images = true;
    bool cookies = true;
    bool operator==(const EngineOptions&) const = default;
};
EngineOptions engineOptions(const QString& dataFolder);
void setEngineOptions(const QString& dataFolder, const EngineOptions& options);
// Empties the HTTP cache of the folder's profile (nothing when the profile was never made).
void clearEngineCache(const QString& dataFolder);

} // namespace browser
