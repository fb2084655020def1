#include "core/Placement.h"

#include "core/Errors.h"
#include "core/Numbers.h"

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
    return std::nearbyint(value);
}
} // namespace

float twipsPerPixelFromDpi(double dotsPerInch, float fallback) {
    if (!(dotsPerInch > 0.0) || !std::isfinite(dotsPerInch))
        return fallback;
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
    const int64_t product = static_cast<int64_t>(pixels) * twipsPerPixel;
    if (product < std::numeric_limits<int32_t>::min() ||
        product > std::numeric_limits<int32_t>::max())
        throw err::overflow();
    return static_cast<int32_t>(product);
}

std::string orientationOf(int32_t screenWidth, int32_t screenHeight) {
    return screenWidth > screenHeight ? "landscape" : "portrait";
}

int positionFromText(std::string_view text) {
    double value = roundHalfEven(leadingNumber(text));
    if (std::isnan(value))
        value = 0.0;
    if (value > kMaxCoordinate)
        value = kMaxCoordinate;
    if (value < -kMaxCoordinate)
        value = -kMaxCoordinate;
    return static_cast<int>(value);
}

OrientationPlacement placeForOrientation(const std::string& orientation,
                                         const OrientationSettings& s) {
    OrientationPlacement out;
    if (orientation == "landscape") {
        if (s.widgetLandscape == "1" && !s.landscapeHoffset.empty()) {
            out.move = true;
            out.pos = {positionFromText(s.landscapeHoffset), positionFromText(s.landscapeYoffset)};
        }
        out.hide = s.aspectHidden == "2";
    } else {
        if (s.widgetPortrait == "1") {
            out.move = true;
            out.pos = {positionFromText(s.portraitHoffset), positionFromText(s.portraitYoffset)};
        }
        out.hide = s.aspectHidden == "1";
    }
    return out;
}

WindowPos applyOnScreenRule(OnScreenRule rule, WindowPos pos, int32_t screenWidth,
                            int32_t screenHeight) {
    // 64-bit so that no screen size can make the margins wrap around.
    const int64_t width = screenWidth;
    const int64_t height = screenHeight;
    switch (rule) {
    case OnScreenRule::Left:
        if (pos.left < 0)
            pos.left = 10; // 10, not 0: the window keeps a margin from the edge
        break;
    case OnScreenRule::Top:
        if (pos.top < 0)
            pos.top = 0;
        break;
    case OnScreenRule::Right:
        if (pos.left > width - 50)
            pos.left = static_cast<int>(width - 150);
        break;
    case OnScreenRule::Bottom:
        if (pos.top > height - 50)
            pos.top = static_cast<int>(height - 150);
        break;
    }
    return pos;
}

WindowPos keepOnScreen(WindowPos pos, int32_t screenWidth, int32_t screenHeight) {
    for (auto rule :
         {OnScreenRule::Left, OnScreenRule::Top, OnScreenRule::Right, OnScreenRule::Bottom})
        pos = applyOnScreenRule(rule, pos, screenWidth, screenHeight);
    return pos;
}

} // namespace q
