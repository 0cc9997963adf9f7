#pragma once

#include <xcb/xcb.h>

namespace varnimo::x11 {

// The application's X connection and root window; null under offscreen or Wayland.
xcb_connection_t* connection();
xcb_window_t rootWindow();
xcb_atom_t atom(const char* name);

} // namespace varnimo::x11
