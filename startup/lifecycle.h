// Shutdown and reload.
#pragma once

// Saves the widget position and ends the process.
void Form_Unload();
// Tears every window and timer down; ends the process when endProcess is true.
void unloadAllForms(bool endProcess);
// Tears down and runs the start-up driver again inside the running loop.
void reloadWidget();
