// Reading and writing single keys of the settings file.
//
// The file is a hand-editable INI file shared by several processes of the
// program and by the user's text editor. Rules (those of the Windows profile
// functions, so hand-edited files read the same everywhere):
//  - section and key names match without regard to ASCII letter case; the first
//    section of a name and the first key of a name within it win;
//  - blank lines and lines starting with ';' are no keys; spaces and tabs around
//    names and values are trimmed; one pair of matching outer quotes ("..." or
//    '...') is removed on read; CRLF, LF and CR all end a line; a UTF-8 byte
//    order mark at the start is skipped on read and kept on write;
//  - bytes pass through unchanged: nothing is ever re-encoded;
//  - a write changes only the value of the first matching key; a new key goes
//    after the section's last non-blank line; a new section is appended;
//    every other byte of the file stays as it was.
// Every write takes an exclusive lock on a sibling lock file, re-reads the file,
// applies its one change, writes a temporary file in the same folder, flushes it
// and renames it over the settings file, keeping the mode and writing through a
// symlink to its target. A write that would not change the bytes writes nothing.
// A write that fails leaves the old file and reports nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace q {

// Longest value a read returns; a longer one is cut.
constexpr size_t kMaxIniValueLength = 499;

// Value of key in section of file: empty text for a missing file, section or
// key and for an empty value; at most kMaxIniValueLength characters.
std::string fGetINISetting(const std::string& section, const std::string& key,
                           const std::string& file);

// Writes key=value into section of file, replacing the first matching key or
// adding it, creating the section and the file when missing. std::nullopt (the
// absent value, not the empty text) removes the key: every line of that key in
// the section goes, so no hidden duplicate takes its place. CR, LF and NUL in a
// value would start new lines, so each is written as a blank instead. The lock
// file is the settings file's name with ".lock" added, beside the file (beside
// the target of a symlink); a symlink pointing nowhere is left alone and
// nothing is written.
void sPutINISetting(const std::string& section, const std::string& key,
                    const std::optional<std::string>& value, const std::string& file);

// The pure text rules behind the two accessors, for tests and fuzzing.
namespace ini {

// The value as stored (trimmed, outer quotes removed, not cut), or nullopt
// when the section or key is missing.
std::optional<std::string> readValue(std::string_view content, std::string_view section,
                                     std::string_view key);

// The file content after one write (or removal, for nullopt). newline is the
// line ending used for lines the write adds when the content has none of its
// own to copy.
std::string applyWrite(std::string_view content, std::string_view section, std::string_view key,
                       const std::optional<std::string>& value, std::string_view newline = "\n");

} // namespace ini

} // namespace q
