// The arithmetic of screen placement, kept apart from any toolkit so it can be
// checked on its own: twips per pixel, the orientation of a screen, the fixed
// landscape and portrait positions, and the rules that keep the widget window
// on the screen. Positions are the host window's left and top in pixels, in
// desktop coordinates: the primary screen need not stand at the desktop's
// top-left corner (a second monitor may be left of or above it), so every rule
// counts from the primary's own origin.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace q {

// Twips per pixel for a logical resolution in dots per inch: 72 / dpi * 20
// (15 at 96 dpi, 12 at 120), in single precision. A resolution that is not a
// positive number gives fallback instead.
float twipsPerPixelFromDpi(double dotsPerInch, float fallback);

// A twips-per-pixel value as the whole number it is stored as: rounded to the
// nearest, halves to the even neighbour. Out of 32-bit range: overflow (6).
int32_t roundTwips(float twipsPerPixel);

// pixels * twipsPerPixel as a 32-bit value; a product that does not fit is an
// overflow (6).
int32_t pixelsToTwips(int32_t pixels, int32_t twipsPerPixel);

// "landscape" when the screen is wider than high, otherwise "portrait" (a
// square screen is portrait).
std::string orientationOf(int32_t screenWidth, int32_t screenHeight);

// A position setting read as a window coordinate: the lenient number reading,
// then rounded to the nearest whole pixel (halves to even). Values beyond what
// a window coordinate can hold are held at its limits, so the on-screen rules
// bring such a window back rather than the position wrapping around.
int positionFromText(std::string_view text);

struct WindowPos {
    int left = 0;
    int top = 0;
    bool operator==(const WindowPos& o) const { return left == o.left && top == o.top; }
};

// A screen on the desktop: its top-left corner and its size, in pixels.
struct ScreenRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
};

// The orientation settings, as text, exactly as held in memory.
struct OrientationSettings {
    std::string widgetLandscape;
    std::string landscapeHoffset;
    std::string landscapeYoffset;
    std::string widgetPortrait;
    std::string portraitHoffset;
    std::string portraitYoffset;
    std::string aspectHidden;
};

struct OrientationPlacement {
    bool move = false; // the window goes to pos
    WindowPos pos;     // only meaningful when move is set
    bool hide = false; // the image widget's opacity goes to 0
};

// What the orientation of the screen (orientationOf its size) asks of the
// window. In landscape a fixed position applies only when widgetLandscape is
// "1" and landscapeHoffset is not empty; in portrait whenever widgetPortrait is
// "1", empty offsets giving 0. The offsets count from the screen's top-left
// corner. The widget is made invisible for aspectHidden "2" in landscape and
// "1" in portrait; nothing here ever makes it visible again.
OrientationPlacement placeForOrientation(const ScreenRect& screen,
                                         const OrientationSettings& settings);

// One of the four keep-on-screen rules, applied in this order, each to the
// position the previous one left; counted from the screen's top-left corner
// (X, Y): left below X → X + 10; top below Y → Y; left beyond X + width - 50
// → X + width - 150; top beyond Y + height - 50 → Y + height - 150. The
// comparisons are strict and the window's size plays no part.
enum class OnScreenRule { Left, Top, Right, Bottom };
WindowPos applyOnScreenRule(OnScreenRule rule, WindowPos pos, const ScreenRect& screen);
// All four rules in order.
WindowPos keepOnScreen(WindowPos pos, const ScreenRect& screen);

} // namespace q
