/*
 * Borrows the X connection Qt already holds and answers root window and atom queries over it, so
 * nothing here opens or closes one. Without a QGuiApplication running on X11, connection() is null
 * and the other two give XCB_NONE.
 */
#include "desktop/x11/x11_connection.h"

#include <QGuiApplication>
#include <cstdlib>
#include <cstring>

namespace varnimo::x11 {

xcb_connection_t* connection() {
    auto* app = qGuiApp;
    if (app == nullptr)
        return nullptr;
    auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_window_t rootWindow() {
    xcb_connection_t* c = connection();
    if (c == nullptr)
        return XCB_NONE;
    const xcb_setup_t* setup = xcb_get_setup(c);
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(setup);
    // The first screen listed in the setup data counts; no other is looked at.
    return it.rem > 0 ? it.data->root : XCB_NONE;
}

xcb_atom_t atom(const char* name) {
    xcb_connection_t* c = connection();
    if (c == nullptr)
        return XCB_NONE;
    // The 0 lets the server create a missing atom, so XCB_NONE means failure, not an unknown name.
    auto cookie = xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookie, nullptr);
    if (reply == nullptr)
        return XCB_NONE;
    xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

} // namespace varnimo::x11
