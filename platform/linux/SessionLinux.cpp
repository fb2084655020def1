#include "platform/Session.h"

#include "core/Errors.h"
#include "platform/Services.h"

#include <cstdlib>
#include <malloc.h>
#include <string_view>
#include <xcb/xcb.h>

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

namespace {
// QT_QPA_PLATFORM is a list of platforms tried in turn ("wayland;xcb"), each
// with options after a colon ("xcb:foo"). Qt falls back from one to the next,
// so only a list of X11 alone stands or falls with the X display.
bool onlyX11Chosen(std::string_view chosen) {
    while (!chosen.empty()) {
        const size_t end = chosen.find(';');
        const std::string_view entry = chosen.substr(0, end);
        if (entry.substr(0, entry.find(':')) != "xcb")
            return false;
        if (end == std::string_view::npos)
            break;
        chosen.remove_prefix(end + 1);
    }
    return true;
}
} // namespace

std::string displayProblem() {
    const char* chosen = std::getenv("QT_QPA_PLATFORM");
    if (chosen && *chosen && !onlyX11Chosen(chosen))
        return {};
    // The program is an X11 client: with no X display named there is nothing
    // to try, also under a Wayland session without an X server.
    const char* display = std::getenv("DISPLAY");
    if (!display)
        return "cannot open the X display \"\" (DISPLAY is not set)";
    xcb_connection_t* connection = xcb_connect(display, nullptr);
    const bool failed = xcb_connection_has_error(connection) != 0;
    xcb_disconnect(connection);
    if (!failed)
        return {};
    return std::string("cannot open the X display \"") + display + '"';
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
