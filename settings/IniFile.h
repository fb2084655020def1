// Reading and writing single keys of the settings file on disk: the text
// rules of core/IniText.h over the locked, atomic file access of the platform.
#pragma once

#include <optional>
#include <string>

namespace IniFile {

// Value of key in section of file: empty text for a missing file, section or
// key, for an empty value and for a file in an encoding the program cannot
// read; at most kMaxIniValueLength characters.
std::string read(const std::string& file, const std::string& section, const std::string& key);

// Writes key=value into section of file, or removes every line of key for
// std::nullopt (the absent value, not the empty text), creating the section
// and the file when missing. A write that fails leaves the file as it was and
// reports nothing; a write that changes nothing touches nothing. A UTF-16
// file stays UTF-16 in its byte order; a file the program cannot read, or
// cannot write (its permissions), is never written.
void write(const std::string& file, const std::string& section, const std::string& key,
           const std::optional<std::string>& value);

} // namespace IniFile
