#include "prefs/PreferenceContext.h"

#include "placement/ScreenPlacement.h"

#include <cmath>

namespace {
constexpr int kClassicTwipsPerPixel = 15;

int measuredOrClassic(int twipsPerPixel) {
    return twipsPerPixel > 0 ? twipsPerPixel : kClassicTwipsPerPixel;
}

int toPixels(int twips, int twipsPerPixel) {
    return static_cast<int>(std::lround(static_cast<double>(twips) / twipsPerPixel));
}
} // namespace

int PreferenceContext::twipsPerPixelX() const {
    return measuredOrClassic(placement.twipsPerPixelX());
}

int PreferenceContext::twipsPerPixelY() const {
    return measuredOrClassic(placement.twipsPerPixelY());
}

int PreferenceContext::pixelsX(int twips) const {
    return toPixels(twips, twipsPerPixelX());
}

int PreferenceContext::pixelsY(int twips) const {
    return toPixels(twips, twipsPerPixelY());
}
