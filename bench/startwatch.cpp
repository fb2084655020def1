// Starts a program and watches the X display for what a user would see of it:
// when its first window is mapped, when its picture is on the screen (pixels
// of the window's middle row no longer the desktop's colour, as the
// compositor shows them), and when it exits. Events, not polling, for the
// windows; the picture is read back every millisecond once the window is up.
//   bench_startwatch [--desktop RRGGBB] [--until picture|exit] [--timeout S] [--log FILE]
//                    -- program args...
// Prints one line: pid=N mapped=MS picture=MS exit=MS status=N windows=N
// (times in ms from just before the program was started; "-" when not seen).
// With --until picture the program is left running, in a process group of
// its own, its output going to FILE (or nowhere), never to ours: whoever
// reads our output is not held up by it.
#include <xcb/xcb.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <set>
#include <string>

namespace {

double nowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

template <class T> using Reply = std::unique_ptr<T, decltype(&std::free)>;
template <class T> Reply<T> own(T* p) {
    return Reply<T>(p, &std::free);
}

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    auto r = own(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

long windowPid(xcb_connection_t* c, xcb_window_t w, xcb_atom_t pidAtom) {
    auto r = own(xcb_get_property_reply(
        c, xcb_get_property(c, 0, w, pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr));
    if (!r || xcb_get_property_value_length(r.get()) < 4)
        return -1;
    return *static_cast<uint32_t*>(xcb_get_property_value(r.get()));
}

struct Screen {
    xcb_window_t root;
    uint32_t red, green, blue; // visual masks
};

int shift(uint32_t mask) {
    int s = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++s;
    }
    return s;
}

// How many pixels of the window's middle row differ from the desktop colour
// by more than a little in some channel, and the row's width.
std::pair<int, int> differingPixels(xcb_connection_t* c, const Screen& s, xcb_window_t w,
                                    uint32_t desktop) {
    auto geo = own(xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr));
    if (!geo)
        return {0, 0};
    auto at = own(
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, w, s.root, 0, 0), nullptr));
    if (!at)
        return {0, 0};
    const int y = at->dst_y + geo->height / 2;
    auto img =
        own(xcb_get_image_reply(c,
                                xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, s.root, at->dst_x,
                                              static_cast<int16_t>(y), geo->width, 1, ~0u),
                                nullptr));
    if (!img)
        return {0, geo->width};
    const int length = xcb_get_image_data_length(img.get());
    const uint8_t* data = xcb_get_image_data(img.get());
    const int bytes = length / geo->width;
    int n = 0;
    for (int x = 0; x < geo->width && bytes >= 3; ++x) {
        uint32_t p = 0;
        std::memcpy(&p, data + x * bytes, bytes >= 4 ? 4 : 3);
        const int r = static_cast<int>((p & s.red) >> shift(s.red));
        const int g = static_cast<int>((p & s.green) >> shift(s.green));
        const int b = static_cast<int>((p & s.blue) >> shift(s.blue));
        const int dr = r - static_cast<int>((desktop >> 16) & 0xff);
        const int dg = g - static_cast<int>((desktop >> 8) & 0xff);
        const int db = b - static_cast<int>(desktop & 0xff);
        if (std::abs(dr) > 24 || std::abs(dg) > 24 || std::abs(db) > 24)
            ++n;
    }
    return {n, geo->width};
}

void usage() {
    std::fprintf(stderr, "usage: bench_startwatch [--desktop RRGGBB] [--until picture|exit] "
                         "[--timeout S] [--log FILE] -- program args...\n");
    std::exit(2);
}

std::string figure(double ms) {
    if (ms < 0)
        return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", ms);
    return text;
}

} // namespace

int main(int argc, char** argv) {
    uint32_t desktop = 0x3a6ea5;
    bool untilExit = false;
    double timeoutMs = 20000;
    const char* log = "/dev/null";
    int i = 1;
    for (; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0) {
            ++i;
            break;
        }
        if (std::strcmp(argv[i], "--desktop") == 0 && i + 1 < argc)
            desktop = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 16));
        else if (std::strcmp(argv[i], "--until") == 0 && i + 1 < argc)
            untilExit = std::strcmp(argv[++i], "exit") == 0;
        else if (std::strcmp(argv[i], "--timeout") == 0 && i + 1 < argc)
            timeoutMs = std::atof(argv[++i]) * 1000;
        else if (std::strcmp(argv[i], "--log") == 0 && i + 1 < argc)
            log = argv[++i];
        else
            usage();
    }
    if (i >= argc)
        usage();

    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "bench_startwatch: cannot open the display\n");
        return 1;
    }
    const xcb_screen_t* xs = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    Screen screen{xs->root, 0xff0000, 0xff00, 0xff};
    for (auto d = xcb_screen_allowed_depths_iterator(xs); d.rem; xcb_depth_next(&d))
        for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v))
            if (v.data->visual_id == xs->root_visual) {
                screen.red = v.data->red_mask;
                screen.green = v.data->green_mask;
                screen.blue = v.data->blue_mask;
            }
    const xcb_atom_t pidAtom = atom(c, "_NET_WM_PID");
    const uint32_t rootMask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, screen.root, XCB_CW_EVENT_MASK, &rootMask);
    xcb_flush(c);
    // The selection is in place before the program starts.
    free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));

    const double t0 = nowMs();
    const pid_t pid = fork();
    if (pid < 0)
        return 1;
    if (pid == 0) {
        setsid();
        const int in = open("/dev/null", O_RDONLY);
        const int out = open(log, O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (in >= 0)
            dup2(in, 0);
        if (out >= 0) {
            dup2(out, 1);
            dup2(out, 2);
        }
        execvp(argv[i], argv + i);
        std::perror("bench_startwatch: exec");
        _exit(127);
    }

    double mapped = -1, picture = -1, exited = -1;
    int status = -1;
    xcb_window_t shown = XCB_WINDOW_NONE;
    std::set<xcb_window_t> ours; // the program's windows seen mapped

    // A window of the program is up: remember the first.
    auto sawMapped = [&](xcb_window_t w) {
        if (ours.count(w) || windowPid(c, w, pidAtom) != pid)
            return;
        ours.insert(w);
        if (mapped < 0) {
            mapped = nowMs() - t0;
            shown = w;
        }
    };

    for (;;) {
        while (xcb_generic_event_t* e = xcb_poll_for_event(c)) {
            const uint8_t type = e->response_type & 0x7f;
            if (type == XCB_CREATE_NOTIFY) {
                // Watch the new top-level window itself; it may have been
                // mapped before the watch was in place.
                const auto* ce = reinterpret_cast<xcb_create_notify_event_t*>(e);
                const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
                xcb_change_window_attributes(c, ce->window, XCB_CW_EVENT_MASK, &mask);
                auto attr = own(xcb_get_window_attributes_reply(
                    c, xcb_get_window_attributes(c, ce->window), nullptr));
                if (attr && attr->map_state != XCB_MAP_STATE_UNMAPPED)
                    sawMapped(ce->window);
            } else if (type == XCB_MAP_NOTIFY) {
                sawMapped(reinterpret_cast<xcb_map_notify_event_t*>(e)->window);
            }
            std::free(e);
        }
        if (xcb_connection_has_error(c))
            break;
        if (exited < 0) {
            const pid_t done = waitpid(pid, &status, WNOHANG);
            if (done == pid) {
                exited = nowMs() - t0;
                status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
        }
        if (!untilExit && picture < 0 && shown != XCB_WINDOW_NONE) {
            const auto [differing, width] = differingPixels(c, screen, shown, desktop);
            if (width > 0 && differing * 4 >= width)
                picture = nowMs() - t0;
        }
        if (untilExit ? exited >= 0 : (picture >= 0 || exited >= 0))
            break;
        if (nowMs() - t0 > timeoutMs)
            break;
        usleep(1000);
    }
    std::printf("pid=%d mapped=%s picture=%s exit=%s status=%d windows=%zu\n", pid,
                figure(mapped).c_str(), figure(picture).c_str(), figure(exited).c_str(), status,
                ours.size());
    xcb_disconnect(c);
    return 0;
}
