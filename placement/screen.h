// Screen metrics, the saved position, orientation placement and the rotation poll.
//
// Every position and size here is in Qt's device-independent pixels, so a
// stored position means the same place whatever the screen's scale factor.
#pragma once

#include <functional>
#include <optional>

struct ScreenSize {
    int width = 0;
    int height = 0;
};

// Twips per pixel of the screen, horizontal and vertical (72 / logical DPI × 20).
float fTwipsPerPixelX();
float fTwipsPerPixelY();

void determineScreenDimensions();
void makeVisibleFormElements();
void mainScreen();
void rotationTimer_Timer();

// Where the screen size comes from: the primary screen's geometry unless
// replaced. Tests put their own source here to play a rotation or a change of
// resolution, which a virtual screen cannot do; an empty function restores the
// primary screen. A source answers nullopt when there is no screen at all.
using ScreenSizeSource = std::function<std::optional<ScreenSize>()>;
void setScreenSizeSource(ScreenSizeSource source);
// The screen size as the poll measures it. While there is no screen (a
// monitor switched off or unplugged for a moment) the last measure stands, so
// the poll sees no change and the widget keeps its place.
ScreenSize measureScreen();
