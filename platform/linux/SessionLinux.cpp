#include "platform/Session.h"

#include "core/Errors.h"
#include "platform/Services.h"

#include <cstdlib>
#include <malloc.h>

namespace platform {

void prepareDisplayConnection() {
    const char* chosen = std::getenv("QT_QPA_PLATFORM");
    if (chosen && *chosen)
        return;
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* x11 = std::getenv("DISPLAY");
    if (wayland && *wayland && x11 && *x11)
        setenv("QT_QPA_PLATFORM", "xcb", 1);
}

void releaseLargeBlocksPromptly() {
    // A fixed threshold also stops the C library from raising it after the
    // first large free, which would keep every later picture in the heap.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
}

void installErrorReporting() {
    q::setErrorSink([](const std::string& text) {
        if (services().messageBox)
            messageBox().show(text, Buttons::Ok, Icon::None);
    });
}

} // namespace platform
