/*
 * Starts and stops sound files on the back end's channel, unless a recorder is active: then
 * requests are noted there and nothing sounds. The file check comes before that choice, so a
 * missing file gets the same answer either way. Starting a file may load the back end; stopping
 * never does.
 */
#include "platform/media/sound.h"

#include <QApplication>
#include <QFileInfo>

#include "platform/media/media_backend.h"

namespace media {

namespace {

SoundRecorder*& activeSoundRecorder()
{
    static SoundRecorder* recorder = nullptr;
    return recorder;
}

bool playable(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo fi(path);
    return fi.isFile() && fi.isReadable();
}

} // namespace

bool playSound(const QString& path, SoundFlags flags)
{
    const bool found = playable(path);
    const bool sounds = found || (flags == SoundFlags::DefaultWhenMissing);
    if (SoundRecorder* r = SoundRecorder::active()) {
        r->record({path, flags, sounds});
        return sounds;
    }
    if (!found) {
        if (sounds)
            QApplication::beep();
        return sounds;
    }
    const backend::Table* b = backend::table();
    return b && b->play(QFileInfo(path).absoluteFilePath());
}

void stopSound()
{
    if (SoundRecorder* r = SoundRecorder::active()) {
        r->recordStop();
        return;
    }
    // Nothing can be playing before the back end is loaded.
    if (const backend::Table* b = backend::tableIfLoaded())
        b->stop();
}

SoundRecorder::SoundRecorder()
{
    activeSoundRecorder() = this;
}

SoundRecorder::~SoundRecorder()
{
    // A recorder made later takes over the slot, so one that no longer holds it must leave it
    // alone. An earlier recorder is not put back.
    if (activeSoundRecorder() == this)
        activeSoundRecorder() = nullptr;
}

SoundRecorder* SoundRecorder::active()
{
    return activeSoundRecorder();
}

std::vector<QString> SoundRecorder::sounded() const
{
    std::vector<QString> out;
    for (const Play& p : plays_) {
        if (p.played)
            out.push_back(p.path);
    }
    return out;
}

} // namespace media
