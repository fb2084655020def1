// Screen metrics, the saved position, orientation placement and the rotation poll.
//
// Every position and size here is in Qt's device-independent pixels, so a
// stored position means the same place whatever the screen's scale factor.
#pragma once

#include <functional>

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
// primary screen.
using ScreenSizeSource = std::function<ScreenSize()>;
void setScreenSizeSource(ScreenSizeSource source);
// The screen size as the poll measures it.
ScreenSize measureScreen();
