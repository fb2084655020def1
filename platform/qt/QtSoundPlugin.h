// The plugin object of libquorvane_sound.so: makes the QSoundEffect player.
#pragma once

#include "platform/SoundPlugin.h"

#include <QObject>

namespace platform {

class QtSoundPlugin : public QObject, public SoundPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QUORVANE_SOUND_PLUGIN_IID)
    Q_INTERFACES(platform::SoundPlugin)
public:
    std::unique_ptr<SoundService> createSound() override;
};

} // namespace platform
