// Edits of arbitrary INI text: a write must read back as written, leave every
// other key as it read before, and be idempotent; a removal removes exactly
// its key. A section read in one parse gives what reading each key alone
// gives. The file encodings: arbitrary bytes decode, when they do, to a text
// that encodes back to exactly those bytes, and an edit of a UTF-16 file is
// the edit of its text in the same byte order. Now and then the same edit
// goes through the real file access (platform/FileAccess.h), as the settings
// file's reads and writes make it.
//
// Input: op byte, section selector, key selector, two value-length bytes, the
// value, then the file content. Op bit 0: remove; bits 1-2: the file is the
// content itself (00, 10), or its UTF-16 LE (01) or BE (11) form; bits 3-7
// 11110: through the real file.
#include "core/IniText.h"
#include "platform/FileAccess.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

bool blank(char c) {
    return c == ' ' || c == '\t';
}

std::string trimmed(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && blank(s[b]))
        ++b;
    while (e > b && blank(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return s;
}

std::string upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return s;
}

bool hasBreak(const std::string& s) {
    return s.find_first_of(std::string("\r\n\0", 3)) != std::string::npos;
}

// The names the accessors accept: ones that read back as themselves.
bool validSection(const std::string& s) {
    return !s.empty() && trimmed(s) == s && !hasBreak(s) && s.find(']') == std::string::npos;
}

bool validKey(const std::string& k) {
    return !k.empty() && trimmed(k) == k && !hasBreak(k) && k.find('=') == std::string::npos &&
           k[0] != '[' && k[0] != ';';
}

// What a read gives for a written value: line breaks and NUL as blanks,
// trimmed, one pair of outer quotes removed.
std::string asRead(std::string v) {
    for (char& c : v)
        if (c == '\r' || c == '\n' || c == '\0')
            c = ' ';
    v = trimmed(v);
    if (v.size() >= 2 && (v[0] == '"' || v[0] == '\'') && v.back() == v[0])
        v = v.substr(1, v.size() - 2);
    return v;
}

// A reference reading of the whole text, written apart from the program's:
// lower-case section -> lower-case key -> value, first section and first key
// of a name winning. Also gathers the names as spelled, for picking.
using Model = std::map<std::string, std::map<std::string, std::string>>;

struct Reading {
    Model model;
    std::set<std::string> sections; // as spelled
    std::set<std::string> keys;
};

Reading readAll(const std::string& text) {
    Reading r;
    std::set<std::string> seen;
    std::map<std::string, std::string>* current = nullptr;
    size_t pos = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    while (pos < text.size()) {
        size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string::npos)
            end = text.size();
        const std::string raw = text.substr(pos, end - pos);
        pos = end + (end < text.size() && text[end] == '\r' && end + 1 < text.size() &&
                             text[end + 1] == '\n'
                         ? 2
                         : 1);
        const std::string line = trimmed(raw);
        if (line.empty() || line[0] == ';')
            continue;
        if (line[0] == '[') {
            const size_t close = line.rfind(']');
            if (close == std::string::npos || close == 0)
                continue;
            const std::string name = trimmed(line.substr(1, close - 1));
            r.sections.insert(name);
            current = seen.insert(lower(name)).second ? &r.model[lower(name)] : nullptr;
            continue;
        }
        const size_t eq = raw.find('=');
        if (eq == std::string::npos)
            continue;
        const std::string key = trimmed(raw.substr(0, eq));
        if (key.empty())
            continue;
        r.keys.insert(key);
        if (current && !current->count(lower(key))) {
            std::string v = trimmed(raw.substr(eq + 1));
            if (v.size() >= 2 && (v[0] == '"' || v[0] == '\'') && v.back() == v[0])
                v = v.substr(1, v.size() - 2);
            (*current)[lower(key)] = v;
        }
    }
    return r;
}

void dropEmptySections(Model& m) {
    for (auto it = m.begin(); it != m.end();)
        it = it->second.empty() ? m.erase(it) : std::next(it);
}

void fail(const char* what) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

std::string pick(uint8_t selector, const std::vector<std::string>& fixed,
                 const std::set<std::string>& found) {
    std::vector<std::string> all(fixed);
    all.insert(all.end(), found.begin(), found.end());
    std::string name = all[(selector & 0x7F) % all.size()];
    return (selector & 0x80) ? upper(name) : name;
}

// The encoding rules on arbitrary bytes.
void checkEncoding(const std::string& bytes) {
    using q::ini::FileEncoding;
    const FileEncoding encoding = q::ini::detectEncoding(bytes);
    const auto text = q::ini::decodeText(bytes, encoding);
    const bool hasNul = bytes.find('\0') != std::string::npos;
    const bool mark = bytes.compare(0, 2, "\xFF\xFE") == 0 || bytes.compare(0, 2, "\xFE\xFF") == 0;
    if (encoding == FileEncoding::Bytes && (hasNul || mark || text != bytes))
        fail("8-bit text that is not its own bytes");
    if (encoding == FileEncoding::Unreadable && (text || !hasNul))
        fail("bytes without NUL found unreadable");
    if ((encoding == FileEncoding::Utf16Le || encoding == FileEncoding::Utf16Be) && !mark)
        fail("UTF-16 without its mark");
    if (!mark && !hasNul && encoding != FileEncoding::Bytes)
        fail("8-bit text not read as such");
    if (text && q::ini::encodeText(*text, encoding) != bytes)
        fail("decoded bytes do not encode back to themselves");
    if (q::ini::fileText(bytes) != text)
        fail("the file's text is not its decoded bytes");
}

// The real accessors on a real file give what the text rules give; a file
// they must not write (expected nullopt) is left as it was.
void throughFile(const std::string& content, const std::string& section, const std::string& key,
                 const std::optional<std::string>& value,
                 const std::optional<std::string>& expected) {
    static const std::string folder = [] {
        char templ[] = "/tmp/fuzz_ini.XXXXXX";
        const char* made = ::mkdtemp(templ);
        if (!made)
            std::abort();
        return std::string(made);
    }();
    const std::string file = folder + "/settings.ini";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << content;
    }
    // A write of one key, as settings/IniFile.cpp makes it.
    const bool written = platform::replaceFileContent(file, [&](std::string_view now) {
        return q::ini::applyWriteToFile(now, section, key, value);
    });
    if (written != expected.has_value())
        fail(written ? "a file that must be left alone was written" : "a write failed");
    std::ifstream in(file, std::ios::binary);
    const std::string got((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (got != expected.value_or(content))
        fail("the file differs from the edited text");
    if (!expected)
        return;
    // A read of one key, as settings/IniFile.cpp makes it.
    const auto bytes = platform::readFileBytes(file);
    if (!bytes || *bytes != *expected)
        fail("the file reads back other bytes than were written");
    const auto text = q::ini::fileText(*bytes);
    const auto expectedText = q::ini::fileText(*expected);
    if (!text || !expectedText)
        fail("a written file cannot be read");
    const auto stored = q::ini::readValue(*text, section, key);
    const std::string read = stored ? q::ini::cutValue(*stored) : std::string();
    const auto model = q::ini::readValue(*expectedText, section, key);
    const std::string cut = model ? *model : std::string();
    if (read.size() > q::kMaxIniValueLength || cut.compare(0, read.size(), read) != 0)
        fail("a read from the file is not the start of the value");
    if (cut.size() <= q::kMaxIniValueLength && read != cut)
        fail("a short value is not read whole from the file");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 5 || size > 8192)
        return 0;
    const uint8_t op = data[0];
    const size_t valueLength = std::min<size_t>(data[3] + 256u * (data[4] & 3u), size - 5);
    const std::string value(reinterpret_cast<const char*>(data + 5), valueLength);
    const std::string content(reinterpret_cast<const char*>(data + 5 + valueLength),
                              size - 5 - valueLength);

    const Reading before = readAll(content);
    const std::string section =
        pick(data[1], {"Software\\Quorvane", "Other", "a b", "x]"}, before.sections);
    const std::string key =
        pick(data[2], {"opacity", "unhide", "k", " k", "a=b", ";c"}, before.keys);
    const bool remove = (op & 1) != 0;
    const std::optional<std::string> written =
        remove ? std::nullopt : std::optional<std::string>(value);

    // The program's reader agrees with the reference on every name pair
    // (on small files: each pair is a whole parse), and reading all the keys
    // of a section in one parse agrees with both.
    if (before.sections.size() * before.keys.size() <= 256) {
        std::vector<std::string_view> keys(before.keys.begin(), before.keys.end());
        keys.emplace_back("opacity"); // one asked for twice
        keys.emplace_back("opacity");
        for (const auto& s : before.sections) {
            const unsigned long parses = q::ini::parseCount();
            const auto values = q::ini::readValues(content, s, keys);
            if (q::ini::parseCount() != parses + (validSection(s) ? 1 : 0))
                fail("reading a section's keys is not one parse");
            for (size_t i = 0; i < keys.size(); ++i) {
                const std::string k(keys[i]);
                if (!validSection(s) || !validKey(k)) {
                    if (values[i])
                        fail("a name that cannot be written was read at once");
                    continue;
                }
                const auto sec = before.model.find(lower(s));
                std::optional<std::string> expected;
                if (sec != before.model.end()) {
                    const auto it = sec->second.find(lower(k));
                    if (it != sec->second.end())
                        expected = it->second;
                }
                if (q::ini::readValue(content, s, k) != expected)
                    fail("a read differs from the reference reading");
                if (values[i] != expected)
                    fail("a key read with the others differs from the reference reading");
            }
        }
    }
    checkEncoding(content);

    const std::string after = q::ini::applyWrite(content, section, key, written);
    const bool valid = validSection(section) && validKey(key);

    // The same edit on the file in each of its encodings.
    using q::ini::FileEncoding;
    const FileEncoding encoding = (op & 2) == 0   ? FileEncoding::Bytes
                                  : (op & 4) == 0 ? FileEncoding::Utf16Le
                                                  : FileEncoding::Utf16Be;
    const auto fileBytes = q::ini::encodeText(content, encoding);
    if (fileBytes) {
        checkEncoding(*fileBytes);
        const FileEncoding found = q::ini::detectEncoding(*fileBytes);
        // FF FE 00 00 starts UTF-32 LE too, and is taken for it.
        const bool utf32Look =
            encoding == FileEncoding::Utf16Le && !content.empty() && content[0] == '\0';
        if (encoding != FileEncoding::Bytes &&
            found != (utf32Look ? FileEncoding::Unreadable : encoding))
            fail("a UTF-16 file is not found to be in its byte order");
        if (found == FileEncoding::Bytes ||
            (encoding != FileEncoding::Bytes && found != FileEncoding::Unreadable)) {
            if (q::ini::decodeText(*fileBytes, found) != content)
                fail("an encoded text does not decode to itself");
            // Unchanged text leaves the bytes; else the edit in the same encoding.
            const auto expected = after == content ? fileBytes : q::ini::encodeText(after, found);
            if (q::ini::applyWriteToFile(*fileBytes, section, key, written) != expected)
                fail("a file's edit is not the edit of its text in its encoding");
        } else if (found == FileEncoding::Unreadable &&
                   q::ini::applyWriteToFile(*fileBytes, section, key, written)) {
            fail("an unreadable file would be written");
        }
    }
    if ((op & 0xF8) == 0xF0 && fileBytes) // now and then: the file path costs two fsyncs
        throughFile(*fileBytes, section, key, written,
                    q::ini::applyWriteToFile(*fileBytes, section, key, written));

    if (!valid) {
        if (after != content)
            fail("a name that cannot be read back changed the file");
        if (q::ini::readValue(content, section, key))
            fail("a name that cannot be written was read");
        return 0;
    }

    const auto now = q::ini::readValue(after, section, key);
    if (remove) {
        if (now)
            fail("a removed key still reads");
        if (!q::ini::readValue(content, section, key) && after != content)
            fail("removing a missing key changed the file");
    } else {
        if (!now || *now != asRead(value))
            fail("a written value does not read back");
    }

    // The whole file reads as before, but for the one key.
    Model expected = before.model;
    if (remove) {
        const auto sec = expected.find(lower(section));
        if (sec != expected.end())
            sec->second.erase(lower(key));
    } else {
        expected[lower(section)][lower(key)] = asRead(value);
    }
    Model got = readAll(after).model;
    dropEmptySections(expected);
    dropEmptySections(got);
    if (got != expected)
        fail("another key changed");

    // A write touches the bytes of at most one line; the rest is insertion.
    if (!remove) {
        size_t prefix = 0;
        while (prefix < content.size() && prefix < after.size() && content[prefix] == after[prefix])
            ++prefix;
        size_t suffix = 0;
        while (suffix < content.size() - prefix && suffix < after.size() - prefix &&
               content[content.size() - 1 - suffix] == after[after.size() - 1 - suffix])
            ++suffix;
        const std::string replaced = content.substr(prefix, content.size() - prefix - suffix);
        if (replaced.find_first_of("\r\n") != std::string::npos)
            fail("a write changed more than one line");
    }

    if (q::ini::applyWrite(after, section, key, written) != after)
        fail("the same edit twice is not the same as once");
    return 0;
}
