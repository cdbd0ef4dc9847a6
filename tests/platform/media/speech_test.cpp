/*
 * Drives a Speaker through speaking, pausing, resuming and stopping and checks the state it
 * reports after each step. In the first two tests a SpeechRecorder stands in for the engine: it
 * logs the calls, ends a speech on finish() and can play a machine without an engine. The last
 * test has no recorder, so its expectations must hold with or without a working engine.
 */
#include "platform/media/speech.h"

#include <gtest/gtest.h>
#include <vector>

#include "tests/support/qstring_print.h"
#include "tests/support/qt_messages.h"

namespace {

using media::Speaker;
using media::SpeechRecorder;
using State = media::Speaker::State;

TEST(Speech, RecorderFollowsSpeakPauseResumeStop)
{
    SpeechRecorder rec;
    Speaker voice;
    std::vector<State> seen;
    QObject::connect(&voice, &Speaker::stateChanged, [&](State s) { seen.push_back(s); });

    EXPECT_TRUE(voice.available());
    EXPECT_EQ(voice.state(), State::Ready);
    voice.speak("Example Domain. This domain is for use in examples.");
    EXPECT_EQ(voice.state(), State::Speaking);
    voice.pause();
    EXPECT_EQ(voice.state(), State::Paused);
    voice.resume();
    EXPECT_EQ(voice.state(), State::Speaking);
    voice.pause();
    voice.speak("second text"); // a new speech during a pause starts over
    EXPECT_EQ(voice.state(), State::Speaking);
    rec.finish();
    EXPECT_EQ(voice.state(), State::Ready);
    voice.resume(); // nothing paused: stays ready
    EXPECT_EQ(voice.state(), State::Ready);
    // Empty text is still logged as spoken, as the list below shows, but it never leaves Ready.
    voice.speak("");
    EXPECT_EQ(voice.state(), State::Ready);
    voice.speak("third");
    voice.stop();
    EXPECT_EQ(voice.state(), State::Ready);

    EXPECT_EQ(rec.spoken(),
              (std::vector<QString>{"Example Domain. This domain is for use in examples.",
                                    "second text", "", "third"}));
    // Four speaks, two pauses, two resumes and one stop; finish() is the recorder's own and is not
    // counted.
    EXPECT_EQ(rec.calls().size(), 9u);
    EXPECT_EQ(seen.front(), State::Speaking);
    EXPECT_EQ(seen.back(), State::Ready);
}

TEST(Speech, WithoutAnEngineEverythingIsQuiet)
{
    SpeechRecorder rec;
    rec.setAvailable(false);
    Speaker voice;
    EXPECT_FALSE(voice.available());
    voice.speak("nobody hears this");
    voice.pause();
    voice.resume();
    voice.stop();
    EXPECT_EQ(voice.state(), State::Unavailable);
    // The requests are logged even though none of them could have an effect.
    EXPECT_EQ(rec.calls().size(), 4u);
}

TEST(Speech, RealSpeakerNeverThrowsAndReportsAState)
{
    // Machines without a sound server say so when the voice opens its audio output.
    test_support::expectQtMessage("pa_context_connect");
    Speaker voice;
    voice.stop(); // before any speech: no engine is even started
    EXPECT_NO_THROW(voice.pause());
    EXPECT_NO_THROW(voice.resume());
    const State s = voice.state();
    EXPECT_TRUE(s == State::Ready || s == State::Unavailable);
    // available() and state() must agree, whichever of the two states this machine gives.
    EXPECT_EQ(voice.available(), s != State::Unavailable);
    voice.speak("   "); // only blanks: nothing to say
    EXPECT_NE(voice.state(), State::Speaking);
}

} // namespace
