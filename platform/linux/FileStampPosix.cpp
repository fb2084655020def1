/*
 * Fills a FileStamp from stat(): device, inode, size, and modification and status-change times to
 * the nanosecond; an unreadable path returns the default-constructed stamp.
 */
#include "platform/FileStamp.h"

#include <sys/stat.h>

namespace platform {

FileStamp fileStamp(const std::string& path) {
    struct stat st {};
    FileStamp stamp;
    // stat() follows symlinks, so a dangling link fails here like a missing file.
    if (::stat(path.c_str(), &st) != 0)
        return stamp;
    stamp.exists = true;
    stamp.device = static_cast<std::uint64_t>(st.st_dev);
    stamp.inode = static_cast<std::uint64_t>(st.st_ino);
    stamp.size = static_cast<std::int64_t>(st.st_size);
    stamp.modifiedSeconds = static_cast<std::int64_t>(st.st_mtim.tv_sec);
    stamp.modifiedNanoseconds = static_cast<std::int64_t>(st.st_mtim.tv_nsec);
    stamp.changedSeconds = static_cast<std::int64_t>(st.st_ctim.tv_sec);
    stamp.changedNanoseconds = static_cast<std::int64_t>(st.st_ctim.tv_nsec);
    return stamp;
}

} // namespace platform
