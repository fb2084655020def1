/*
 * String, byte-buffer and integer helpers. mulDiv widens to 64 bits so the product cannot wrap
 * before it is checked.
 */
#include "core/Helpers.h"

#include "core/Errors.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace q {

std::string folderOfPath(const std::string& path) {
    const auto pos = path.find_last_of("\\/");
    return pos == std::string::npos ? std::string() : path.substr(0, pos);
}

void copyTextToBytes(const std::string& text, std::vector<uint8_t>& bytes) {
    if (bytes.empty())
        return;
    // The last byte is never written: "abc" into 3 bytes writes "ab", and nothing is zeroed.
    const size_t n = std::min(text.size(), bytes.size() - 1);
    for (size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<uint8_t>(text[i]);
}

std::string textFromBytes(const std::vector<uint8_t>& bytes) {
    std::string out;
    for (uint8_t b : bytes) {
        if (b == 0)
            break;
        out += static_cast<char>(b);
    }
    return out;
}

int32_t mulDiv(int32_t a, int32_t b, int32_t c) {
    if (c == 0)
        return -1;
    const int64_t product = static_cast<int64_t>(a) * b;
    if (product > INT32_MAX || product < INT32_MIN)
        throw err::overflow();
    // 7 * 5 / 2 = 17.5 rounds to 18, and 5 * 1 / 2 = 2.5 rounds to 2, under the default rounding
    // mode.
    const double quotient = std::nearbyint(static_cast<double>(product) / c); // halves to even
    if (quotient > INT32_MAX || quotient < INT32_MIN)
        throw err::overflow();
    return static_cast<int32_t>(quotient);
}

} // namespace q
