#pragma once

// Applies the settings to the image widget, the host window and the menu; runs
// validateInputs first. At start-up and after the preferences are saved.
void adjustMainControls();
