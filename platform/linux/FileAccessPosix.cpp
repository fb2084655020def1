#include "platform/FileAccess.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Closes a descriptor when it goes out of scope.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // Closes now and tells whether the close succeeded (a deferred write
    // error may only show here).
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int fd_;
};

// Reads everything from fd; false on a read error.
bool readAll(int fd, std::string& out) {
    char buf[16384];
    for (;;) {
        const ssize_t got = ::read(fd, buf, sizeof buf);
        if (got == 0)
            return true;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        out.append(buf, static_cast<size_t>(got));
    }
}

bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t put = ::write(fd, data.data(), data.size());
        if (put < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(put));
    }
    return true;
}

// Opens path for reading only when it is a regular file. O_NONBLOCK keeps a
// pipe put in the file's place from blocking the open.
int openRegularForReading(const std::string& path, struct stat& st) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return -1;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EISDIR;
        return -1;
    }
    return fd;
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a write replaces: the path itself, or the end of its symlink chain.
// Empty when there is nothing safe to replace (a dangling or looping link, a
// folder or another non-regular file).
std::string replacementTarget(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return errno == ENOENT ? path : std::string();
    if (S_ISREG(st.st_mode))
        return path;
    if (!S_ISLNK(st.st_mode))
        return {};
    // A dangling link is left as it is: creating its target could write in
    // a place the user never meant for settings.
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved)
        return {};
    std::string target(resolved);
    std::free(resolved);
    if (::stat(target.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    return target;
}

} // namespace

std::optional<std::string> readFileBytes(const std::string& path) {
    struct stat st {};
    Fd fd(openRegularForReading(path, st));
    if (fd.get() < 0)
        return std::nullopt;
    std::string content;
    if (st.st_size > 0)
        content.reserve(static_cast<size_t>(st.st_size));
    if (!readAll(fd.get(), content))
        return std::nullopt;
    return content;
}

bool replaceFileContent(const std::string& path,
                        const std::function<std::string(std::string_view)>& change) {
    if (path.empty())
        return false;
    const std::string target = replacementTarget(path);
    if (target.empty())
        return false;
    const std::string folder = folderOf(target);

    // Writers queue on the lock file; readers never take it, since every
    // replacement is a rename and a reader sees the old or the new file.
    const std::string lockPath = target + ".lock";
    Fd lock(::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0666));
    if (lock.get() < 0)
        return false;
    while (::flock(lock.get(), LOCK_EX) != 0)
        if (errno != EINTR)
            return false;

    // Read again under the lock: another process may have written meanwhile.
    std::string content;
    struct stat st {};
    bool exists = false;
    {
        Fd in(openRegularForReading(target, st));
        if (in.get() >= 0) {
            exists = true;
            if (!readAll(in.get(), content))
                return false;
        } else if (errno != ENOENT) {
            return false; // there but not readable: never replace what we cannot read
        } else {
            struct stat lst {};
            if (::lstat(target.c_str(), &lst) == 0)
                return false; // a link that appeared meanwhile, now dangling
        }
    }

    const std::string updated = change(content);
    if (exists && updated == content)
        return true;
    if (!exists && updated.empty())
        return true;

    // Only the lock holder creates this name, so one left behind by a writer
    // that died is stale and can go.
    const std::string temp = folder + "/." + nameOf(target) + ".tmp";
    ::unlink(temp.c_str());
    Fd out(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY,
                  exists ? 0600 : 0666));
    if (out.get() < 0)
        return false;
    bool ok = true;
    if (exists) {
        if (st.st_uid != ::geteuid() || st.st_gid != ::getegid())
            (void)::fchown(out.get(), st.st_uid, st.st_gid); // best effort
        ok = ::fchmod(out.get(), st.st_mode & 07777) == 0;
    }
    ok = ok && writeAll(out.get(), updated) && ::fsync(out.get()) == 0;
    ok = out.close() && ok;
    if (ok)
        ok = ::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // The folder is not flushed: after a power cut the rename may be lost,
    // which leaves the old file, whole; flushing it would double the cost of
    // every write for that one change.
    return true;
}

bool fileExists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool folderExists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace platform
