// Switches the X screen to other sizes, as turning a tablet or changing the
// resolution would: each line "WIDTH HEIGHT" read from stdin makes the mode
// (added to the first output) when missing, sets the output's CRTC to it and
// resizes the screen to match, then answers "ok WIDTH HEIGHT" (or "error ...")
// on stdout.
//   e2e_screenmode < commands
// It stays connected until stdin ends: Xvfb drops a mode, and with it the new
// screen size, as soon as the client that made it disconnects (which is also
// why "xrandr --newmode" followed by "xrandr --addmode" does not work there).
// The screen can never grow beyond the size Xvfb was started with.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <xcb/randr.h>
#include <xcb/xcb.h>

namespace {

uint16_t millimetres(int px) {
    return static_cast<uint16_t>(px * 254 / 960);
}

template <class T> struct Reply {
    T* p;
    explicit Reply(T* r) : p(r) {}
    ~Reply() { free(p); }
    Reply(const Reply&) = delete;
    Reply& operator=(const Reply&) = delete;
    T* operator->() const { return p; }
    explicit operator bool() const { return p != nullptr; }
};

// Returns an empty text on success, else what went wrong.
std::string switchTo(xcb_connection_t* c, xcb_window_t root, int width, int height) {
    Reply res(xcb_randr_get_screen_resources_current_reply(
        c, xcb_randr_get_screen_resources_current(c, root), nullptr));
    if (!res || xcb_randr_get_screen_resources_current_outputs_length(res.p) < 1)
        return "no RandR output";
    const xcb_randr_output_t output = xcb_randr_get_screen_resources_current_outputs(res.p)[0];
    Reply out(xcb_randr_get_output_info_reply(
        c, xcb_randr_get_output_info(c, output, res->config_timestamp), nullptr));
    if (!out || out->crtc == XCB_NONE)
        return "the first output has no CRTC";
    const xcb_randr_crtc_t crtc = out->crtc;

    // An existing mode of that size, or a new one.
    xcb_randr_mode_t mode = XCB_NONE;
    const xcb_randr_mode_info_t* modes = xcb_randr_get_screen_resources_current_modes(res.p);
    for (int i = 0; i < xcb_randr_get_screen_resources_current_modes_length(res.p); ++i)
        if (modes[i].width == width && modes[i].height == height)
            mode = modes[i].id;
    if (mode == XCB_NONE) {
        const std::string name = std::to_string(width) + "x" + std::to_string(height) + "_e2e";
        xcb_randr_mode_info_t info{};
        info.width = static_cast<uint16_t>(width);
        info.height = static_cast<uint16_t>(height);
        info.hsync_start = info.hsync_end = info.htotal = info.width;
        info.vsync_start = info.vsync_end = info.vtotal = info.height;
        info.dot_clock = static_cast<uint32_t>(width) * static_cast<uint32_t>(height) * 60u;
        info.name_len = static_cast<uint16_t>(name.size());
        Reply made(xcb_randr_create_mode_reply(
            c,
            xcb_randr_create_mode(c, root, info, static_cast<uint32_t>(name.size()), name.c_str()),
            nullptr));
        if (!made)
            return "cannot create the mode";
        mode = made->mode;
    }
    if (auto* e = xcb_request_check(c, xcb_randr_add_output_mode_checked(c, output, mode))) {
        free(e); // already there: fine
    }

    // Grow the screen first where the new mode is larger, then set the mode,
    // then shrink the screen to the mode.
    Reply geo(xcb_get_geometry_reply(c, xcb_get_geometry(c, root), nullptr));
    if (!geo)
        return "cannot read the screen size";
    const int curW = geo->width, curH = geo->height;
    const int bigW = width > curW ? width : curW, bigH = height > curH ? height : curH;
    auto setSize = [&](int w, int h) -> bool {
        xcb_generic_error_t* e =
            xcb_request_check(c, xcb_randr_set_screen_size_checked(
                                     c, root, static_cast<uint16_t>(w), static_cast<uint16_t>(h),
                                     millimetres(w), millimetres(h)));
        free(e);
        return e == nullptr;
    };
    if ((bigW != curW || bigH != curH) && !setSize(bigW, bigH))
        return "cannot grow the screen (larger than Xvfb's screen?)";
    Reply set(xcb_randr_set_crtc_config_reply(
        c,
        xcb_randr_set_crtc_config(c, crtc, XCB_CURRENT_TIME, res->config_timestamp, 0, 0, mode,
                                  XCB_RANDR_ROTATION_ROTATE_0, 1, &output),
        nullptr));
    if (!set || set->status != XCB_RANDR_SET_CONFIG_SUCCESS)
        return "cannot set the CRTC to the mode";
    if ((bigW != width || bigH != height) && !setSize(width, height))
        return "cannot resize the screen to the mode";
    return {};
}
} // namespace

int main() {
    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(c)) {
        fprintf(stderr, "e2e_screenmode: cannot open the display\n");
        return 1;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&it);
    const xcb_window_t root = it.data->root;

    int width = 0, height = 0;
    while (scanf("%d %d", &width, &height) == 2) {
        std::string error;
        if (width <= 0 || height <= 0 || width > 32767 || height > 32767)
            error = "bad size";
        else
            error = switchTo(c, root, width, height);
        if (error.empty())
            printf("ok %d %d\n", width, height);
        else
            printf("error %s\n", error.c_str());
        fflush(stdout);
    }
    xcb_disconnect(c);
    return 0;
}
