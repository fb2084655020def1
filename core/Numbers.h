// The number rules shared by every setting: reading a number out of text the
// lenient way, and writing one back as text. Both ignore the user's locale:
// the full stop is always the decimal point.
#pragma once

#include <string>
#include <string_view>

namespace q {

// The numeric value at the start of a text. Blanks, tabs and line feeds are
// skipped; an optional sign, digits, at most one full stop and an optional
// exponent are read up to the first character that cannot continue the number.
// Text that does not start with a number gives 0. A value too large for a
// double raises the overflow error (6).
double leadingNumber(std::string_view text);

// Plain decimal text of a number: at most 7 significant digits for a
// single-precision value, 15 for a double; trailing zeros and a trailing point
// dropped; one blank in front of a value that is not negative.
std::string formatSingle(float value);
std::string formatDouble(double value);

// The same with the leading blank removed, as most writers store numbers.
std::string formatNumber(double value);

// Removes the one leading blank that the number-to-text rule puts before a
// non-negative value.
std::string withoutLeadingBlank(std::string text);

} // namespace q
