/*
 * Plays a named effect sound from the program's Resources/sounds folder, but only when sounds are
 * on and the file exists.
 */
#include "settings/EffectSounds.h"

#include "platform/FileAccess.h"
#include "platform/Services.h"
#include "settings/SettingsStore.h"

void playEffectSound(const SettingsStore& store, const std::string& fileName) {
    // Only the exact text "1" switches sounds on; empty text or any other value plays nothing.
    if (store.values().enableSounds != "1")
        return;
    const std::string path = platform::programFile("Resources/sounds/" + fileName);
    if (platform::fileExists(path))
        platform::sound().play(path);
}
