// The text rules of the settings file, on its content in memory.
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
// Reading and writing the file itself is settings/IniFile.h.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace q {

// Longest value a read returns; a longer one is cut.
constexpr size_t kMaxIniValueLength = 499;

namespace ini {

// The value as stored (trimmed, outer quotes removed, not cut), or nullopt
// when the section or key is missing.
std::optional<std::string> readValue(std::string_view content, std::string_view section,
                                     std::string_view key);

// A value as a read returns it: at most kMaxIniValueLength bytes, and a UTF-8
// character that the limit would split is left out whole.
std::string cutValue(const std::string& value);

// The file content after one write (or removal, for nullopt). A write
// replaces the first matching key or adds it, creating the section when
// missing; removal takes every line of that key in the section, so no hidden
// duplicate takes its place. CR, LF and NUL in a value would start new lines,
// so each is written as a blank instead. newline is the line ending used for
// lines the write adds when the content has none of its own to copy.
std::string applyWrite(std::string_view content, std::string_view section, std::string_view key,
                       const std::optional<std::string>& value, std::string_view newline = "\n");

} // namespace ini

} // namespace q
