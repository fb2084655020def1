/*
 * Loads the sound plugin on the first play call and forwards that sound and every later one to the
 * player the plugin creates; without a player, sounds are dropped.
 */
#include "platform/qt/PluginSound.h"

#include "platform/SoundPlugin.h"

#include <QPluginLoader>

#include <cstdio>
#include <utility>

namespace platform {

PluginSound::PluginSound(std::string pluginPath) : pluginPath_(std::move(pluginPath)) {}

// The player goes first: its code is in the plugin, which stays loaded.
PluginSound::~PluginSound() = default;

std::string PluginSound::defaultPluginPath() {
    return programFile("plugins/libquorvane_sound.so");
}

void PluginSound::play(const std::string& path) {
    // Set before the load, so a failed load is never retried and its message appears only once.
    if (!tried_) {
        tried_ = true;
        QPluginLoader loader(QString::fromStdString(pluginPath_));
        if (auto* plugin = qobject_cast<SoundPlugin*>(loader.instance()))
            player_ = plugin->createSound();
        else
            std::fprintf(stderr, "quorvane: no sound effects: %s\n",
                         qPrintable(loader.errorString()));
    }
    if (player_)
        player_->play(path);
}

} // namespace platform
