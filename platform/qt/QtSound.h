// Sound effects through QSoundEffect: asynchronous, silent without a device.
#pragma once

#include "platform/Services.h"

#include <memory>

class QSoundEffect;

namespace platform {

class QtSound : public SoundService {
public:
    QtSound();
    ~QtSound() override;
    void play(const std::string& path) override;

private:
    std::unique_ptr<QSoundEffect> effect_;
};

} // namespace platform
