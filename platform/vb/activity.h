#pragma once

#include <cstdint>
#include <functional>

namespace vb {

// What may change the program's state from outside: posted work that runs (an engine's event
// raised "later", a finished fetch), a timer's tick, user input. A window loop that only looks
// for flags can rest while nothing of this happens, and be woken when it does.
//
// Timers whose ticks only keep up what they own (the window loops themselves, the clock hands)
// are marked quiet: their ticks do not count, or two resting loops would keep waking each other.

// Goes up by one on every noted activity.
std::uint64_t activitySerial();
// Notes an activity and tells the listener.
void noteActivity();
// The one listener (nullptr: none). Called after the serial went up; it may start or stop timers.
void setActivityListener(std::function<void()> listener);

// Marks the ticks of the timer with this key as quiet (or not). Keys are the timers' addresses.
void setQuietTimer(const void* key, bool quiet);
bool isQuietTimer(const void* key);

} // namespace vb
