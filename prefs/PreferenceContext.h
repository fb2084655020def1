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

    // Twips to device-independent pixels at the screen's twips per pixel (15
    // at 96 DPI; the same when the screen was not measured yet).
    int pixelsX(int twips) const;
    int pixelsY(int twips) const;
};
