// The number rules on arbitrary bytes: reading never crashes and raises
// nothing but the overflow error; text of a finite double reads back to the
// same text.
#include "core/Errors.h"
#include "core/Numbers.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void fail(const char* what, const std::string& text) {
    std::fprintf(stderr, "invariant broken: %s [%s]\n", what, text.c_str());
    std::abort();
}

// Plain decimal: a blank or minus, digits, at most one point, no exponent,
// no trailing zero after the point, no trailing point.
void checkShape(const std::string& t) {
    if (t.size() < 2 || (t[0] != ' ' && t[0] != '-'))
        fail("no leading blank or sign", t);
    const size_t point = t.find('.');
    for (size_t i = 1; i < t.size(); ++i)
        if (i != point && (t[i] < '0' || t[i] > '9'))
            fail("not plain decimal", t);
    if (point != std::string::npos && (t.back() == '0' || t.back() == '.'))
        fail("trailing zero or point", t);
}

// Fifteen digits always carry a double through text and back (DBL_DIG).
void roundTripDouble(double x) {
    const std::string text = q::formatDouble(x);
    checkShape(text);
    try {
        const std::string again = q::formatDouble(q::leadingNumber(text));
        if (again != text)
            fail("text does not read back to itself", text + " -> " + again);
    } catch (const q::AppError& e) {
        // Only a value rounded up past the largest double may overflow.
        if (e.number != 6 || std::fabs(x) < 1.79769313486231e308)
            fail("unexpected error", text);
    }
}

// Seven digits are one more than a float always keeps, so the single text
// need only read back to within its last digit.
void roundTripSingle(float f) {
    const std::string text = q::formatSingle(f);
    checkShape(text);
    const double back = q::leadingNumber(text);
    if (std::fabs(back - double(f)) > 5e-7 * std::fabs(double(f)) + 1e-45)
        fail("single text is not within its last digit", text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const double v = q::leadingNumber(text);
        if (!std::isfinite(v))
            fail("not a finite value", text);
    } catch (const q::AppError& e) {
        if (e.number != 6)
            fail("an error other than overflow", text);
    }
    if (size >= 8) {
        double x;
        std::memcpy(&x, data, sizeof x);
        if (std::isfinite(x)) {
            roundTripDouble(x);
            float f;
            std::memcpy(&f, data, sizeof f);
            if (std::isfinite(f))
                roundTripSingle(f);
        }
    }
    return 0;
}
