// Whole-file reads and locked, atomic replacement of a file, as the settings
// file needs them: several processes of the program and the user's text editor
// share it. Plain C++ over the operating system's file calls, so the rules above
// them can be fuzzed without a GUI.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The file's bytes, or nullopt when there is no readable regular file at path
// (missing, a folder, unreadable, a pipe). Never blocks, never throws for a
// missing or unreadable file.
std::optional<std::string> readFileBytes(const std::string& path);

// Longest time a write waits for the lock file of a file another process
// holds. When nobody let go of the lock during a whole wait (a stopped or hung
// holder), later writes of this process wait kLockWaitAfterTimeoutMs for it
// until they have held it again.
constexpr int kLockWaitMs = 1000;
constexpr int kLockWaitAfterTimeoutMs = 50;

// One change of the file. Takes the sibling lock file (the file's name with
// ".lock" added), waiting at most kLockWaitMs; a lock held longer, or one that
// is no regular file (a folder, a symlink, a pipe) or cannot be opened, is
// written without. The file stays whole, but when its holder was writing too,
// both read the same old file and the one that renames first loses its
// change. Then reads the file again (empty when
// missing) and asks change for the new content: nullopt leaves the file as it
// is. A different content goes to a temporary file of a unique name beside
// the file, flushed and renamed over it, with the file's mode, owner and
// group. A file with more than one hard link, or whose owner or group this
// process cannot give the temporary file, is rewritten in place instead
// (never atomic, so only under the lock) to keep its links and identity. A
// file this user cannot write, or that has no write permission for anyone,
// is never written. A symlink is written through to its target; a dangling
// one is left alone. True when the file now holds the changed content (or
// needed no change); false when nothing could be written, in which case the
// file is as it was.
bool replaceFileContent(const std::string& path,
                        const std::function<std::optional<std::string>(std::string_view)>& change);

// True when a regular file (or a link to one) exists at path.
bool fileExists(const std::string& path);

// True when path exists and is a folder.
bool folderExists(const std::string& path);

} // namespace platform
