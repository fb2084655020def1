// Edits of arbitrary INI text: a write must read back as written, leave every
// other key as it read before, and be idempotent; a removal removes exactly
// its key. Now and then the same edit goes through the real file accessors.
//
// Input: op byte, section selector, key selector, two value-length bytes, the
// value, then the file content.
#include "settings/inifile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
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

// Every section and key name that appears in the text, roughly: more names
// than the parser accepts do no harm, they just read as missing.
void namesIn(const std::string& text, std::set<std::string>& sections,
             std::set<std::string>& keys) {
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string::npos)
            end = text.size();
        std::string line = trimmed(text.substr(pos, end - pos));
        if (!line.empty() && line[0] == '[') {
            const size_t close = line.rfind(']');
            if (close != std::string::npos && close > 0)
                sections.insert(trimmed(line.substr(1, close - 1)));
        } else {
            const size_t eq = line.find('=');
            if (eq != std::string::npos)
                keys.insert(trimmed(line.substr(0, eq)));
        }
        pos = end + 1;
    }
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
    q::sPutINISetting(section, key, value, file);
    std::ifstream in(file, std::ios::binary);
    const std::string got((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (got != expected)
        fail("the file differs from the edited text");
    const std::string read = q::fGetINISetting(section, key, file);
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

    std::set<std::string> sections, keys;
    namesIn(content, sections, keys);
    const std::string section =
        pick(data[1], {"Software\\Quorvane", "Other", "a b", "x]"}, sections);
    const std::string key = pick(data[2], {"opacity", "unhide", "k", " k", "a=b", ";c"}, keys);
    const bool remove = (op & 1) != 0;
    const std::optional<std::string> written =
        remove ? std::nullopt : std::optional<std::string>(value);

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

    // Every other key reads as it did.
    std::set<std::string> sectionsAfter, keysAfter;
    namesIn(after, sectionsAfter, keysAfter);
    sections.insert(sectionsAfter.begin(), sectionsAfter.end());
    keys.insert(keysAfter.begin(), keysAfter.end());
    if (sections.size() * keys.size() <= 4096) {
        for (const auto& s : sections)
            for (const auto& k : keys) {
                if (lower(s) == lower(section) && lower(k) == lower(key))
                    continue;
                if (q::ini::readValue(content, s, k) != q::ini::readValue(after, s, k))
                    fail("another key changed");
            }
    }

    if (q::ini::applyWrite(after, section, key, written) != after)
        fail("the same edit twice is not the same as once");

    if ((op & 0xF0) == 0xF0)
        throughFile(content, section, key, written, after);
    return 0;
}
