/*
 * Every preferences-window operation here does nothing, and IsVisible always reports false.
 */
#include "prefs/velmarPrefs.h"

velmarPrefs::velmarPrefs() = default;
velmarPrefs::~velmarPrefs() = default;

void velmarPrefs::load() {}

bool velmarPrefs::IsVisible() const {
    return false;
}

void makeProgramPreferencesAvailable() {}
void velmarPrefs::unload() {}
