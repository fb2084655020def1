#pragma once

#include <string>

namespace platform {

// Chooses how to reach the display, before the GUI application exists. The
// widget places its own window, which a Wayland client cannot do: under a
// Wayland session with an X server at hand (XWayland), it runs as an X11 client,
// unless the user chose a platform.
void prepareDisplayConnection();

// Whether the display the GUI application will use can be opened, asked before
// that application exists: Qt ends the process with an abort when it cannot
// open its display. Empty text when it can, or when the user chose a platform
// other than X11 (QT_QPA_PLATFORM); otherwise one line saying which display
// could not be opened.
std::string displayProblem();

// Pictures are megabytes each and a reload loads them again: large blocks go
// straight back to the system when freed instead of staying in the heap.
void releaseLargeBlocksPromptly();

// Sends the standard error reports of every procedure to the message-box service.
void installErrorReporting();

} // namespace platform
