// What the pages of the preferences window act on: the settings, the screen's
// measures, and the widget of the current start.
#pragma once

class HideTimer;
class HostWindow;
class ScreenPlacement;
class SettingsStore;

struct PreferenceContext {
    SettingsStore& store;
    const ScreenPlacement& placement;
    HostWindow& host; // its picture() is the widget's picture
    HideTimer& hideTimer;

    // The screen's twips per pixel (15 at 96 DPI; the same when the screen
    // was not measured yet), and twips turned into device-independent pixels.
    int twipsPerPixelX() const;
    int twipsPerPixelY() const;
    int pixelsX(int twips) const;
    int pixelsY(int twips) const;
};
