#pragma once

namespace win {

// The desktop's session bus, connected on a thread of its own while the program starts.
//
// The first control that is made or shows text has Qt's accessibility bridge connect to the
// session bus, and the main thread waits for that connection. Where the display has no session
// bus (a bare X server, a kiosk without a desktop session) the bus library first tries to
// launch one, and the main thread sat idle 30-100 ms there before the first window, ahead of
// the web engine's own start, which could have run meanwhile. Started at the top of main(),
// before the application object is made (the longest stretch of the start that needs no bus),
// the connection is there or nearly there when the bridge asks; the bridge then takes the
// same connection, so nothing else changes.
void startSessionBusEarly();
// Waits for that connection attempt to end (at once when it has). Call before main() returns:
// the thread is not left running into the program's end.
void finishSessionBusEarly();

} // namespace win
