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
#include <QTimer>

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
    // pictureFirst: the steps the first frame does not need (the preferences
    // window's hidden load) wait until the picture is painted, in the
    // running event loop; otherwise every step is done on return.
    bool start(bool pictureFirst = false);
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
    // The preferences window of the current start, loaded: asking for it
    // finishes a start-up that has not finished yet.
    PreferencesWindow& preferences();
    // Whether the start-up has done everything it does, the steps that wait
    // for the widget's first frame included.
    bool isStartFinished() const { return !finishTimer_.isActive(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Windows and the objects that own them are deleted once control is back
    // in the event loop: a reload or quit starts inside a handler of the very
    // window (or menu) it tears down.
    struct DeleteLater {
        void operator()(QObject* object) const;
    };
    template <class T> using Owned = std::unique_ptr<T, DeleteLater>;

    void runStartSequence();
    // What the user does not see at first (the preferences window's hidden
    // load) runs once the widget's first frame is painted; this runs it now
    // if it is still waiting.
    void finishStart();
    void loadPictures();
    void createWindows(bool onScreen);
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
    // Runs finishStart: at once after the first paint of the picture, or
    // after a while should the window never be painted (never exposed).
    QTimer finishTimer_;
    bool deferUntilFirstFrame_ = false;
    bool ended_ = false;
};
