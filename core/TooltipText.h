// Wrapping of a help balloon's text into lines of a given length.
#pragma once

#include <string>

namespace q {

// The text with a line break (CR LF) put in where a line would be longer
// than width characters. Existing CR LF breaks stay. A line breaks at the
// last space that still lets it fit, the space dropped; a word longer than a
// line is cut at the width. A width of 0 leaves the text as it is; a width
// below 40 is taken as 40, and the caller's width is raised with it.
std::string formatTooltipText(const std::string& text, int& width);
// The same over characters rather than bytes, for text that is not plain
// ASCII.
std::u32string formatTooltipText(const std::u32string& text, int& width);

} // namespace q
