#pragma once

#include <QString>
#include <vector>

namespace media {

enum class SoundFlags {
    // The programs' own sounds: an empty path or a missing file plays nothing.
    Quiet,
    // The setup window's test buttons: a missing file plays the system's default sound instead.
    DefaultWhenMissing,
};

// sndPlaySound with the asynchronous flag: starts a WAV file and returns at once. A new sound
// stops the one still playing, as there is one sound channel per program. Returns whether a
// sound was started (the default sound counts). Nothing here throws or shows a message.
bool playSound(const QString& path, SoundFlags flags = SoundFlags::Quiet);

// Stops the sound that is playing, if any.
void stopSound();

// A test double: while one is alive, playSound records each request (the path, even an empty
// one) and plays nothing. The result is what the real call would report for that path.
class SoundRecorder {
public:
    struct Play {
        QString path;
        SoundFlags flags;
        bool played; // what playSound returned
    };

    SoundRecorder();
    ~SoundRecorder();
    SoundRecorder(const SoundRecorder&) = delete;
    SoundRecorder& operator=(const SoundRecorder&) = delete;

    const std::vector<Play>& plays() const { return plays_; }
    // Only the plays that made a sound, by path.
    std::vector<QString> sounded() const;
    int stops() const { return stops_; }
    void clear()
    {
        plays_.clear();
        stops_ = 0;
    }

    static SoundRecorder* active();
    void record(const Play& p) { plays_.push_back(p); }
    void recordStop() { ++stops_; }

private:
    std::vector<Play> plays_;
    int stops_ = 0;
};

} // namespace media
