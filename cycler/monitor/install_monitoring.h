#pragma once

namespace quorrel {

// Puts the real setup and monitoring windows behind the main window's services (in place of the
// stand-ins): the play-list editor, the password form, the startup lists, the status writer and
// command poll, the message strip, the status-folder prompt, the monitor console and the
// picture-in-picture window. Call once, before the main window loads.
void installMonitoring();
// Lets go of the windows and state kept for the main window (the program does it when it quits;
// a test that makes a new main window does it between windows).
void resetMonitoring();

} // namespace quorrel
