#include "startup/lifecycle.h"

#include "common/error.h"
#include "common/numbers.h"
#include "menu/helpForm.h"
#include "menu/menuForm.h"
#include "platform/services.h"
#include "prefs/velmarPrefs.h"
#include "startup/frmTimer.h"
#include "startup/modMain.h"
#include "widget/cfMain.h"

#include <QWidget>

namespace {
using q::ErrorHandler;
using q::ModuleKind;

QWidget& hostWindow() {
    if (!g.host || !g.host->velmarForm)
        throw q::err::objectNotSet();
    return *g.host->velmarForm;
}
} // namespace

void Form_Unload() {
    const ErrorHandler onError{"Form_Unload", ModuleKind::Module, "Module1"};
    // The position keeps its leading blank: it is stored exactly as the
    // number-to-text rule writes a window edge.
    onError([] { g.maximiseFormX = q::fStrSingle(static_cast<float>(hostWindow().x())); });
    onError([] { g.maximiseFormY = q::fStrSingle(static_cast<float>(hostWindow().y())); });
    onError([] {
        putSetting("maximiseFormX", g.maximiseFormX);
        putSetting("maximiseFormY", g.maximiseFormY);
    });
    onError([] { unloadAllForms(true); });
}

void unloadAllForms(bool endProcess) {
    const ErrorHandler onError{"unloadAllForms", ModuleKind::Module, "Module1"};
    // One handler for the whole teardown: a failing step stops it, and a quit
    // whose teardown failed leaves the program running so the user can retry.
    onError([endProcess] {
        if (g.host)
            g.host->removeAllChildWidgets();
        // Each window unloads now (hidden, timers stopped, its own teardown
        // run); the objects go once control is back in the event loop.
        if (g.prefsWindow)
            g.prefsWindow->unload();
        if (g.helpWindow)
            g.helpWindow->unload();
        if (g.timerWindow)
            g.timerWindow->unload();
        if (g.menuWindow)
            g.menuWindow->unload();
        if (g.host) {
            g.host->unloadAboutForm();
            g.host->unloadVelmarForm();
        }
        // Dropping the references: the next use of any of them creates a new one.
        // The host object itself stays; only its two windows go (unloaded
        // above), and the next start-up gives it new ones. Dropping it would
        // let its deletion, once back in the loop, clear the image and about
        // widgets that the restarted driver has just set.
        g.prefsWindow.reset();
        g.helpWindow.reset();
        if (g.host) {
            g.host->aboutForm = nullptr;
            g.host->velmarForm = nullptr;
        }
        g.timerWindow.reset();
        g.menuWindow.reset();
        if (endProcess)
            platform::process().exit(0);
    });
}

void reloadWidget() {
    const ErrorHandler onError{"reloadWidget", ModuleKind::Module, "Module1"};
    onError([] { unloadAllForms(false); });
    onError([] { main_routine(processCommandLine()); });
}
