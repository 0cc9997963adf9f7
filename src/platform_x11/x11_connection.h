#pragma once

#include <xcb/xcb.h>

namespace varnimo::platform::x11 {

// The application's X connection and root window; null under offscreen or Wayland.
xcb_connection_t* Connection();
xcb_window_t RootWindow();
xcb_atom_t Atom(const char* name);

} // namespace varnimo::platform::x11
