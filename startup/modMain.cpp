/*
 * Holds the single global state g and drives start-up. main_routine resets g, loads images,
 * locates and reads the settings file, and builds and places the widget. It then either leaves an
 * unhide request and ends, or starts the timers and, when no loop is running yet, enters Qt's
 * event loop. The windows are created on first use by the the* accessors and held in g, so a slot
 * that has been reset is filled again at its next use. putSetting, removeSetting and getSetting
 * reach single keys under g's section and file.
 */
#include "startup/modMain.h"

#include "common/error.h"
#include "menu/helpForm.h"
#include "menu/menuForm.h"
#include "placement/screen.h"
#include "platform/services.h"
#include "prefs/velmarPrefs.h"
#include "settings/inifile.h"
#include "settings/location.h"
#include "startup/frmTimer.h"
#include "startup/lifecycle.h"
#include "widget/adjustMainControls.h"
#include "widget/cfMain.h"
#include "widget/imageList.h"

#include <QApplication>

// Every module reads and writes this one object; it lives for the whole process, across reloads.
GlobalState g;

GlobalState::GlobalState() = default;
GlobalState::~GlobalState() = default;

namespace {
using q::ErrorHandler;
using q::ModuleKind;

// Keeps a reload, which runs main_routine from inside the running loop, from entering the event
// loop a second time.
bool g_loopRunning = false;
// The command line Main was given, kept so that reloadWidget can run main_routine with it again.
std::string g_commandLine;

// Creates the object on first request and returns the same one afterwards; a slot reset by
// unloadAllForms gets a new default-constructed object.
template <class T> T& instance(Owned<T>& slot) {
    if (!slot)
        slot.reset(new T);
    return *slot;
}
} // namespace

cfMain& theHost() {
    return instance(g.host);
}
frmTimer& theTimers() {
    return instance(g.timerWindow);
}
menuForm& theMenu() {
    return instance(g.menuWindow);
}
helpForm& theHelp() {
    return instance(g.helpWindow);
}
velmarPrefs& thePrefs() {
    return instance(g.prefsWindow);
}

// The section and file are read from g at call time, so these helpers need main_routine to have
// located the file first.
void putSetting(const std::string& key, const std::string& value) {
    q::sPutINISetting(g.settingsSection, key, value, g.settingsFile);
}

void removeSetting(const std::string& key) {
    // std::nullopt removes every line of the key instead of writing an empty value.
    q::sPutINISetting(g.settingsSection, key, std::nullopt, g.settingsFile);
}

std::string getSetting(const std::string& key) {
    return q::fGetINISetting(g.settingsSection, key, g.settingsFile);
}

const std::string& processCommandLine() {
    return g_commandLine;
}

bool loopRunning() {
    return g_loopRunning;
}
void setLoopRunning(bool running) {
    g_loopRunning = running;
}

// Resets g for a fresh start, so a reload carries no values over from the previous run.
void initialiseGlobalVars() {
    const ErrorHandler onError{"initialiseGlobalVars", ModuleKind::Module, "modMain"};
    onError([] {
        // Resets every field of g's q::Settings part at once; the lines after it reset further
        // state one field at a time.
        static_cast<q::Settings&>(g) = q::Settings{};
        // The section becomes "Software\Quorvane"; getToolSettingsFile turns the suffix's
        // backslash into "/" for the folder path.
        g.productSuffix = "\\Quorvane";
        g.settingsSection = "Software" + g.productSuffix;
        g.settingsFolder.clear();
        g.settingsFile.clear();
        g.lastThemeColour = 0;
        g.twipsPerPixelX = g.twipsPerPixelY = 0;
        g.screenWidthTwips = g.screenHeightTwips = 0;
        g.screenWidthPx = g.screenHeightPx = 0;
        g.oldScreenWidthPx = g.oldScreenHeightPx = 0;
        g.shiftKeyDown = false;
        g.hideMinutes = 0;
        g.screenOrientation.clear();
        g.revealTickCount = 0;
    });
}

void addImagesToImageList() {
    const ErrorHandler onError{"addImagesToImageList", ModuleKind::Module, "modMain"};
    onError([] {
        imageList::add("about", platform::programFile("Resources/images/about.png"));
        imageList::add("velmar", platform::programFile("Resources/images/Quorvane.png"));
    });
}

void checkFirstTime() {
    const ErrorHandler onError{"checkFirstTime", ModuleKind::Module, "modMain"};
    onError([] {
        // Only the exact text "true" counts; the flag is changed in memory and on disk, so the
        // next start is not a first run.
        if (g.firstTimeRun == "true") {
            g.firstTimeRun = "false";
            putSetting("firstTimeRun", g.firstTimeRun);
        }
    });
}

// Returns true only for a command line that is exactly "unhide": it leaves the request in the file
// for the running widget's poll and ends this process through Form_Unload.
bool handleUnhideMode(const std::string& commandLine) {
    const ErrorHandler onError{"handleUnhideMode", ModuleKind::Module, "modMain"};
    if (commandLine != "unhide")
        return false;
    onError([] { g.unhide = "true"; });
    onError([] { putSetting("unhide", "true"); });
    onError([] { Form_Unload(); });
    return true;
}

void main_routine(const std::string& commandLine) {
    const ErrorHandler onError{"main_routine", ModuleKind::Module, "modMain"};
    // Each step reports its own errors and the driver goes on; only the
    // driver's own statements abandon it.
    const std::string cmd = commandLine;
    initialiseGlobalVars();
    addImagesToImageList();
    // A folder or file that cannot be created throws; the handler reports it and start-up goes on,
    // since the paths were already set before the throw.
    ErrorHandler{"getToolSettingsFile", ModuleKind::Module, "modMain"}(
        [] { q::getToolSettingsFile(g.productSuffix, g.settingsFolder, g.settingsFile); });
    ErrorHandler{"readSettingsFile", ModuleKind::Module,
                 "modMain"}([] { q::readSettingsFile(g, g.settingsSection, g.settingsFile); });
    // These steps run before the unhide check, so an unhide process builds its windows too before
    // it ends.
    createFormOnCurrentDisplay();
    makeVisibleFormElements();
    determineScreenDimensions();
    adjustMainControls();
    mainScreen();
    if (handleUnhideMode(cmd))
        return; // the process has been told to end; nothing more starts
    // Checked before checkFirstTime changes the flag, so the preferences open on the first run
    // only.
    if (g.firstTimeRun == "true")
        makeProgramPreferencesAvailable();
    checkFirstTime();
    configureTimers();
    // The prefs window loads after the timers start. Inside a reload the loop is already running,
    // so exec is skipped and returning hands control back to that loop.
    onError([] {
        thePrefs().load();
        if (!loopRunning()) {
            g_loopRunning = true;
            QApplication::exec();
            g_loopRunning = false;
        }
    });
}

int Main(const std::string& commandLine) {
    const ErrorHandler onError{"Main", ModuleKind::Module, "modMain"};
    // Stored before main_routine, so processCommandLine has it for any reload during the run.
    g_commandLine = commandLine;
    onError([&] { main_routine(commandLine); });
    // Returns 0 in every case, because the handler deals with any failure inside main_routine.
    return 0;
}
