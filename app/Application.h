// The program as one object: it owns the settings store, every window, the
// menu and the timers, runs the start-up sequence, and reloads and quits.
// Lower layers never reach up: they ask through signals, which this object
// connects.
#pragma once

#include "placement/ScreenPlacement.h"
#include "settings/SettingsStore.h"
#include "settings/UnhideWatcher.h"
#include "widget/HideTimer.h"
#include "widget/PictureLibrary.h"

#include <QObject>

#include <memory>
#include <string>

class AboutOverlay;
class ContextMenu;
class HelpWindow;
class HostWindow;
class PictureWidget;
class PreferencesWindow;

class Application : public QObject {
    Q_OBJECT
public:
    // commandLine: the arguments after the program's name, joined by blanks.
    explicit Application(std::string commandLine);
    ~Application() override;

    // Brings the widget up. False when the program ended during start-up
    // (the command line "unhide" asked a running widget to show itself).
    bool start();
    // Tears every window down and starts again, inside the running loop.
    void reload();
    // Stores the widget's position, tears everything down and ends the process.
    void quit();
    // Applies the settings to the picture, the widget window and the menu,
    // filling empty settings with their defaults first.
    void applySettings();

    SettingsStore& store() { return store_; }
    ScreenPlacement& placement() { return placement_; }
    HideTimer& hideTimer() { return hideTimer_; }
    UnhideWatcher& unhideWatcher() { return watcher_; }
    PictureLibrary& pictures() { return pictures_; }
    // The windows of the current start; null after a quit.
    HostWindow* hostWindow() const { return host_.get(); }
    PictureWidget* picture() const;
    AboutOverlay* about() const { return about_.get(); }
    ContextMenu* menu() const { return menu_.get(); }
    // Created on first use.
    HelpWindow& help();
    // The preferences window of the current start.
    PreferencesWindow& preferences();

private:
    // Windows and the objects that own them are deleted once control is back
    // in the event loop: a reload or quit starts inside a handler of the very
    // window (or menu) it tears down.
    struct DeleteLater {
        void operator()(QObject* object) const;
    };
    template <class T> using Owned = std::unique_ptr<T, DeleteLater>;

    void runStartSequence();
    void loadPictures();
    void createWindows();
    void tearDown();
    void recordFirstRun();
    void startTimers();

    const std::string commandLine_;
    SettingsStore store_;
    PictureLibrary pictures_;
    ScreenPlacement placement_;
    HideTimer hideTimer_;
    UnhideWatcher watcher_;
    Owned<HostWindow> host_;
    Owned<AboutOverlay> about_;
    Owned<ContextMenu> menu_;
    Owned<HelpWindow> help_;
    Owned<PreferencesWindow> preferences_;
    bool ended_ = false;
};
