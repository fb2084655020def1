// Edits of arbitrary INI text: a write must read back as written, leave every
// other key as it read before, and be idempotent; a removal removes exactly
// its key. Now and then the same edit goes through the real file access
// (platform/FileAccess.h), as the settings file's reads and writes make it.
//
// Input: op byte, section selector, key selector, two value-length bytes, the
// value, then the file content.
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

// The real accessors on a real file give what the text rules give.
void throughFile(const std::string& content, const std::string& section, const std::string& key,
                 const std::optional<std::string>& value, const std::string& expected) {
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
    if (!platform::replaceFileContent(file, [&](std::string_view now) {
            return q::ini::applyWrite(now, section, key, value, "\n");
        }))
        fail("a write of a writable file failed");
    std::ifstream in(file, std::ios::binary);
    const std::string got((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (got != expected)
        fail("the file differs from the edited text");
    // A read of one key, as settings/IniFile.cpp makes it.
    const auto bytes = platform::readFileBytes(file);
    if (!bytes || *bytes != expected)
        fail("the file reads back other bytes than were written");
    const auto stored = q::ini::readValue(*bytes, section, key);
    const std::string read = stored ? q::ini::cutValue(*stored) : std::string();
    const auto model = q::ini::readValue(expected, section, key);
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
    // (on small files: each pair is a whole parse).
    if (before.sections.size() * before.keys.size() <= 256)
        for (const auto& s : before.sections)
            for (const auto& k : before.keys) {
                if (!validSection(s) || !validKey(k))
                    continue;
                const auto sec = before.model.find(lower(s));
                std::optional<std::string> expected;
                if (sec != before.model.end()) {
                    const auto it = sec->second.find(lower(k));
                    if (it != sec->second.end())
                        expected = it->second;
                }
                if (q::ini::readValue(content, s, k) != expected)
                    fail("a read differs from the reference reading");
            }

    const std::string after = q::ini::applyWrite(content, section, key, written);
    const bool valid = validSection(section) && validKey(key);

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

    if ((op & 0xFE) == 0xF0) // now and then: the file path costs two fsyncs
        throughFile(content, section, key, written, after);
    return 0;
}
