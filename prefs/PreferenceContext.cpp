#include "prefs/PreferenceContext.h"

#include "placement/ScreenPlacement.h"

#include <cmath>

namespace {
constexpr int kClassicTwipsPerPixel = 15;

int toPixels(int twips, int twipsPerPixel) {
    const int perPixel = twipsPerPixel > 0 ? twipsPerPixel : kClassicTwipsPerPixel;
    return static_cast<int>(std::lround(static_cast<double>(twips) / perPixel));
}
} // namespace

int PreferenceContext::pixelsX(int twips) const {
    return toPixels(twips, placement.twipsPerPixelX());
}

int PreferenceContext::pixelsY(int twips) const {
    return toPixels(twips, placement.twipsPerPixelY());
}
