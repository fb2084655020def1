/*
 * Plugin entry point: each createSound call returns a new QtSound player.
 */
#include "platform/qt/QtSoundPlugin.h"

#include "platform/qt/QtSound.h"

namespace platform {

std::unique_ptr<SoundService> QtSoundPlugin::createSound() {
    return std::make_unique<QtSound>();
}

} // namespace platform
