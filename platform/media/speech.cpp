#include "platform/media/speech.h"

#include "platform/media/media_backend.h"

namespace media {

namespace {

SpeechRecorder*& activeSpeechRecorder()
{
    static SpeechRecorder* recorder = nullptr;
    return recorder;
}

Speaker::State fromEngine(int s)
{
    switch (s) {
    case int(Speaker::State::Ready):
        return Speaker::State::Ready;
    case int(Speaker::State::Speaking):
        return Speaker::State::Speaking;
    case int(Speaker::State::Paused):
        return Speaker::State::Paused;
    default:
        return Speaker::State::Unavailable;
    }
}

} // namespace

Speaker::Speaker(QObject* parent) : QObject(parent) {}

Speaker::~Speaker()
{
    if (engine_)
        engine_->stop();
}

// The engine is made at first use: loading a voice takes a moment, and many windows never speak.
backend::Voice* Speaker::engine() const
{
    if (!tried_) {
        tried_ = true;
        if (const backend::Table* b = backend::table()) {
            auto* self = const_cast<Speaker*>(this);
            // The voice is the speaker's own and goes with it: the callback never outlives it.
            engine_.reset(b->makeVoice([self](int s) { emit self->stateChanged(fromEngine(s)); }));
        }
    }
    return engine_.get();
}

bool Speaker::available() const
{
    if (SpeechRecorder* r = SpeechRecorder::active())
        return r->available();
    return engine() != nullptr;
}

Speaker::State Speaker::state() const
{
    if (SpeechRecorder* r = SpeechRecorder::active())
        return r->state();
    backend::Voice* e = engine();
    return e ? fromEngine(e->state()) : State::Unavailable;
}

namespace {

// With a recorder in place a call is written down there instead of reaching the engine; returns
// whether it was.
bool recorded(Speaker* speaker, SpeechRecorder::Call call, const QString& text = QString())
{
    SpeechRecorder* r = SpeechRecorder::active();
    if (!r)
        return false;
    r->record(call, text);
    emit speaker->stateChanged(r->state());
    return true;
}

} // namespace

void Speaker::speak(const QString& text)
{
    if (recorded(this, SpeechRecorder::Call::Speak, text))
        return;
    backend::Voice* e = engine();
    if (!e)
        return;
    // What was being said (or paused) ends; the new text starts from its beginning.
    if (e->state() == int(State::Speaking) || e->state() == int(State::Paused))
        e->stop();
    if (!text.trimmed().isEmpty())
        e->say(text);
}

void Speaker::pause()
{
    if (recorded(this, SpeechRecorder::Call::Pause))
        return;
    if (backend::Voice* e = engine(); e && e->state() == int(State::Speaking))
        e->pause();
}

void Speaker::resume()
{
    if (recorded(this, SpeechRecorder::Call::Resume))
        return;
    if (backend::Voice* e = engine(); e && e->state() == int(State::Paused))
        e->resume();
}

void Speaker::stop()
{
    if (recorded(this, SpeechRecorder::Call::Stop))
        return;
    // Stopping a voice that never spoke needs no engine.
    if (engine_)
        engine_->stop();
}

SpeechRecorder::SpeechRecorder()
{
    activeSpeechRecorder() = this;
}

SpeechRecorder::~SpeechRecorder()
{
    if (activeSpeechRecorder() == this)
        activeSpeechRecorder() = nullptr;
}

SpeechRecorder* SpeechRecorder::active()
{
    return activeSpeechRecorder();
}

void SpeechRecorder::setAvailable(bool available)
{
    available_ = available;
    state_ = available ? Speaker::State::Ready : Speaker::State::Unavailable;
}

void SpeechRecorder::finish()
{
    if (state_ == Speaker::State::Speaking)
        state_ = Speaker::State::Ready;
}

std::vector<QString> SpeechRecorder::spoken() const
{
    std::vector<QString> out;
    for (const Entry& e : calls_) {
        if (e.call == Call::Speak)
            out.push_back(e.text);
    }
    return out;
}

void SpeechRecorder::record(Call call, const QString& text)
{
    calls_.push_back({call, text});
    if (!available_)
        return;
    switch (call) {
    case Call::Speak:
        state_ = text.trimmed().isEmpty() ? Speaker::State::Ready : Speaker::State::Speaking;
        break;
    case Call::Pause:
        if (state_ == Speaker::State::Speaking)
            state_ = Speaker::State::Paused;
        break;
    case Call::Resume:
        if (state_ == Speaker::State::Paused)
            state_ = Speaker::State::Speaking;
        break;
    case Call::Stop:
        state_ = Speaker::State::Ready;
        break;
    }
}

} // namespace media
