/* Gives the root window a solid background that every way of looking at the
 * screen agrees on: the root window's own background (no compositor) and the
 * root pixmap properties a compositor paints the desktop from. Without the
 * properties picom paints a grey desktop, and a screenshot could not tell the
 * desktop from a grey pixel of the picture.
 *   e2e_rootbg RRGGBB */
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

int main(int argc, char** argv) {
    if (argc != 2 || strlen(argv[1]) != 6) {
        fprintf(stderr, "usage: e2e_rootbg RRGGBB\n");
        return 2;
    }
    const uint32_t rgb = (uint32_t)strtoul(argv[1], nullptr, 16);
    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(c)) {
        fprintf(stderr, "e2e_rootbg: cannot open the display\n");
        return 1;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&it);
    xcb_screen_t* s = it.data;
    if (s->root_depth != 24 && s->root_depth != 32) {
        fprintf(stderr, "e2e_rootbg: needs a TrueColor screen of depth 24\n");
        return 1;
    }

    // The pixmap outlives this client, as a desktop setter's must.
    xcb_set_close_down_mode(c, XCB_CLOSE_DOWN_RETAIN_PERMANENT);
    const xcb_pixmap_t pixmap = xcb_generate_id(c);
    xcb_create_pixmap(c, s->root_depth, pixmap, s->root, s->width_in_pixels, s->height_in_pixels);
    const xcb_gcontext_t gc = xcb_generate_id(c);
    const uint32_t fg = rgb;
    xcb_create_gc(c, gc, pixmap, XCB_GC_FOREGROUND, &fg);
    const xcb_rectangle_t all = {0, 0, s->width_in_pixels, s->height_in_pixels};
    xcb_poly_fill_rectangle(c, pixmap, gc, 1, &all);
    xcb_free_gc(c, gc);

    xcb_change_window_attributes(c, s->root, XCB_CW_BACK_PIXMAP, &pixmap);
    xcb_clear_area(c, 0, s->root, 0, 0, 0, 0);
    const char* props[] = {"_XROOTPMAP_ID", "_XSETROOT_ID", "ESETROOT_PMAP_ID"};
    for (int i = 0; i < 3; ++i)
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, s->root, atom(c, props[i]), XCB_ATOM_PIXMAP,
                            32, 1, &pixmap);
    free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)); // round trip
    const int failed = xcb_connection_has_error(c);
    xcb_disconnect(c);
    return failed ? 1 : 0;
}
