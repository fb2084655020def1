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

// One locked change of the file: waits for the sibling lock file (the file's
// name with ".lock" added), reads the file again (empty when missing), asks
// change for the new content and, when it differs, writes it to a temporary
// file beside the file, flushes it and renames it over the file, keeping its
// mode. A symlink is written through to its target; a dangling one is left
// alone. True when the file now holds the changed content (or needed no
// change); false when nothing could be written, in which case the file is as
// it was.
bool replaceFileContent(const std::string& path,
                        const std::function<std::string(std::string_view)>& change);

// True when a regular file (or a link to one) exists at path.
bool fileExists(const std::string& path);

// True when path exists and is a folder.
bool folderExists(const std::string& path);

} // namespace platform
