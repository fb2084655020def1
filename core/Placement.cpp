/*
 * Turns stored placement text and screen geometry into window positions. Offsets are parsed with
 * leadingNumber, rounded and clamped to Qt's coordinate limit, then counted from the screen's
 * origin for the current orientation. keepOnScreen then pulls a position back onto the screen one
 * edge at a time. Twip conversions raise the overflow error rather than wrap.
 */
#include "core/Placement.h"

#include "core/Errors.h"
#include "core/Numbers.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace q {

namespace {
// Qt's own limit for a widget coordinate or size (QWIDGETSIZE_MAX); beyond it
// its geometry arithmetic would overflow.
constexpr double kMaxCoordinate = 16777215.0;

// Round to the nearest whole number, halves to the even neighbour (the default
// floating-point rounding mode).
double roundHalfEven(double value) {
    // This rounds under the current rounding mode, so with the default one 2.5 becomes 2 and 3.5
    // becomes 4.
    return std::nearbyint(value);
}

// A coordinate counted from an origin, held at a window coordinate's limits.
int offsetFrom(int32_t origin, int offset) {
    // The sum is taken in 64 bits so that no origin plus offset can overflow: origin 16777000 with
    // offset 500 gives 16777215.
    constexpr auto limit = static_cast<int64_t>(kMaxCoordinate);
    return static_cast<int>(std::clamp<int64_t>(int64_t{origin} + offset, -limit, limit));
}
} // namespace

float twipsPerPixelFromDpi(double dotsPerInch, float fallback) {
    // The negated test also sends NaN to the fallback, as do zero, negative values and infinity.
    if (!(dotsPerInch > 0.0) || !std::isfinite(dotsPerInch))
        return fallback;
    // 72 points per inch times 20 twips per point: at 96 dpi this gives 72 / 96 × 20 = 15.
    return static_cast<float>(72.0 / dotsPerInch * 20.0);
}

int32_t roundTwips(float twipsPerPixel) {
    const double rounded = roundHalfEven(static_cast<double>(twipsPerPixel));
    if (!std::isfinite(rounded) || rounded < std::numeric_limits<int32_t>::min() ||
        rounded > std::numeric_limits<int32_t>::max())
        throw err::overflow();
    return static_cast<int32_t>(rounded);
}

int32_t pixelsToTwips(int32_t pixels, int32_t twipsPerPixel) {
    // The product is taken in 64 bits before the range check, so 200000000 pixels at 15 twips
    // raises the overflow error instead of wrapping.
    const int64_t product = static_cast<int64_t>(pixels) * twipsPerPixel;
    if (product < std::numeric_limits<int32_t>::min() ||
        product > std::numeric_limits<int32_t>::max())
        throw err::overflow();
    return static_cast<int32_t>(product);
}

std::string orientationOf(int32_t screenWidth, int32_t screenHeight) {
    // A square screen counts as portrait.
    return screenWidth > screenHeight ? "landscape" : "portrait";
}

int positionFromText(std::string_view text) {
    double value = roundHalfEven(leadingNumber(text));
    // NaN becomes 0 and anything beyond ±16777215 is clamped, so the int cast stays in range:
    // "-20000000" gives -16777215.
    if (std::isnan(value))
        value = 0.0;
    if (value > kMaxCoordinate)
        value = kMaxCoordinate;
    if (value < -kMaxCoordinate)
        value = -kMaxCoordinate;
    return static_cast<int>(value);
}

OrientationPlacement placeForOrientation(const ScreenRect& screen, const OrientationSettings& s) {
    OrientationPlacement out;
    if (orientationOf(screen.width, screen.height) == "landscape") {
        // Landscape moves only when a horizontal offset is stored; an empty vertical offset reads
        // as 0.
        if (s.widgetLandscape == "1" && !s.landscapeHoffset.empty()) {
            out.move = true;
            out.pos = {offsetFrom(screen.left, positionFromText(s.landscapeHoffset)),
                       offsetFrom(screen.top, positionFromText(s.landscapeYoffset))};
        }
        // aspectHidden "2" hides the window in landscape and "1" in portrait.
        out.hide = s.aspectHidden == "2";
    } else {
        if (s.widgetPortrait == "1") {
            out.move = true;
            out.pos = {offsetFrom(screen.left, positionFromText(s.portraitHoffset)),
                       offsetFrom(screen.top, positionFromText(s.portraitYoffset))};
        }
        out.hide = s.aspectHidden == "1";
    }
    return out;
}

WindowPos applyOnScreenRule(OnScreenRule rule, WindowPos pos, const ScreenRect& screen) {
    // 64-bit so that no screen size or origin can make the margins wrap around.
    const int64_t left = screen.left;
    const int64_t top = screen.top;
    const int64_t right = left + screen.width;
    const int64_t bottom = top + screen.height;
    switch (rule) {
    case OnScreenRule::Left:
        if (pos.left < left)
            pos.left = static_cast<int>(left + 10); // 10 in: a margin from the edge
        break;
    case OnScreenRule::Top:
        if (pos.top < top)
            pos.top = static_cast<int>(top);
        break;
    case OnScreenRule::Right:
        // With the screen's left at 0 and width 1920, a left of 1900 is past 1870 and becomes
        // 1770.
        if (pos.left > right - 50)
            pos.left = static_cast<int>(right - 150);
        break;
    case OnScreenRule::Bottom:
        if (pos.top > bottom - 50)
            pos.top = static_cast<int>(bottom - 150);
        break;
    }
    return pos;
}

WindowPos keepOnScreen(WindowPos pos, const ScreenRect& screen) {
    // The rules run in this order, so when Left and Right both fire on a narrow screen, Right's
    // value stands.
    for (auto rule :
         {OnScreenRule::Left, OnScreenRule::Top, OnScreenRule::Right, OnScreenRule::Bottom})
        pos = applyOnScreenRule(rule, pos, screen);
    return pos;
}

} // namespace q
