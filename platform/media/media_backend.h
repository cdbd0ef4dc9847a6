#pragma once

// What the sound and speech routines reach in the media back end (media_backend.cpp), a module
// of its own that is loaded at the first sound or speech. The back end links Qt's multimedia and
// speech libraries, and they bring the sound server's client, the sound-file readers and
// encoders with them: thirteen libraries, about a megabyte of memory and some milliseconds of
// every start, for sounds and speech most sessions never make.

#include <QString>
#include <functional>

namespace media::backend {

// One reading voice. States are Speaker::State's values.
class Voice {
public:
    virtual ~Voice() = default;
    virtual int state() const = 0;
    virtual void say(const QString& text) = 0;
    virtual void stop() = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
};

// The back end's entry points, as the module hands them out. version changes whenever this
// table does, so that a module of another build is not used.
struct Table {
    int version;
    // Starts a WAV file (an absolute path) on the program's one sound channel, replacing what
    // plays; false when there is no application object to own the channel.
    bool (*play)(const QString& absolutePath);
    void (*stop)();
    // A voice, or nullptr where no speech engine starts; onState hears its state changes.
    Voice* (*makeVoice)(std::function<void(int)> onState);
};

constexpr int kTableVersion = 1;

// The table, with the module loaded at the first call (nullptr when it cannot be loaded: no
// sound plays and no voice speaks then).
const Table* table();
// The table when the module is already loaded, without loading it.
const Table* tableIfLoaded();

} // namespace media::backend

// The module's one exported symbol.
extern "C" const media::backend::Table* suite_media_backend_table();
