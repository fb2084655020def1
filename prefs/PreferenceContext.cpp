/*
 * Answers the pages' questions about settings, host position and orientation from the saved load
 * state while a rebuild is under way, and from the live objects otherwise. It also converts twips
 * to pixels with the screen's measured twips per pixel, or 15 when none was measured.
 */
#include "prefs/PreferenceContext.h"

#include "placement/ScreenPlacement.h"
#include "settings/SettingsStore.h"
#include "widget/HostWindow.h"

#include <cmath>

namespace {
constexpr int kClassicTwipsPerPixel = 15;

int measuredOrClassic(int twipsPerPixel) {
    return twipsPerPixel > 0 ? twipsPerPixel : kClassicTwipsPerPixel;
}

int toPixels(int twips, int twipsPerPixel) {
    // Rounds half away from zero: 22 twips at 15 per pixel is 1.47, giving 1 pixel, and 23 twips
    // is 1.53, giving 2.
    return static_cast<int>(std::lround(static_cast<double>(twips) / twipsPerPixel));
}
} // namespace

const q::SettingsValues& PreferenceContext::settings() const {
    return rebuilding ? rebuilding->settings : store.values();
}

QPoint PreferenceContext::hostPosition() const {
    return rebuilding ? rebuilding->hostPosition : host.pos();
}

const std::string& PreferenceContext::orientation() const {
    return rebuilding ? rebuilding->orientation : placement.orientation();
}

PreferenceContext::LoadState PreferenceContext::loadState() const {
    return {store.values(), host.pos(), placement.orientation()};
}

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
