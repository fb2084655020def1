// The program's entry, its start-up driver and its process-wide state.
#pragma once

#include "settings/catalogue.h"

#include <QObject>

#include <cstdint>
#include <memory>
#include <string>

class cfMain;
class cwVelmar;
class cwAbout;
class velmarPrefs;
class menuForm;
class frmTimer;
class helpForm;

// Windows and the objects that own them are deleted once control is back in
// the event loop: a reload or quit starts inside a handler of the very window
// (or menu) it tears down.
struct DeleteLater {
    template <class T> void operator()(T* object) const {
        static_cast<QObject*>(object)->deleteLater();
    }
};
template <class T> using Owned = std::unique_ptr<T, DeleteLater>;

// The process-wide state. Every settings value is a member named like its key
// (g.opacity, g.gaugeSize, ...); initialiseGlobalVars resets the paths, the
// run-time values and the settings at every start and reload. The object
// references are created on first use and dropped by unloadAllForms.
struct GlobalState : q::Settings {
    GlobalState();
    ~GlobalState();

    // Paths.
    std::string productSuffix;
    std::string settingsSection;
    std::string settingsFolder;
    std::string settingsFile;

    // Run-time values.
    int32_t lastThemeColour = 0;
    int32_t twipsPerPixelX = 0;
    int32_t twipsPerPixelY = 0;
    int32_t screenWidthTwips = 0;
    int32_t screenHeightTwips = 0;
    int32_t screenWidthPx = 0;
    int32_t screenHeightPx = 0;
    int32_t oldScreenWidthPx = 0;
    int32_t oldScreenHeightPx = 0;
    bool shiftKeyDown = false;
    int16_t hideMinutes = 0;
    std::string screenOrientation;
    int16_t revealTickCount = 0;

    // Object references. The image and about widgets belong to the host's
    // windows; the pointers here are set when the host creates them.
    Owned<cfMain> host;
    cwVelmar* imageWidget = nullptr;
    cwAbout* aboutWidget = nullptr;
    Owned<velmarPrefs> prefsWindow;
    Owned<helpForm> helpWindow;
    Owned<frmTimer> timerWindow;
    Owned<menuForm> menuWindow;
};

extern GlobalState g;

// The single instances, created on first use.
cfMain& theHost();
frmTimer& theTimers();
menuForm& theMenu();
helpForm& theHelp();
velmarPrefs& thePrefs();

// Writes one key of the settings file: the section and file of the global
// state, so callers name only the key.
void putSetting(const std::string& key, const std::string& value);
// Removes one key of the settings file.
void removeSetting(const std::string& key);
// Reads one key straight from the settings file.
std::string getSetting(const std::string& key);

// The command line the process was started with (the arguments after the
// program's name, joined by blanks); a reload takes it again.
const std::string& processCommandLine();

// The process entry: runs main_routine under an error handler.
int Main(const std::string& commandLine);

// The start-up driver, also run again by a reload inside the running loop.
void main_routine(const std::string& commandLine);

void initialiseGlobalVars();
void addImagesToImageList();
void checkFirstTime();

// Returns true when the command line was exactly "unhide": the request was
// written and the program has been told to end (Form_Unload ran).
bool handleUnhideMode(const std::string& commandLine);

// The toolkit's loop indicator: true while the message loop runs.
bool loopRunning();
// Tests run the driver as a reload would: as if the loop were already running.
void setLoopRunning(bool running);
