// The sound effects live in a plugin beside the program
// (plugins/libquorvane_sound.so), so the audio stack (Qt Multimedia and the
// sound server's client libraries) is loaded at the first sound rather than
// at every start.
#pragma once

#include "platform/Services.h"

#include <QtPlugin>

#include <memory>

namespace platform {

class SoundPlugin {
public:
    virtual ~SoundPlugin() = default;
    virtual std::unique_ptr<SoundService> createSound() = 0;
};

} // namespace platform

#define QUORVANE_SOUND_PLUGIN_IID "io.github.quorvane.Quorvane.SoundPlugin/1.0"
Q_DECLARE_INTERFACE(platform::SoundPlugin, QUORVANE_SOUND_PLUGIN_IID)
