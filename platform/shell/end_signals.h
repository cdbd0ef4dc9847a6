#pragma once

#include <functional>

namespace shell {

// A desktop ends a program with SIGTERM (logout, `kill`) or SIGHUP (its terminal went away).
// Both are turned into a call on the event loop, so the program can close as it does when the
// user closes its window: the signal handler only writes one byte to a pipe (all it may safely
// do), and a socket notifier on the other end calls `onEndRequest` on the GUI thread, once for
// each signal that arrived. Call after the application object exists; a later call replaces the
// callback, and an empty one gives both signals back their default action.
void watchEndSignals(std::function<void()> onEndRequest);

} // namespace shell
