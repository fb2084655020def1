#include "core/IniText.h"

#include <atomic>
#include <unordered_map>
#include <vector>

namespace q {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

char asciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (asciiLower(a[i]) != asciiLower(b[i]))
            return false;
    return true;
}

// Hashing and comparing names as the rules match them.
struct NameHash {
    size_t operator()(std::string_view s) const {
        size_t h = 14695981039346656037ull;
        for (const char c : s)
            h = (h ^ static_cast<unsigned char>(asciiLower(c))) * 1099511628211ull;
        return h;
    }
};
struct SameName {
    bool operator()(std::string_view a, std::string_view b) const { return sameName(a, b); }
};

bool hasLineBreakOrNul(std::string_view s) {
    return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// A name that could not be found again after writing it (it would parse as
// something else) is refused: such a write changes nothing.
bool validSectionName(std::string_view s) {
    return !s.empty() && trim(s).size() == s.size() && !hasLineBreakOrNul(s) &&
           s.find(']') == std::string_view::npos;
}

bool validKeyName(std::string_view k) {
    return !k.empty() && trim(k).size() == k.size() && !hasLineBreakOrNul(k) &&
           k.find('=') == std::string_view::npos && k.front() != '[' && k.front() != ';';
}

struct Line {
    size_t start; // first byte of the line
    size_t end;   // one past its last byte before the line ending
    size_t next;  // one past its line ending (== end for a last line without one)
    std::string_view text(std::string_view content) const {
        return content.substr(start, end - start);
    }
    std::string_view ending(std::string_view content) const {
        return content.substr(end, next - end);
    }
    bool hasEnding() const { return next > end; }
};

std::atomic<unsigned long> parses{0};

// Calls visit(line) for each line of content in order, until it returns
// false. Lines are never gathered, so a file of millions of blank lines
// costs one pass and no memory. Each walk is one parse.
template <class Visit> void walkLines(std::string_view content, Visit&& visit) {
    parses.fetch_add(1, std::memory_order_relaxed);
    size_t pos = content.substr(0, kBom.size()) == kBom ? kBom.size() : 0;
    const size_t n = content.size();
    while (pos < n) {
        size_t end = pos;
        while (end < n && content[end] != '\r' && content[end] != '\n')
            ++end;
        size_t next = end;
        if (next < n) {
            if (content[next] == '\r' && next + 1 < n && content[next + 1] == '\n')
                next += 2;
            else
                next += 1;
        }
        if (!visit(Line{pos, end, next}))
            return;
        pos = next;
    }
}

// "[name]" (after leading blanks) gives the name between the bracket and the
// last closing bracket, trimmed; anything else is no section header.
bool headerName(std::string_view line, std::string_view& name) {
    line = trim(line);
    if (line.empty() || line.front() != '[')
        return false;
    const size_t close = line.rfind(']');
    if (close == std::string_view::npos || close == 0)
        return false;
    name = trim(line.substr(1, close - 1));
    return true;
}

// "name=value": the trimmed name and the position of the '=' within line.
bool keyLine(std::string_view line, std::string_view& name, size_t& equals) {
    const std::string_view t = trim(line);
    if (t.empty() || t.front() == ';' || t.front() == '[')
        return false;
    equals = line.find('=');
    if (equals == std::string_view::npos)
        return false;
    name = trim(line.substr(0, equals));
    return !name.empty();
}

std::string_view unquoted(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// What one walk learns about a section and a key: everything a read or a
// write of that key needs.
struct Survey {
    bool found = false;         // the section is there
    Line lastFilled{};          // its last non-blank line (the header when none)
    bool keyFound = false;      // the key is in that section
    Line firstKey{};            // its first line
    size_t firstKeyEquals = 0;  // the '=' in that line
    std::vector<Line> keyLines; // every line of the key there (allKeyLines only)
    bool anyEnding = false;     // some line of the content has an ending
    Line firstEnded{};          // the first such line
    bool anyLine = false;       // the content has a line at all
    Line last{};                // its last line
};

// One walk of content for key in the first section named section. The walk
// stops at the key's first line unless allKeyLines asks for every one of
// them (and, with them, the rest of the content).
Survey survey(std::string_view content, std::string_view section, std::string_view key,
              bool allKeyLines) {
    Survey s;
    enum { Before, Inside, After } where = Before;
    walkLines(content, [&](const Line& line) {
        s.anyLine = true;
        s.last = line;
        if (!s.anyEnding && line.hasEnding()) {
            s.anyEnding = true;
            s.firstEnded = line;
        }
        const std::string_view text = line.text(content);
        if (text.empty())
            return true; // neither header, key nor filled: only an ending
        std::string_view name;
        if (headerName(text, name)) {
            if (where == Inside)
                where = After;
            else if (where == Before && sameName(name, section)) {
                where = Inside;
                s.found = true;
                s.lastFilled = line; // the header, until a filled line follows
            }
            return true;
        }
        if (where != Inside)
            return true;
        if (!trim(text).empty())
            s.lastFilled = line;
        size_t equals = 0;
        if (!keyLine(text, name, equals) || !sameName(name, key))
            return true;
        if (!s.keyFound) {
            s.keyFound = true;
            s.firstKey = line;
            s.firstKeyEquals = equals;
        }
        if (!allKeyLines)
            return false;
        s.keyLines.push_back(line);
        return true;
    });
    return s;
}

// The line ending a new line copies: the one of the line it follows, else the
// file's first one, else the caller's.
std::string_view endingFor(std::string_view content, const Survey& s, const Line* after,
                           std::string_view fallback) {
    if (after && after->hasEnding())
        return after->ending(content);
    if (s.anyEnding)
        return s.firstEnded.ending(content);
    return fallback;
}

std::string sanitised(const std::string& value) {
    std::string v = value;
    for (char& c : v)
        if (c == '\r' || c == '\n' || c == '\0')
            c = ' ';
    return v;
}

// --- encodings ---------------------------------------------------------------

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The next character of UTF-8 text at pos (advancing pos), or false for a
// byte sequence that is not one well-formed character: overlong forms,
// surrogates and values past U+10FFFF included, as UTF-16 cannot hold them.
bool nextUtf8(std::string_view text, size_t& pos, char32_t& c) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char b0 = byte(pos);
    size_t length = 0;
    char32_t min = 0;
    if (b0 < 0x80) {
        c = b0;
        ++pos;
        return true;
    } else if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
        c = b0 & 0x1F;
        min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        c = b0 & 0x0F;
        min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        c = b0 & 0x07;
        min = 0x10000;
    } else {
        return false;
    }
    if (text.size() - pos < length)
        return false;
    for (size_t i = 1; i < length; ++i) {
        const unsigned char b = byte(pos + i);
        if ((b & 0xC0) != 0x80)
            return false;
        c = (c << 6) | (b & 0x3F);
    }
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return false;
    pos += length;
    return true;
}

void appendUnit(std::string& out, char16_t unit, bool bigEndian) {
    const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
    out += bigEndian ? high : low;
    out += bigEndian ? low : high;
}

constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

} // namespace

namespace ini {

std::optional<std::string> readValue(std::string_view content, std::string_view section,
                                     std::string_view key) {
    if (!validSectionName(section) || !validKeyName(key))
        return std::nullopt;
    const Survey s = survey(content, section, key, false);
    if (!s.keyFound)
        return std::nullopt;
    const std::string_view line = s.firstKey.text(content);
    return std::string(unquoted(trim(line.substr(s.firstKeyEquals + 1))));
}

std::vector<std::optional<std::string>> readValues(std::string_view content,
                                                   std::string_view section,
                                                   const std::vector<std::string_view>& keys) {
    std::vector<std::optional<std::string>> values(keys.size());
    if (!validSectionName(section))
        return values;
    // Each name asked for, to the places it goes (a name may be asked twice).
    std::unordered_multimap<std::string_view, size_t, NameHash, SameName> wanted;
    for (size_t i = 0; i < keys.size(); ++i)
        if (validKeyName(keys[i]))
            wanted.emplace(keys[i], i);
    enum { Before, Inside } where = Before;
    walkLines(content, [&](const Line& line) {
        if (wanted.empty())
            return false; // every key found: the rest cannot change a value
        const std::string_view text = line.text(content);
        if (text.empty())
            return true;
        std::string_view name;
        if (headerName(text, name)) {
            if (where == Inside)
                return false; // only the first section of the name counts
            if (sameName(name, section))
                where = Inside;
            return true;
        }
        size_t equals = 0;
        if (where != Inside || !keyLine(text, name, equals))
            return true;
        // The first key of a name wins: once found, it is asked for no more.
        const auto [first, last] = wanted.equal_range(name);
        for (auto it = first; it != last; ++it)
            values[it->second] = std::string(unquoted(trim(text.substr(equals + 1))));
        wanted.erase(first, last);
        return true;
    });
    return values;
}

unsigned long parseCount() {
    return parses.load(std::memory_order_relaxed);
}

std::string applyWrite(std::string_view content, std::string_view section, std::string_view key,
                       const std::optional<std::string>& value, std::string_view newline) {
    if (!validSectionName(section) || !validKeyName(key))
        return std::string(content);

    if (!value) {
        // Every line of the key in its section goes, so that no hidden
        // duplicate comes back to life once the first one is removed.
        const Survey s = survey(content, section, key, true);
        if (s.keyLines.empty())
            return std::string(content);
        std::string out;
        size_t copied = 0;
        for (const Line& line : s.keyLines) {
            out.append(content.substr(copied, line.start - copied));
            copied = line.next;
        }
        out.append(content.substr(copied));
        return out;
    }

    const std::string v = sanitised(*value);
    const Survey s = survey(content, section, key, false);

    if (!s.found) {
        std::string out(content);
        const Line* lastLine = s.anyLine ? &s.last : nullptr;
        const std::string eol(endingFor(content, s, lastLine, newline));
        if (lastLine && !lastLine->hasEnding())
            out += eol; // the last line had no ending of its own
        out += '[';
        out += section;
        out += ']';
        out += eol;
        out += key;
        out += '=';
        out += v;
        out += eol;
        return out;
    }

    if (s.keyFound) {
        const std::string_view line = s.firstKey.text(content);
        // A value already stored as written keeps its line, spacing and all.
        if (trim(line.substr(s.firstKeyEquals + 1)) == v && trim(v).size() == v.size())
            return std::string(content);
        // The name stays as the user typed it; everything after '=' is the
        // new value exactly, so a blank once stored in front of a value (a
        // window edge) does not cling to every later value of the key.
        std::string out(content.substr(0, s.firstKey.start + s.firstKeyEquals + 1));
        out += v;
        out.append(content.substr(s.firstKey.end));
        return out;
    }

    // A new key goes after the section's last non-blank line.
    const Line& prev = s.lastFilled;
    const std::string eol(endingFor(content, s, &prev, newline));
    std::string out(content.substr(0, prev.next));
    if (!prev.hasEnding())
        out += eol;
    out += key;
    out += '=';
    out += v;
    out += eol;
    out.append(content.substr(prev.next));
    return out;
}

std::string cutValue(const std::string& value) {
    if (value.size() <= kMaxIniValueLength)
        return value;
    size_t cut = kMaxIniValueLength;
    auto continuation = [&](size_t i) {
        return (static_cast<unsigned char>(value[i]) & 0xC0) == 0x80;
    };
    if (continuation(cut)) {
        // Find the lead byte of the character the cut runs through.
        size_t lead = cut;
        while (lead > 0 && cut - lead < 3 && continuation(lead - 1))
            --lead;
        if (lead > 0) {
            const auto b = static_cast<unsigned char>(value[lead - 1]);
            const size_t length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
            if (b >= 0xC0 && b < 0xF8 && lead - 1 + length > cut)
                cut = lead - 1;
        }
    }
    return value.substr(0, cut);
}

FileEncoding detectEncoding(std::string_view bytes) {
    // FF FE 00 00 is UTF-32's mark; its text is full of NUL bytes.
    if (bytes.substr(0, 2) == kUtf16LeMark &&
        bytes.substr(0, 4) != std::string_view("\xFF\xFE\0\0", 4))
        return FileEncoding::Utf16Le;
    if (bytes.substr(0, 2) == kUtf16BeMark)
        return FileEncoding::Utf16Be;
    // A NUL byte is no character of an 8-bit or UTF-8 text file: the file is
    // in some encoding whose rules are not known here, and editing its bytes
    // as text would ruin it.
    if (bytes.find('\0') != std::string_view::npos)
        return FileEncoding::Unreadable;
    return FileEncoding::Bytes;
}

std::optional<std::string> decodeText(std::string_view bytes, FileEncoding encoding) {
    if (encoding == FileEncoding::Bytes)
        return std::string(bytes);
    if (encoding == FileEncoding::Unreadable)
        return std::nullopt;
    const bool big = encoding == FileEncoding::Utf16Be;
    if (bytes.substr(0, 2) != (big ? kUtf16BeMark : kUtf16LeMark) || bytes.size() % 2 != 0)
        return std::nullopt;
    const auto unitAt = [&](size_t i) {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<char16_t>(big ? (a << 8) | b : (b << 8) | a);
    };
    std::string out;
    out.reserve(bytes.size() / 2);
    for (size_t i = 2; i < bytes.size(); i += 2) {
        const char16_t unit = unitAt(i);
        if (unit >= 0xDC00 && unit <= 0xDFFF)
            return std::nullopt; // a trailing surrogate without its lead
        if (unit < 0xD800 || unit > 0xDBFF) {
            appendUtf8(out, unit);
            continue;
        }
        if (i + 2 >= bytes.size())
            return std::nullopt;
        const char16_t trail = unitAt(i + 2);
        if (trail < 0xDC00 || trail > 0xDFFF)
            return std::nullopt;
        appendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (trail - 0xDC00));
        i += 2;
    }
    return out;
}

std::optional<std::string> encodeText(std::string_view text, FileEncoding encoding) {
    if (encoding == FileEncoding::Bytes)
        return std::string(text);
    if (encoding == FileEncoding::Unreadable)
        return std::nullopt;
    const bool big = encoding == FileEncoding::Utf16Be;
    std::string out(big ? kUtf16BeMark : kUtf16LeMark);
    out.reserve(2 + text.size() * 2);
    size_t pos = 0;
    while (pos < text.size()) {
        char32_t c = 0;
        if (!nextUtf8(text, pos, c))
            return std::nullopt;
        if (c < 0x10000) {
            appendUnit(out, static_cast<char16_t>(c), big);
        } else {
            appendUnit(out, static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)), big);
            appendUnit(out, static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)), big);
        }
    }
    return out;
}

std::optional<std::string> fileText(std::string_view bytes) {
    return decodeText(bytes, detectEncoding(bytes));
}

std::optional<std::string> applyWriteToFile(std::string_view bytes, std::string_view section,
                                            std::string_view key,
                                            const std::optional<std::string>& value) {
    const FileEncoding encoding = detectEncoding(bytes);
    if (encoding == FileEncoding::Bytes)
        return applyWrite(bytes, section, key, value, "\n");
    const auto text = decodeText(bytes, encoding);
    if (!text)
        return std::nullopt;
    const std::string changed = applyWrite(*text, section, key, value, "\n");
    if (changed == *text)
        return std::string(bytes);
    return encodeText(changed, encoding);
}

} // namespace ini

} // namespace q
