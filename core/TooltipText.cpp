/*
 * Wraps help text by cutting it at each existing CR LF and breaking every piece longer than the
 * width, then rejoining the pieces with CR LF. One template serves both byte and UTF-32 text,
 * building its characters by casting ASCII codes.
 */
#include "core/TooltipText.h"

namespace q {

namespace {

constexpr int kNarrowest = 40;

template <class Text> Text lineBreak() {
    return Text{static_cast<typename Text::value_type>('\r'),
                static_cast<typename Text::value_type>('\n')};
}

template <class Text> Text wrap(const Text& text, int& width) {
    if (width == 0)
        return text;
    if (width < kNarrowest)
        width = kNarrowest;
    const auto limit = static_cast<typename Text::size_type>(width);
    if (text.size() <= limit)
        return text;

    const Text crlf = lineBreak<Text>();
    const auto space = static_cast<typename Text::value_type>(' ');
    Text result;
    typename Text::size_type from = 0;
    while (true) {
        const auto end = text.find(crlf, from);
        Text rest = text.substr(from, end == Text::npos ? Text::npos : end - from);
        Text line;
        while (rest.size() > limit) {
            // The last space at or before the position just after a full line.
            const auto at = rest.rfind(space, limit);
            // rfind from limit finds a space at index limit or earlier, so the piece before it
            // never exceeds limit characters. For example, at width 40 with the last such space at
            // index 40, characters 0 to 39 form the line and the rest resumes at 41.
            if (at != Text::npos) {
                line += rest.substr(0, at) + crlf;
                rest.erase(0, at + 1);
            } else {
                line += rest.substr(0, limit) + crlf;
                rest.erase(0, limit);
            }
        }
        result += line + rest;
        if (end == Text::npos)
            break;
        result += crlf;
        from = end + crlf.size();
    }
    return result;
}

} // namespace

std::string formatTooltipText(const std::string& text, int& width) {
    return wrap(text, width);
}

std::u32string formatTooltipText(const std::u32string& text, int& width) {
    return wrap(text, width);
}

} // namespace q
