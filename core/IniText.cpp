#include "core/IniText.h"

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
};

size_t bodyStart(std::string_view content) {
    return content.substr(0, kBom.size()) == kBom ? kBom.size() : 0;
}

std::vector<Line> splitLines(std::string_view content) {
    std::vector<Line> lines;
    size_t pos = bodyStart(content);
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
        lines.push_back({pos, end, next});
        pos = next;
    }
    return lines;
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

// The lines of the first section of that name: [first, last) after its header.
struct SectionSpan {
    bool found = false;
    size_t header = 0;
    size_t first = 0;
    size_t last = 0;
};

SectionSpan findSection(std::string_view content, const std::vector<Line>& lines,
                        std::string_view section) {
    SectionSpan span;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string_view name;
        if (!headerName(lines[i].text(content), name))
            continue;
        if (span.found) {
            span.last = i;
            return span;
        }
        if (sameName(name, section)) {
            span.found = true;
            span.header = i;
            span.first = i + 1;
        }
    }
    span.last = lines.size();
    return span;
}

// The line ending a new line copies: the one of the line it follows, else the
// file's first one, else the caller's.
std::string_view endingFor(std::string_view content, const std::vector<Line>& lines,
                           const Line* after, std::string_view fallback) {
    if (after && after->next > after->end)
        return after->ending(content);
    for (const auto& l : lines)
        if (l.next > l.end)
            return l.ending(content);
    return fallback;
}

std::string sanitised(const std::string& value) {
    std::string v = value;
    for (char& c : v)
        if (c == '\r' || c == '\n' || c == '\0')
            c = ' ';
    return v;
}

} // namespace

namespace ini {

std::optional<std::string> readValue(std::string_view content, std::string_view section,
                                     std::string_view key) {
    if (!validSectionName(section) || !validKeyName(key))
        return std::nullopt;
    const auto lines = splitLines(content);
    const SectionSpan span = findSection(content, lines, section);
    if (!span.found)
        return std::nullopt;
    for (size_t i = span.first; i < span.last; ++i) {
        const std::string_view line = lines[i].text(content);
        std::string_view name;
        size_t equals = 0;
        if (keyLine(line, name, equals) && sameName(name, key))
            return std::string(unquoted(trim(line.substr(equals + 1))));
    }
    return std::nullopt;
}

std::string applyWrite(std::string_view content, std::string_view section, std::string_view key,
                       const std::optional<std::string>& value, std::string_view newline) {
    if (!validSectionName(section) || !validKeyName(key))
        return std::string(content);
    const auto lines = splitLines(content);
    const SectionSpan span = findSection(content, lines, section);

    if (!value) {
        // Every line of the key in its section goes, so that no hidden
        // duplicate comes back to life once the first one is removed.
        if (!span.found)
            return std::string(content);
        std::string out;
        size_t copied = 0;
        for (size_t i = span.first; i < span.last; ++i) {
            std::string_view name;
            size_t equals = 0;
            if (keyLine(lines[i].text(content), name, equals) && sameName(name, key)) {
                out.append(content.substr(copied, lines[i].start - copied));
                copied = lines[i].next;
            }
        }
        out.append(content.substr(copied));
        return out;
    }

    const std::string v = sanitised(*value);

    if (!span.found) {
        std::string out(content);
        const Line* lastLine = lines.empty() ? nullptr : &lines.back();
        const std::string eol(endingFor(content, lines, lastLine, newline));
        if (lastLine && lastLine->next == lastLine->end)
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

    for (size_t i = span.first; i < span.last; ++i) {
        const std::string_view line = lines[i].text(content);
        std::string_view name;
        size_t equals = 0;
        if (!keyLine(line, name, equals) || !sameName(name, key))
            continue;
        // A value already stored as written keeps its line, spacing and all.
        if (trim(line.substr(equals + 1)) == v && trim(v).size() == v.size())
            return std::string(content);
        // The name stays as the user typed it; everything after '=' is the
        // new value exactly, so a blank once stored in front of a value (a
        // window edge) does not cling to every later value of the key.
        std::string out(content.substr(0, lines[i].start + equals + 1));
        out += v;
        out.append(content.substr(lines[i].end));
        return out;
    }

    // A new key goes after the section's last non-blank line.
    size_t after = span.header;
    for (size_t i = span.first; i < span.last; ++i)
        if (!trim(lines[i].text(content)).empty())
            after = i;
    const Line& prev = lines[after];
    const std::string eol(endingFor(content, lines, &prev, newline));
    std::string out(content.substr(0, prev.next));
    if (prev.next == prev.end)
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

} // namespace ini

} // namespace q
