#include "platform/FileAccess.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <set>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/random.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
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
    void reset() {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }
    // Hands the descriptor over to the caller.
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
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
    char buf[65536];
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

// --- the lock ------------------------------------------------------------------

// Lock files whose holder kept a write of this process waiting the whole
// bound: a stopped or hung process keeps its lock for as long as it pleases,
// and waiting a second for it at every write would stall each one.
std::mutex stuckMutex;
std::set<std::string> stuckLocks;

bool lockIsStuck(const std::string& lockPath) {
    const std::lock_guard<std::mutex> guard(stuckMutex);
    return stuckLocks.count(lockPath) != 0;
}

void markStuck(const std::string& lockPath, bool stuck) {
    const std::lock_guard<std::mutex> guard(stuckMutex);
    if (stuck)
        stuckLocks.insert(lockPath);
    else
        stuckLocks.erase(lockPath);
}

// Opens the lock file, creating it, only when it is a regular file: a folder,
// a pipe or a symlink put there (never followed: it could point anywhere) is
// no lock. -1 when there is no usable lock file.
int openLock(const std::string& lockPath) {
    const int fd = ::open(lockPath.c_str(),
                          O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK, 0666);
    if (fd < 0)
        return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Takes the lock, waiting at most the bound. A lock's holder closes it when
// it is done, so the wait sleeps until someone closes the lock file (inotify)
// and tries again then, as a blocked flock would, with a short poll as a
// backstop. A lock that nobody let go of for the whole bound is remembered,
// so that later writes wait only briefly until it is free again; one that
// changed hands meanwhile was only busy, and is waited for in full next time.
bool takeLock(int fd, const std::string& lockPath) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        markStuck(lockPath, false);
        return true;
    }
    if (errno != EWOULDBLOCK && errno != EINTR)
        return false;
    using Clock = std::chrono::steady_clock;
    const bool stuck = lockIsStuck(lockPath);
    const auto deadline =
        Clock::now() + std::chrono::milliseconds(stuck ? kLockWaitAfterTimeoutMs : kLockWaitMs);
    Fd closes(::inotify_init1(IN_CLOEXEC | IN_NONBLOCK));
    if (closes.get() >= 0 && ::inotify_add_watch(closes.get(), lockPath.c_str(), IN_CLOSE) < 0)
        closes.reset();
    bool released = false;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            markStuck(lockPath, false);
            return true;
        }
        if (errno != EWOULDBLOCK && errno != EINTR)
            return false;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            // Without inotify, a busy lock cannot be told from a held one.
            markStuck(lockPath, closes.get() < 0 || !released);
            return false;
        }
        const int pause = static_cast<int>(std::min<long long>(left.count(), 10));
        if (closes.get() < 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(pause));
            continue;
        }
        pollfd event{closes.get(), POLLIN, 0};
        if (::poll(&event, 1, pause) > 0) {
            char buffer[4096];
            while (::read(closes.get(), buffer, sizeof buffer) > 0)
                released = true;
        }
    }
}

// --- temporary files -------------------------------------------------------------

// Temporary files are ".<name>.<8 hex digits>.tmp" beside the file. Each is
// flock'ed by its writer from creation to rename, so a lock that can be taken
// on one means its writer died: it is stale and can go.
constexpr size_t kTempDigits = 8;

std::string tempPrefix(const std::string& name) {
    return "." + name + ".";
}

bool isTempName(const std::string& entry, const std::string& prefix) {
    if (entry.size() != prefix.size() + kTempDigits + 4 ||
        entry.compare(0, prefix.size(), prefix) || entry.compare(entry.size() - 4, 4, ".tmp"))
        return false;
    for (size_t i = prefix.size(); i < prefix.size() + kTempDigits; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(entry[i])))
            return false;
    return true;
}

void removeStaleTemps(const std::string& folder, const std::string& name) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    const std::string prefix = tempPrefix(name);
    const int dirFd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        if (!isTempName(entry->d_name, prefix))
            continue;
        Fd fd(::openat(dirFd, entry->d_name,
                       O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK));
        struct stat st {};
        if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(dirFd, entry->d_name, 0);
    }
    ::closedir(dir);
}

std::string randomDigits() {
    static const char hex[] = "0123456789abcdef";
    unsigned char raw[kTempDigits / 2] = {};
    if (::getrandom(raw, sizeof raw, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof raw)) {
        // No entropy yet (early boot): O_EXCL still keeps names apart.
        static unsigned counter = 0;
        const auto mix = static_cast<unsigned long long>(
                             std::chrono::steady_clock::now().time_since_epoch().count()) ^
                         (static_cast<unsigned long long>(::getpid()) << 20) ^ ++counter;
        for (size_t i = 0; i < sizeof raw; ++i)
            raw[i] = static_cast<unsigned char>(mix >> (8 * i));
    }
    std::string out;
    for (unsigned char b : raw) {
        out += hex[b >> 4];
        out += hex[b & 15];
    }
    return out;
}

// Creates a temporary file of a unique name beside the file and takes its
// lock; -1 when the folder takes no new file.
int createTemp(const std::string& folder, const std::string& name, mode_t mode,
               std::string& tempPath) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        tempPath = folder + "/" + tempPrefix(name) + randomDigits() + ".tmp";
        Fd fd(::open(tempPath.c_str(),
                     O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, mode));
        if (fd.get() < 0) {
            if (errno == EEXIST)
                continue;
            return -1;
        }
        // A cleaner that found the new file before its lock was taken may
        // have removed it: then the name is no longer this file's.
        struct stat mine {
        }, named{};
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0 || ::fstat(fd.get(), &mine) != 0 ||
            ::stat(tempPath.c_str(), &named) != 0 || mine.st_ino != named.st_ino ||
            mine.st_dev != named.st_dev)
            continue;
        return fd.release();
    }
    return -1;
}

// --- the two ways of writing ----------------------------------------------------------

enum class Written { Done, Failed, IdentityLost };

// A new file renamed over the old one: a reader sees the old or the new file,
// never a mix. IdentityLost when the new file cannot get the old one's owner
// and group.
Written replaceAtomically(const std::string& target, const struct stat* old,
                          std::string_view content) {
    const std::string folder = folderOf(target), name = nameOf(target);
    removeStaleTemps(folder, name);
    std::string temp;
    Fd out(createTemp(folder, name, old ? 0600 : 0666, temp));
    if (out.get() < 0)
        return Written::Failed;
    auto fail = [&](Written why) {
        ::unlink(temp.c_str());
        return why;
    };
    if (old) {
        if ((old->st_uid != ::geteuid() || old->st_gid != ::getegid()) &&
            ::fchown(out.get(), old->st_uid, old->st_gid) != 0)
            return fail(Written::IdentityLost);
        // After the owner: a change of owner clears the set-id bits.
        if (::fchmod(out.get(), old->st_mode & 07777) != 0)
            return fail(Written::Failed);
    }
    if (!writeAll(out.get(), content) || ::fsync(out.get()) != 0)
        return fail(Written::Failed);
    // Renamed while its lock is held, so no cleaner takes it for stale.
    if (::rename(temp.c_str(), target.c_str()) != 0)
        return fail(Written::Failed);
    (void)out.close(); // flushed above: nothing is left for the close to report
    // The folder is not flushed: after a power cut the rename may be lost,
    // which leaves the old file, whole; flushing it would double the cost of
    // every write for that one change.
    return Written::Done;
}

// The same file written over: it keeps its inode, so every hard link and its
// owner, group and mode stay. Not atomic: a reader at that moment, or a crash,
// can see a mix of old and new bytes. The file size limit is checked and the
// space to grow reserved before the first byte is written, so a file that
// cannot take the new content is left as it was.
Written rewriteInPlace(const std::string& target, const struct stat& old,
                       std::string_view content) {
    Fd out(::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK));
    struct stat st {};
    if (out.get() < 0 || ::fstat(out.get(), &st) != 0 || st.st_ino != old.st_ino ||
        st.st_dev != old.st_dev)
        return Written::Failed;
    const auto size = static_cast<off_t>(content.size());
    struct rlimit limit {};
    // A write reaching past the limit fails, even over bytes already there.
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
        static_cast<rlim_t>(std::max(size, st.st_size)) > limit.rlim_cur)
        return Written::Failed;
    if (size > st.st_size && ::fallocate(out.get(), 0, 0, size) != 0 && errno != EOPNOTSUPP)
        return Written::Failed;
    size_t done = 0;
    while (done < content.size()) {
        const ssize_t put = ::pwrite(out.get(), content.data() + done, content.size() - done,
                                     static_cast<off_t>(done));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return Written::Failed;
        done += static_cast<size_t>(put);
    }
    if (::ftruncate(out.get(), size) != 0 || ::fsync(out.get()) != 0)
        return Written::Failed;
    return out.close() ? Written::Done : Written::Failed;
}

// Whether this process may change the file: the permissions say so for this
// user, and the file is not marked read-only for everyone (which stops
// root, whom permissions do not).
bool writable(const std::string& target, const struct stat& st) {
    return (st.st_mode & 0222) != 0 && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) == 0;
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
                        const std::function<std::optional<std::string>(std::string_view)>& change) {
    if (path.empty())
        return false;
    const std::string target = replacementTarget(path);
    if (target.empty())
        return false;

    // Writers queue on the lock file; readers never take it, since every
    // replacement is a rename and a reader sees the old or the new file.
    const std::string lockPath = target + ".lock";
    Fd lock(openLock(lockPath));
    const bool locked = lock.get() >= 0 && takeLock(lock.get(), lockPath);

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
    if (exists && !writable(target, st))
        return false;

    const std::optional<std::string> updated = change(content);
    if (!updated)
        return false;
    if (exists && *updated == content)
        return true;
    if (!exists && updated->empty())
        return true;

    Written result = Written::IdentityLost;
    if (!exists || st.st_nlink <= 1)
        result = replaceAtomically(target, exists ? &st : nullptr, *updated);
    // Two writers in place at once would mix their bytes: never without the lock.
    if (result == Written::IdentityLost && locked)
        result = rewriteInPlace(target, st, *updated);
    return result == Written::Done;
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
