/* Tells whether a compositing manager holds the screen: exit 0 when the
 * _NET_WM_CM_S<screen> selection has an owner, 1 when not (or no display).
 * Window managers that composite by themselves (mutter, kwin, xfwm4) show no
 * window of their own to look for.
 *   e2e_cmowner */
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <xcb/xcb.h>

int main() {
    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(c))
        return 1;
    const std::string name = "_NET_WM_CM_S" + std::to_string(screenNumber);
    xcb_intern_atom_reply_t* a = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, (uint16_t)name.size(), name.c_str()), nullptr);
    bool owned = false;
    if (a) {
        xcb_get_selection_owner_reply_t* o =
            xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, a->atom), nullptr);
        owned = o && o->owner != XCB_NONE;
        free(o);
        free(a);
    }
    xcb_disconnect(c);
    return owned ? 0 : 1;
}
