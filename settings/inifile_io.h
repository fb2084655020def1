// File access behind fGetINISetting and sPutINISetting: whole-file reads and
// locked, atomic replacement. Private to the settings code and its tests.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace q::ini {

// The file's bytes, or nullopt when there is no readable regular file at path
// (missing, a folder, unreadable, a pipe). Never blocks, never throws for a
// missing or unreadable file.
std::optional<std::string> readFileBytes(const std::string& path);

// A value as a read returns it: at most kMaxIniValueLength bytes, and a UTF-8
// character that the limit would split is left out whole.
std::string cutValue(const std::string& value);

// One locked change of the file: waits for the sibling lock file, reads the
// file again (empty when missing), asks change for the new content and, when
// it differs, writes it to a temporary file beside the file, flushes it and
// renames it over the file, keeping its mode. A symlink is written through to
// its target; a dangling one is left alone. True when the file now holds the
// changed content (or needed no change); false when nothing could be written,
// in which case the file is as it was.
bool writeFileChange(const std::string& path,
                     const std::function<std::string(std::string_view)>& change);

} // namespace q::ini
