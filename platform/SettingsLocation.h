// Where the settings file lives: the user's configuration folder
// ($XDG_CONFIG_HOME, else ~/.config on Linux, ~ being $HOME or, without it,
// the account's home in the password database), a folder named after the
// product in it, and settings.ini there.
#pragma once

#include <string>

namespace platform {

// The user's configuration folder without a trailing separator; empty text
// when it cannot be found.
std::string configFolder();

struct SettingsPaths {
    std::string folder;
    std::string file;
};

// The settings folder and file for a product, creating the folder (and the
// configuration folder itself on a fresh account) and an empty file when
// missing. An existing file is never touched. Throws the path/file access
// error (75) for a folder or file it cannot create, and when there is no
// configuration folder to put them in.
SettingsPaths ensureSettingsFile(const std::string& productName);

} // namespace platform
