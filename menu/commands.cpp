/*
 * Handlers for the right-click menu's commands. Each handler runs its body through an ErrorHandler
 * labelled with the command's own name, kind Form and module "menuForm". The widget commands flip
 * a global setting in g, set the matching menu marks to agree with it, and store the new value
 * with putSetting. The other commands pass the work to startup, preferences, widget or help
 * routines. Where a command plays a sound, it goes through playSound, which stays silent unless
 * sounds are switched on.
 */
#include "menu/commands.h"

#include "common/error.h"
#include "menu/helpForm.h"
#include "menu/menuForm.h"
#include "platform/services.h"
#include "prefs/velmarPrefs.h"
#include "settings/location.h"
#include "startup/frmTimer.h"
#include "startup/lifecycle.h"
#include "startup/modMain.h"
#include "widget/cwAbout.h"
#include "widget/cwVelmar.h"

#include <QAction>

namespace {
using platform::Answer;
using platform::Buttons;
using platform::Icon;
using q::ErrorHandler;
using q::ModuleKind;

// The module name that every handler in this file reports under.
constexpr const char* kModule = "menuForm";
const char* const kConfirmationTitle = "velmar Widget Confirmation Message";

// Throws objectNotSet when no image widget exists yet, so a command picked at that moment fails
// inside its handler instead of dereferencing null.
cwVelmar& imageWidget() {
    if (!g.imageWidget)
        throw q::err::objectNotSet();
    return *g.imageWidget;
}

// Items are found by the object names given in the menu's table, so a renamed item makes this
// throw objectNotSet.
QAction& menuItem(const char* name) {
    QAction* action = theMenu().item(QString::fromUtf8(name));
    if (!action)
        throw q::err::objectNotSet();
    return *action;
}

// Opens a folder or document with the desktop's application; a refusal is
// the plain message the caller names.
void openOrSay(const std::string& target, const char* failure) {
    // The desktop opens the target with no working directory; only a false result shows the
    // message, and that message has no title.
    if (!platform::shell().open(target, {}))
        platform::messageBox().show(failure, Buttons::Ok, Icon::None);
}

void sayNoWorkingDirectory(const std::string& what, const std::string& value) {
    platform::messageBox().show("Having a bit of a problem opening " + what + " - " + value +
                                    " It doesn't seem to have a valid working directory set.",
                                Buttons::Ok, Icon::Exclamation, kConfirmationTitle);
}
} // namespace

void playSound(const std::string& fileName) {
    // Only the exact text "1" switches sounds on; "0", an empty value or any other text keeps
    // every command silent.
    if (g.enableSounds != "1")
        return;
    const std::string path = platform::programFile("Resources/sounds/" + fileName);
    // A sound file that is missing is skipped without a message.
    if (q::fFExists(path))
        platform::sound().play(path);
}

void mnuLockWidget_Click() {
    const ErrorHandler onError{"mnuLockWidget_Click", ModuleKind::Form, kModule};
    onError([] {
        playSound("lock.wav");
        // Any value other than "1" counts as unlocked, so the first click from an unset value
        // locks. Either branch keeps the menu mark, the widget and g.preventDragging in step.
        if (g.preventDragging != "1") {
            menuItem("mnuLockWidget").setChecked(true);
            imageWidget().setLocked(true);
            g.preventDragging = "1";
        } else {
            menuItem("mnuLockWidget").setChecked(false);
            g.preventDragging = "0";
            imageWidget().setLocked(false);
        }
        // The value is stored after either branch, so the file always holds the state just chosen.
        putSetting("preventDragging", g.preventDragging);
    });
}

void mnuHideWidget_Click() {
    const ErrorHandler onError{"mnuHideWidget_Click", ModuleKind::Form, kModule};
    onError([] { startHide(); });
}

void mnuSwitchOff_Click() {
    const ErrorHandler onError{"mnuSwitchOff_Click", ModuleKind::Form, kModule};
    onError([] {
        // Both marks are set outright, which overrides Qt's own toggle on a checkable item:
        // clicking the item that is already checked leaves it checked.
        menuItem("mnuSwitchOff").setChecked(true);
        menuItem("mnuTurnFunctionsOn").setChecked(false);
        g.gaugeFunctions = "0";
        putSetting("gaugeFunctions", g.gaugeFunctions);
    });
}

void mnuTurnFunctionsOn_Click() {
    const ErrorHandler onError{"mnuTurnFunctionsOn_Click", ModuleKind::Form, kModule};
    onError([] {
        playSound("ting.wav");
        menuItem("mnuSwitchOff").setChecked(false);
        menuItem("mnuTurnFunctionsOn").setChecked(true);
        g.gaugeFunctions = "1";
        putSetting("gaugeFunctions", g.gaugeFunctions);
    });
}

void menuRestart_Click() {
    const ErrorHandler onError{"menuRestart_Click", ModuleKind::Form, kModule};
    onError([] { reloadWidget(); });
}

void mnuQuit_Click() {
    const ErrorHandler onError{"mnuQuit_Click", ModuleKind::Form, kModule};
    onError([] { Form_Unload(); });
}

void mnuAppFolder_Click() {
    const ErrorHandler onError{"mnuAppFolder_Click", ModuleKind::Form, kModule};
    onError([] {
        // A folder that does not exist gets the exclamation message naming the path, instead of a
        // failed open.
        const std::string folder = platform::programFolder();
        if (q::fDirExists(folder))
            openOrSay(folder, "Attempt to open folder failed.");
        else
            sayNoWorkingDirectory("a folder for this widget", folder);
    });
}

void mnuEditWidget_Click() {
    const ErrorHandler onError{"mnuEditWidget_Click", ModuleKind::Form, kModule};
    onError([] {
        // The editor setting is treated as a file path and must exist as a file before it is
        // opened.
        const std::string project = g.defaultEditor;
        if (q::fFExists(project))
            openOrSay(project, "Attempt to open the IDE for this widget failed.");
        else
            sayNoWorkingDirectory("an IDE for this widgt", project);
    });
}

void mnuProgramPreferences_Click() {
    const ErrorHandler onError{"mnuProgramPreferences_Click", ModuleKind::Form, kModule};
    onError([] { makeProgramPreferencesAvailable(); });
}

void mnuAbout_Click() {
    const ErrorHandler onError{"mnuAbout_Click", ModuleKind::Form, kModule};
    onError([] { aboutClickEvent(); });
}

void mnuHelpPdf_Click() {
    const ErrorHandler onError{"mnuHelpPdf_Click", ModuleKind::Form, kModule};
    onError([] {
        // The sound is started before the window appears.
        playSound("till.wav");
        theHelp().showCentred();
    });
}

void mnuHelpHTM_Click() {
    const ErrorHandler onError{"mnuHelpHTM_Click", ModuleKind::Form, kModule};
    onError([] {
        const std::string chm = platform::programFile("help/Help.chm");
        if (!q::fFExists(chm)) {
            platform::messageBox().show(
                "The help file - velmar.html.html- is missing from the help folder.", Buttons::Ok,
                Icon::None);
            return;
        }
        // A desktop without a viewer for compiled help gets the same pages
        // as plain HTML in the browser, so the help always opens.
        std::string target = chm;
        // The HTML index is used only when it exists. Otherwise the target stays the compiled help
        // and the open is attempted anyway.
        if (!platform::shell().hasApplicationFor(chm)) {
            const std::string html = platform::programFile("help/html/index.html");
            if (q::fFExists(html))
                target = html;
        }
        // The program folder is the working directory here, and the result of the open is not
        // checked.
        platform::shell().open(target, platform::programFolder());
    });
}
