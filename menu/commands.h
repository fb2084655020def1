// The commands behind the right-click menu, shared with the preferences window.
#pragma once

#include <string>

// Plays one of the program's sounds (Resources/sounds/<fileName>) when sounds
// are switched on (enableSounds "1") and the file is there; otherwise nothing.
void playSound(const std::string& fileName);

// Widget commands.
void mnuLockWidget_Click();
void mnuHideWidget_Click();
void mnuSwitchOff_Click();
void mnuTurnFunctionsOn_Click();
void menuRestart_Click();
void mnuQuit_Click();
void mnuAppFolder_Click();
void mnuEditWidget_Click();
void mnuProgramPreferences_Click();

// Help.
void mnuAbout_Click();
void mnuHelpPdf_Click(); // the one-page help window
void mnuHelpHTM_Click(); // the help file
