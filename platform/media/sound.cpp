#include "platform/media/sound.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

namespace media {

namespace {

SoundRecorder*& activeSoundRecorder()
{
    static SoundRecorder* recorder = nullptr;
    return recorder;
}

// The program's one sound channel. It lives as long as the application object, so that it is
// gone before the multimedia back end shuts down.
QPointer<QSoundEffect>& channelSlot()
{
    static QPointer<QSoundEffect> effect;
    return effect;
}

QSoundEffect* channel()
{
    QPointer<QSoundEffect>& effect = channelSlot();
    if (!effect) {
        QCoreApplication* app = QCoreApplication::instance();
        if (!app)
            return nullptr;
        effect = new QSoundEffect(app);
    }
    return effect;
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
    QSoundEffect* effect = channel();
    if (!effect)
        return false;
    effect->stop();
    effect->setSource(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
    // Plays as soon as the file is loaded, which happens off the caller's path.
    effect->play();
    return true;
}

void stopSound()
{
    if (SoundRecorder* r = SoundRecorder::active()) {
        r->recordStop();
        return;
    }
    if (QSoundEffect* effect = channelSlot())
        effect->stop();
}

SoundRecorder::SoundRecorder()
{
    activeSoundRecorder() = this;
}

SoundRecorder::~SoundRecorder()
{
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
