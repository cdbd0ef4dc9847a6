#pragma once

#include <QString>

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
// - The engine makes a folder for its built-in default profile under the application's data
//   location (XDG data home + "/" + application name) as soon as it starts, even though we never
//   use that profile. Tavrin's data folder is that very path, and a folder that exists is taken
//   as the data folder at the next start, so an organization name (when none is set) moves the
//   engine's folder one level down, out of the way.
// Calling it again, or after the application exists, is harmless (the engine also calls it
// before it makes its first page; the environment is read when the first page is made).
void prepareWebEngineProcess();

// The persistent profile of the user whose program files live in dataFolder: cookies, local
// storage and the HTTP cache under dataFolder + "/browser". One profile per folder per process;
// an empty folder means the shell's data folder.
QWebEngineProfile* profileFor(const QString& dataFolder = QString());

} // namespace browser
