/*
 * Turns the hidingTime choice into minutes and moves the reveal counter on one tick at a time; a
 * choice not in the table gives no value.
 */
#include "core/HidingTime.h"

#include <array>
#include <limits>
#include <utility>

namespace q {

std::optional<int16_t> hideMinutesFor(const std::string& hidingTime) {
    static const std::array<std::pair<const char*, int16_t>, 6> table{{
        {"0", 1},
        {"1", 5},
        {"2", 10},
        {"3", 20},
        {"4", 30},
        {"5", 60},
    }};
    for (const auto& [choice, minutes] : table)
        if (hidingTime == choice)
            return minutes;
    return std::nullopt;
}

RevealTick nextRevealTick(int16_t count, int16_t hideMinutes) {
    // The count stops at the int16 maximum instead of wrapping to a negative value.
    const int next = count < std::numeric_limits<int16_t>::max() ? count + 1 : count;
    const bool reveal = next >= static_cast<int>(hideMinutes) * kRevealTicksPerMinute;
    return {static_cast<int16_t>(next), reveal};
}

} // namespace q
