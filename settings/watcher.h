// The poll for the one outside request the running widget honours: a second
// process started with the command line "unhide" leaves unhide=true in the
// settings file, and the widget shows itself again.
#pragma once

// The tick handler of settingsTimer.
void settingsTimer_Timer();
