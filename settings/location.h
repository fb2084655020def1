// Where the settings live, and the small file-system helpers around them.
#pragma once

#include <string>

namespace q {

// Special folder ids as the program asks for them; only the roaming
// application-data folder is used.
constexpr int kFolderRoamingAppData = 26;

// The path of a special folder for the current user, without a trailing
// separator; empty text when it cannot be found. On Linux the roaming
// application-data folder is $XDG_CONFIG_HOME, else ~/.config.
std::string fSpecialFolder(int folderId);

// True when a regular file (or a link to one) exists at path.
bool fFExists(const std::string& path);

// True when path exists and is a folder.
bool fDirExists(const std::string& path);

// Sets settingsFolder and settingsFile from the special folder and the product
// suffix, creating the folder (one level) and an empty file when missing. An
// existing file is never touched. Throws on a folder or file it cannot create.
void getToolSettingsFile(const std::string& productSuffix, std::string& settingsFolder,
                         std::string& settingsFile);

} // namespace q
