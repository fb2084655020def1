/* A plain window that the tests place under the widget: it records every
 * mouse button pressed on it, so a test can tell whether a click went
 * through the widget's transparent pixels or was taken by the widget.
 *   e2e_clickwin X Y WIDTH HEIGHT RRGGBB LOGFILE
 * Each press appends "press <button> <x> <y>" (window coordinates) to LOGFILE;
 * "mapped" is written once the window is on the screen. Its title is
 * "e2e click target". */
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

static xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, (uint16_t)strlen(name), name), nullptr);
    xcb_atom_t a = r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    free(r);
    return a;
}

static void note(const char* path, const char* line) {
    FILE* f = fopen(path, "a");
    if (!f)
        return;
    fputs(line, f);
    fputc('\n', f);
    fclose(f);
}

int main(int argc, char** argv) {
    if (argc != 7) {
        fprintf(stderr, "usage: e2e_clickwin X Y WIDTH HEIGHT RRGGBB LOGFILE\n");
        return 2;
    }
    const int x = atoi(argv[1]), y = atoi(argv[2]);
    const int w = atoi(argv[3]), h = atoi(argv[4]);
    const uint32_t rgb = (uint32_t)strtoul(argv[5], nullptr, 16);
    const char* log = argv[6];

    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(c)) {
        fprintf(stderr, "e2e_clickwin: cannot open the display\n");
        return 1;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&it);
    xcb_screen_t* s = it.data;

    const xcb_window_t win = xcb_generate_id(c);
    const uint32_t values[] = {rgb, XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_STRUCTURE_NOTIFY};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, win, s->root, (int16_t)x, (int16_t)y, (uint16_t)w,
                      (uint16_t)h, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, s->root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);

    const char* title = "e2e click target";
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, win, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        (uint32_t)strlen(title), title);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, win, atom(c, "_NET_WM_NAME"),
                        atom(c, "UTF8_STRING"), 8, (uint32_t)strlen(title), title);
    // No frame, and the position as asked (USPosition | USSize).
    const uint32_t motif[5] = {2, 0, 0, 0, 0};
    xcb_atom_t motifAtom = atom(c, "_MOTIF_WM_HINTS");
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, win, motifAtom, motifAtom, 32, 5, motif);
    uint32_t hints[18] = {0};
    hints[0] = 1 | 2; // USPosition | USSize
    hints[1] = (uint32_t)x;
    hints[2] = (uint32_t)y;
    hints[3] = (uint32_t)w;
    hints[4] = (uint32_t)h;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, win, XCB_ATOM_WM_NORMAL_HINTS,
                        XCB_ATOM_WM_SIZE_HINTS, 32, 18, hints);
    xcb_map_window(c, win);
    xcb_flush(c);

    xcb_generic_event_t* e;
    char line[128];
    while ((e = xcb_wait_for_event(c))) {
        switch (e->response_type & 0x7f) {
        case XCB_MAP_NOTIFY:
            note(log, "mapped");
            break;
        case XCB_BUTTON_PRESS: {
            const xcb_button_press_event_t* b =
                reinterpret_cast<const xcb_button_press_event_t*>(e);
            snprintf(line, sizeof line, "press %u %d %d", b->detail, b->event_x, b->event_y);
            note(log, line);
            break;
        }
        default:
            break;
        }
        free(e);
    }
    return 0;
}
