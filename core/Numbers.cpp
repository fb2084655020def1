#include "core/Numbers.h"

#include "core/Errors.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace q {

namespace {
bool isSkipped(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Significant digits and decimal exponent from printf's %e form, then laid
// out as plain decimal, so no exponent ever reaches the settings file.
std::string plainDecimal(double value, int significant) {
    if (!std::isfinite(value))
        return " 0";
    if (value == 0.0)
        return " 0"; // also for -0: a zero has no sign
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", significant - 1, std::fabs(value));
    std::string digits;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (isDigit(*p))
            digits += *p;
    const int exponent = std::atoi(p + 1);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    std::string out;
    const int pointAfter = exponent + 1; // digits before the decimal point
    if (pointAfter <= 0) {
        out = "0." + std::string(static_cast<size_t>(-pointAfter), '0') + digits;
    } else if (static_cast<size_t>(pointAfter) >= digits.size()) {
        out = digits + std::string(static_cast<size_t>(pointAfter) - digits.size(), '0');
    } else {
        out = digits.substr(0, static_cast<size_t>(pointAfter)) + "." +
              digits.substr(static_cast<size_t>(pointAfter));
    }
    return (value < 0 ? "-" : " ") + out;
}
} // namespace

double leadingNumber(std::string_view text) {
    // Gather the characters that make up the number, skipping blanks wherever
    // they stand, then let strtod (in the C locale) do the arithmetic.
    std::string number;
    size_t i = 0;
    const size_t n = text.size();
    auto skip = [&] {
        while (i < n && isSkipped(text[i]))
            ++i;
    };
    skip();
    if (i < n && (text[i] == '+' || text[i] == '-'))
        number += text[i++];
    bool anyDigit = false;
    bool point = false;
    for (;; ++i) {
        skip();
        if (i >= n)
            break;
        if (isDigit(text[i])) {
            number += text[i];
            anyDigit = true;
        } else if (text[i] == '.' && !point) {
            number += '.';
            point = true;
        } else {
            break;
        }
    }
    if (!anyDigit)
        return 0.0;
    skip();
    if (i < n && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
        std::string exponent = "e";
        size_t j = i + 1;
        while (j < n && isSkipped(text[j]))
            ++j;
        if (j < n && (text[j] == '+' || text[j] == '-'))
            exponent += text[j++];
        bool expDigit = false;
        bool expSignificant = false;
        for (;; ++j) {
            while (j < n && isSkipped(text[j]))
                ++j;
            if (j >= n || !isDigit(text[j]))
                break;
            expDigit = true;
            // Leading zeros add nothing; beyond this many digits the value is
            // out of range anyway.
            const bool leadingZero = text[j] == '0' && !expSignificant;
            if (!leadingZero && exponent.size() < 12) {
                exponent += text[j];
                expSignificant = true;
            }
        }
        if (expDigit)
            number += expSignificant ? exponent : std::string("e0");
    }
    // from_chars ignores the locale (the GUI toolkit sets the user's one, under
    // which strtod would want a comma) but takes no plus sign.
    const bool negative = number[0] == '-';
    const size_t start = (number[0] == '+' || negative) ? 1 : 0;
    double v = 0.0;
    const auto [ptr, ec] = std::from_chars(number.data() + start, number.data() + number.size(), v);
    (void)ptr;
    if (ec == std::errc::result_out_of_range) {
        if (number.find("e-") != std::string::npos)
            return 0.0; // too small to hold: underflow reads as zero
        throw err::overflow();
    }
    if (ec != std::errc())
        return 0.0;
    return negative ? -v : v;
}

std::string formatSingle(float value) {
    return plainDecimal(static_cast<double>(value), 7);
}

std::string formatDouble(double value) {
    return plainDecimal(value, 15);
}

std::string formatNumber(double value) {
    return withoutLeadingBlank(formatDouble(value));
}

std::string withoutLeadingBlank(std::string text) {
    if (!text.empty() && text.front() == ' ')
        text.erase(0, 1);
    return text;
}

} // namespace q
