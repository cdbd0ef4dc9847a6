#pragma once

class QWidget;

namespace forms {

// Lets a run without a person in front of it prove that a program's window came up:
// SUITE_SCREENSHOT=<file.png> saves a picture of the window once it has been shown and
// painted, SUITE_QUIT_AFTER_MS=<n> ends the program n milliseconds after the first show.
// Both are read from the environment; with neither set this does nothing.
void installSmokeHooks(QWidget* window);

} // namespace forms
