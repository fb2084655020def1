// The short sounds that commands play.
#pragma once

#include <string>

class SettingsStore;

// Plays Resources/sounds/<fileName> when sounds are switched on (enableSounds
// "1") and the file is there; otherwise nothing.
void playEffectSound(const SettingsStore& store, const std::string& fileName);
