#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <vector>

namespace media {

namespace backend {
class Voice;
}

// Reading text aloud. speak() returns at once and the voice goes on in the background; a new
// speak() or stop() ends what is being said. Where no speech engine is installed every call
// does nothing and state() says Unavailable; nothing throws and nothing is shown.
class Speaker : public QObject {
    Q_OBJECT
public:
    enum class State { Ready, Speaking, Paused, Unavailable };

    explicit Speaker(QObject* parent = nullptr);
    ~Speaker() override;

    void speak(const QString& text);
    void pause();
    void resume();
    void stop();
    State state() const;
    // Whether a speech engine could be started. The engine starts at the first call.
    bool available() const;

signals:
    void stateChanged(media::Speaker::State state);

private:
    backend::Voice* engine() const;

    mutable std::unique_ptr<backend::Voice> engine_;
    mutable bool tried_ = false;
};

// A test double: while one is alive, every Speaker records its calls here and speaks nothing.
// Its state follows the calls (speak -> Speaking, pause -> Paused, resume -> Speaking, stop ->
// Ready) unless the test makes it unavailable, and finish() ends the current speech.
class SpeechRecorder {
public:
    enum class Call { Speak, Pause, Resume, Stop };
    struct Entry {
        Call call;
        QString text; // Speak only
    };

    SpeechRecorder();
    ~SpeechRecorder();
    SpeechRecorder(const SpeechRecorder&) = delete;
    SpeechRecorder& operator=(const SpeechRecorder&) = delete;

    const std::vector<Entry>& calls() const { return calls_; }
    std::vector<QString> spoken() const;
    void setAvailable(bool available);
    bool available() const { return available_; }
    Speaker::State state() const { return state_; }
    // The voice reached the end of the text.
    void finish();

    static SpeechRecorder* active();
    void record(Call call, const QString& text = QString());

private:
    std::vector<Entry> calls_;
    bool available_ = true;
    Speaker::State state_ = Speaker::State::Ready;
};

} // namespace media
