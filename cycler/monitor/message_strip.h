#pragma once

#include <QStringList>
#include <functional>

#include "cycler/monitor/monitor_state.h"

namespace forms {
class TextBox;
class Frame;
class PictureBox;
class Timer;
} // namespace forms

namespace monitor {

// The main window's controls that serve the strip: Text3 (the strip, centred text or ticker
// background), Frame2 (clips the ticker, laid over Text3), Text4 (the ticker text inside Frame2),
// Picture1 (never shown; measures text) and Timer6 (10 ms: end time and ticker motion).
struct StripControls {
    forms::TextBox* Text3 = nullptr;
    forms::Frame* Frame2 = nullptr;
    forms::TextBox* Text4 = nullptr;
    forms::PictureBox* Picture1 = nullptr;
    forms::Timer* Timer6 = nullptr;
};

// A line of text a console puts on a machine's screen, centred and still or moving right to left
// like a ticker, in the sender's colours, until its end time or a stop command.
class MessageStrip {
public:
    MessageStrip(MonitorState& state, CyclerLink& link);

    // Binds the controls (the main window's load) and, unless the window runs Timer6's ticks
    // itself, connects Timer6 to Timer6_Tick.
    void attach(const StripControls& controls, bool connectTimer6 = true);
    const StripControls& controls() const { return c_; }

    // The three message functions, with the command's fields (text 1, sender 3, colours 4, 5).
    // The colours have been checked by the poll.
    void DisplayMessageCentered(const QStringList& fields);
    void DisplayMarqueeMessage(const QStringList& fields);
    void StopDisplayMessage();
    void Timer6_Tick();

    // Text3 visible: the status line reports the message.
    bool shown() const;

private:
    void colour(const QStringList& fields);
    void hideAll();

    MonitorState& s_;
    CyclerLink& link_;
    StripControls c_;
};

} // namespace monitor
