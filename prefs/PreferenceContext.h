// What the pages of the preferences window act on: the settings, the screen's
// measures, and the widget of the current start.
#pragma once

#include "core/SettingsCatalogue.h"

#include <QPoint>

#include <string>

class HideTimer;
class HostWindow;
class ScreenPlacement;
class SettingsStore;

struct PreferenceContext {
    SettingsStore& store;
    const ScreenPlacement& placement;
    HostWindow& host; // its picture() is the widget's picture
    HideTimer& hideTimer;

    // What a load of the controls found: the settings in memory, where the
    // widget window stood and the screen's orientation. A window loaded at
    // start-up builds its pages only when first shown; they then load from
    // this, as they would have at the load.
    struct LoadState {
        q::SettingsValues settings;
        QPoint hostPosition;
        std::string orientation;
    };
    // While set, the pages being built load from it and their handlers set
    // only the window: the load itself already acted on the widget and the
    // settings.
    const LoadState* rebuilding = nullptr;

    // What the controls load from, and whether their handlers act outside
    // the window.
    const q::SettingsValues& settings() const;
    bool actsOutside() const { return rebuilding == nullptr; }
    QPoint hostPosition() const;
    const std::string& orientation() const;
    LoadState loadState() const;

    // The screen's twips per pixel (15 at 96 DPI; the same when the screen
    // was not measured yet), and twips turned into device-independent pixels.
    int twipsPerPixelX() const;
    int twipsPerPixelY() const;
    int pixelsX(int twips) const;
    int pixelsY(int twips) const;
};
