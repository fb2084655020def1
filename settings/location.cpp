#include "settings/location.h"

#include "common/error.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace q {

namespace {
std::string withoutTrailingSeparator(std::string path) {
    if (path.size() > 1 && (path.back() == '/' || path.back() == '\\'))
        path.pop_back();
    return path;
}

// The product suffix is written the way the settings section needs it
// ("\Quorvane"); on disk the backslash is the platform's separator.
std::string asPath(std::string suffix) {
    for (char& c : suffix)
        if (c == '\\')
            c = '/';
    return suffix;
}
} // namespace

std::string fSpecialFolder(int folderId) {
    if (folderId != kFolderRoamingAppData)
        return {};
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // The base-directory rules ignore a relative value.
    if (xdg && xdg[0] == '/')
        return withoutTrailingSeparator(xdg);
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return withoutTrailingSeparator(std::string(home)) + "/.config";
    return {};
}

bool fFExists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool fDirExists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void getToolSettingsFile(const std::string& productSuffix, std::string& settingsFolder,
                         std::string& settingsFile) {
    settingsFolder = fSpecialFolder(kFolderRoamingAppData) + asPath(productSuffix);
    settingsFile = settingsFolder + "/settings.ini";
    if (!fDirExists(settingsFolder)) {
        // The base folder itself may be missing on a fresh account (no
        // ~/.config yet): create it too rather than fail.
        const std::string base = fSpecialFolder(kFolderRoamingAppData);
        if (!base.empty() && !fDirExists(base))
            ::mkdir(base.c_str(), 0700);
        if (::mkdir(settingsFolder.c_str(), 0777) != 0 && errno != EEXIST)
            throw AppError(75, "Path/File access error: cannot create " + settingsFolder);
    }
    if (!fFExists(settingsFile)) {
        // O_EXCL: a file that appears meanwhile (another process) is left alone.
        const int fd = ::open(settingsFile.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            throw AppError(75, "Path/File access error: cannot create " + settingsFile);
        if (fd >= 0)
            ::close(fd);
    }
}

} // namespace q
