#pragma once

namespace platform {

// Chooses how to reach the display, before the GUI application exists. The
// widget places its own window, which a Wayland client cannot do: under a
// Wayland session with an X server at hand (XWayland), it runs as an X11 client,
// unless the user chose a platform.
void prepareDisplayConnection();

// Pictures are megabytes each and a reload loads them again: large blocks go
// straight back to the system when freed instead of staying in the heap.
void releaseLargeBlocksPromptly();

// Sends the standard error reports of every procedure to the message-box service.
void installErrorReporting();

} // namespace platform
