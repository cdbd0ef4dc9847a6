// The media back end: Qt's sound effect and speech engine behind the table of media_backend.h.
// Built as a module of its own and loaded at the first sound or speech.
#include "platform/media/media_backend.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSoundEffect>
#include <QTextToSpeech>
#include <QUrl>
#include <memory>

namespace {

// The program's one sound channel. It lives as long as the application object, so that it is
// gone before the multimedia back end shuts down.
QPointer<QSoundEffect>& channelSlot()
{
    static QPointer<QSoundEffect> effect;
    return effect;
}

bool playFile(const QString& absolutePath)
{
    QPointer<QSoundEffect>& effect = channelSlot();
    if (!effect) {
        QCoreApplication* app = QCoreApplication::instance();
        if (!app)
            return false;
        effect = new QSoundEffect(app);
    }
    effect->stop();
    effect->setSource(QUrl::fromLocalFile(absolutePath));
    // Plays as soon as the file is loaded, which happens off the caller's path.
    effect->play();
    return true;
}

void stopPlaying()
{
    if (QSoundEffect* effect = channelSlot())
        effect->stop();
}

// Speaker::State's values.
int stateValue(QTextToSpeech::State s)
{
    switch (s) {
    case QTextToSpeech::Ready:
        return 0;
    case QTextToSpeech::Speaking:
        return 1;
    case QTextToSpeech::Paused:
        return 2;
    default:
        return 3;
    }
}

class EngineVoice final : public media::backend::Voice {
public:
    explicit EngineVoice(std::unique_ptr<QTextToSpeech> engine) : engine_(std::move(engine)) {}
    int state() const override { return stateValue(engine_->state()); }
    void say(const QString& text) override { engine_->say(text); }
    void stop() override { engine_->stop(); }
    void pause() override { engine_->pause(); }
    void resume() override { engine_->resume(); }

private:
    std::unique_ptr<QTextToSpeech> engine_;
};

media::backend::Voice* makeEngineVoice(std::function<void(int)> onState)
{
    if (QTextToSpeech::availableEngines().isEmpty())
        return nullptr;
    auto engine = std::make_unique<QTextToSpeech>();
    if (engine->state() == QTextToSpeech::Error)
        return nullptr;
    if (onState)
        QObject::connect(engine.get(), &QTextToSpeech::stateChanged, engine.get(),
                         [onState](QTextToSpeech::State s) { onState(stateValue(s)); });
    return new EngineVoice(std::move(engine));
}

const media::backend::Table kTable{media::backend::kTableVersion, &playFile, &stopPlaying,
                                   &makeEngineVoice};

} // namespace

extern "C" Q_DECL_EXPORT const media::backend::Table* suite_media_backend_table()
{
    return &kTable;
}
