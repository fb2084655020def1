// What identifies one version of a file without reading it, so a poll can
// skip a file nobody changed: a large settings file costs a parse, a stat
// costs nothing.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// A missing or unreachable file has a stamp too (exists false), so "still
// missing" is no change either. The change time is part of it: a copy that
// keeps the modification time (cp -p, rsync -t) still changes it.
struct FileStamp {
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;
    std::int64_t changedSeconds = 0;
    std::int64_t changedNanoseconds = 0;

    friend bool operator==(const FileStamp& a, const FileStamp& b) {
        return a.exists == b.exists && a.device == b.device && a.inode == b.inode &&
               a.size == b.size && a.modifiedSeconds == b.modifiedSeconds &&
               a.modifiedNanoseconds == b.modifiedNanoseconds &&
               a.changedSeconds == b.changedSeconds && a.changedNanoseconds == b.changedNanoseconds;
    }
    friend bool operator!=(const FileStamp& a, const FileStamp& b) { return !(a == b); }
};

// The stamp of the file at path, a symlink followed to its target.
FileStamp fileStamp(const std::string& path);

} // namespace platform
