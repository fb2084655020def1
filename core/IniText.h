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
//  - bytes of the text pass through unchanged: nothing in it is re-encoded;
//  - a write changes only the value of the first matching key; a new key goes
//    after the section's last non-blank line; a new section is appended;
//    every other byte of the file stays as it was.
// A file's bytes become this text through the encoding rules at the end:
// UTF-16 with a byte-order mark is read as UTF-8 and written back in its own
// byte order, anything else without NUL bytes is the text byte for byte, and
// the rest is neither read nor written.
// Reading and writing the file itself is settings/IniFile.h.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// What readValue gives for each of keys, in their order, from one parse of
// the content: a start-up reads every setting with it instead of parsing the
// whole file once per key. Only the keys asked for are kept, so a file of
// millions of other keys costs no memory for them.
std::vector<std::optional<std::string>> readValues(std::string_view content,
                                                   std::string_view section,
                                                   const std::vector<std::string_view>& keys);

// How many times a content has been parsed (its lines walked) by the
// functions above since the program started: a whole read of the settings
// is one parse, whatever the number of keys.
unsigned long parseCount();

// How a settings file's bytes hold its text.
enum class FileEncoding {
    Bytes,      // UTF-8 or any 8-bit text without NUL bytes: used byte for byte
    Utf16Le,    // UTF-16, byte-order mark FF FE
    Utf16Be,    // UTF-16, byte-order mark FE FF
    Unreadable, // NUL bytes without a UTF-16 byte-order mark: UTF-32 (its mark
                // FF FE 00 00 included), UTF-16 without a mark, binary;
                // neither read nor written
};

FileEncoding detectEncoding(std::string_view bytes);

// The text of bytes in that encoding, as UTF-8 without the UTF-16 byte-order
// mark (Bytes: the bytes themselves); nullopt when they are not valid in it
// (an odd length, a lone surrogate) or the encoding is Unreadable.
std::optional<std::string> decodeText(std::string_view bytes, FileEncoding encoding);

// The bytes of text in that encoding, a UTF-16 one with its byte-order mark;
// nullopt when a UTF-16 encoding is asked for text that is not valid UTF-8,
// or the encoding is Unreadable. decodeText(encodeText(t, e), e) == t, and
// encodeText(decodeText(b, e), e) == b for bytes b that decode.
std::optional<std::string> encodeText(std::string_view text, FileEncoding encoding);

// The text of a settings file's bytes in their own encoding; nullopt for a
// file the program cannot read.
std::optional<std::string> fileText(std::string_view bytes);

// A settings file's bytes after one write (applyWrite on its text), in the
// file's own encoding; nullopt when the file must be left as it is (an
// encoding the program cannot read, or a value its encoding cannot hold).
std::optional<std::string> applyWriteToFile(std::string_view bytes, std::string_view section,
                                            std::string_view key,
                                            const std::optional<std::string>& value);

} // namespace ini

} // namespace q
