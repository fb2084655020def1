// The program's sound service: loads the sound plugin (plugins/ beside the
// program) at the first sound and hands every sound to the player it makes.
// Without the plugin (an incomplete installation) there is no sound, and one
// line on standard error says why.
#pragma once

#include "platform/Services.h"

#include <memory>
#include <string>

namespace platform {

class PluginSound : public SoundService {
public:
    explicit PluginSound(std::string pluginPath);
    ~PluginSound() override;
    void play(const std::string& path) override;

    // Whether the plugin has been loaded (it is, from the first sound on).
    bool isLoaded() const { return player_ != nullptr; }
    static std::string defaultPluginPath();

private:
    std::string pluginPath_;
    std::unique_ptr<SoundService> player_;
    bool tried_ = false;
};

} // namespace platform
