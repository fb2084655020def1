#include "platform/SettingsLocation.h"

#include "core/Errors.h"
#include "platform/FileAccess.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {
std::string withoutTrailingSeparator(std::string path) {
    if (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// $HOME, else the account's home in the password database: a session
// started without HOME (a service, a bare su or env -i) still has one.
std::string homeFolder() {
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return withoutTrailingSeparator(home);
    const passwd* account = ::getpwuid(::getuid());
    if (account && account->pw_dir && account->pw_dir[0] == '/')
        return withoutTrailingSeparator(account->pw_dir);
    return {};
}
} // namespace

std::string configFolder() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // The base-directory rules ignore a relative value.
    if (xdg && xdg[0] == '/')
        return withoutTrailingSeparator(xdg);
    const std::string home = homeFolder();
    if (home.empty())
        return {};
    return (home == "/" ? std::string() : home) + "/.config";
}

SettingsPaths ensureSettingsFile(const std::string& productName) {
    const std::string base = configFolder();
    // Without a configuration folder the settings would land at the root of
    // the file system.
    if (base.empty())
        throw q::AppError(75, "Path/File access error: no home folder for the settings");
    SettingsPaths paths;
    paths.folder = base + "/" + productName;
    paths.file = paths.folder + "/settings.ini";
    if (!folderExists(paths.folder)) {
        // A fresh account may have no ~/.config yet: create it too rather
        // than fail.
        if (!folderExists(base))
            ::mkdir(base.c_str(), 0700);
        if (::mkdir(paths.folder.c_str(), 0777) != 0 && errno != EEXIST)
            throw q::AppError(75, "Path/File access error: cannot create " + paths.folder);
    }
    if (!fileExists(paths.file)) {
        // O_EXCL: a file that appears meanwhile (another process) is left alone.
        const int fd = ::open(paths.file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            throw q::AppError(75, "Path/File access error: cannot create " + paths.file);
        if (fd >= 0)
            ::close(fd);
    }
    return paths;
}

} // namespace platform
