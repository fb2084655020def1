// How long a hide lasts and when the reveal tick ends it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace q {

// Ticks of the reveal timer per minute of hiding (one tick every 5000 ms).
constexpr int kRevealTicksPerMinute = 12;

// The minutes of a hide for a hidingTime choice, compared as exact text:
// "0" → 1, "1" → 5, "2" → 10, "3" → 20, "4" → 30, "5" → 60. Any other text is
// no choice (nullopt): the length of a hide then stays what it was.
std::optional<int16_t> hideMinutesFor(const std::string& hidingTime);

// The tick count after one more reveal tick and whether that tick ends the
// hide (the count reaching hideMinutes × 12). A hide of 0 minutes ends on its
// first tick. The count never grows past what a 16-bit counter holds.
struct RevealTick {
    int16_t count;
    bool reveal;
};
RevealTick nextRevealTick(int16_t count, int16_t hideMinutes);

} // namespace q
