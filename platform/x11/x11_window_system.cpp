/*
 * Lists the top-level X11 windows and finds the active one through xcb property and tree requests.
 * topLevelWindows walks the root's children, lets clientOf step from a frame to the client inside
 * it, and fills in class, title, owner and minimised state from that client's properties. Each
 * read waits for its reply. A window can vanish between two requests, so a missing reply is
 * treated like a missing property.
 */
#include "platform/x11/x11_window_system.h"

#include "platform/x11/x11_connection.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace varnimo::platform::x11 {

namespace {

// xcb allocates replies with malloc, so they must go back through free, not delete.
struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeDeleter>;

struct Atoms {
    xcb_atom_t wmState = Atom("WM_STATE");
    xcb_atom_t netWmName = Atom("_NET_WM_NAME");
    xcb_atom_t utf8 = Atom("UTF8_STRING");
    xcb_atom_t netWmState = Atom("_NET_WM_STATE");
    xcb_atom_t hidden = Atom("_NET_WM_STATE_HIDDEN");
    xcb_atom_t netActive = Atom("_NET_ACTIVE_WINDOW");
};

// The length is counted in 32-bit units: the default 1024 reads at most 4096 bytes and cuts off
// the rest. Errors are dropped by the null error pointer and show up only as a null reply.
Reply<xcb_get_property_reply_t> property(xcb_connection_t* c, xcb_window_t w, xcb_atom_t prop,
                                         xcb_atom_t type, uint32_t longs = 1024) {
    auto cookie = xcb_get_property(c, 0, w, prop, type, 0, longs);
    return Reply<xcb_get_property_reply_t>(xcb_get_property_reply(c, cookie, nullptr));
}

std::string stringProperty(xcb_connection_t* c, xcb_window_t w, xcb_atom_t prop, xcb_atom_t type) {
    auto r = property(c, w, prop, type);
    // A property that is not set still gives a reply, with type None. One of another type than
    // asked for comes with no data, so that also ends as an empty string.
    if (!r || r->type == XCB_NONE)
        return {};
    const int len = xcb_get_property_value_length(r.get());
    return std::string(static_cast<const char*>(xcb_get_property_value(r.get())),
                       static_cast<std::size_t>(len > 0 ? len : 0));
}

bool hasWmState(xcb_connection_t* c, xcb_window_t w, const Atoms& a) {
    auto r = property(c, w, a.wmState, a.wmState, 2);
    return r && r->type == a.wmState;
}

std::vector<xcb_window_t> children(xcb_connection_t* c, xcb_window_t w) {
    Reply<xcb_query_tree_reply_t> r(xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr));
    if (!r)
        return {};
    // The array lies inside the reply, so it is copied before the reply is freed.
    const xcb_window_t* kids = xcb_query_tree_children(r.get());
    return std::vector<xcb_window_t>(kids, kids + xcb_query_tree_children_length(r.get()));
}

// The descendant that holds WM_STATE (the client inside a frame), breadth first.
xcb_window_t clientOf(xcb_connection_t* c, xcb_window_t frame, const Atoms& a) {
    if (hasWmState(c, frame, a))
        return frame;
    std::vector<xcb_window_t> level = children(c, frame);
    // Looks at most four levels below the frame, which bounds the number of round trips to the
    // server.
    for (int depth = 0; depth < 4 && !level.empty(); ++depth) {
        std::vector<xcb_window_t> next;
        for (xcb_window_t w : level) {
            if (hasWmState(c, w, a))
                return w;
            auto k = children(c, w);
            next.insert(next.end(), k.begin(), k.end());
        }
        level = std::move(next);
    }
    // Nothing carries WM_STATE, so the window stands for itself and stays in the list.
    return frame;
}

bool isMinimised(xcb_connection_t* c, xcb_window_t w, const Atoms& a) {
    // The _NET_WM_STATE list is searched first; WM_STATE decides only when the hidden atom is not
    // in it.
    if (auto r = property(c, w, a.netWmState, XCB_ATOM_ATOM); r && r->format == 32) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(r.get()));
        // The length is in bytes and an atom takes four: 12 bytes are 3 atoms.
        const int n = xcb_get_property_value_length(r.get()) / 4;
        for (int i = 0; i < n; ++i)
            if (atoms[i] == a.hidden)
                return true;
    }
    if (auto r = property(c, w, a.wmState, a.wmState, 2);
        r && r->type == a.wmState && xcb_get_property_value_length(r.get()) >= 4) {
        const auto* state = static_cast<const uint32_t*>(xcb_get_property_value(r.get()));
        return state[0] == 3; // IconicState
    }
    return false;
}

} // namespace

bool X11WindowSystem::available() const { return Connection() != nullptr; }

std::vector<TopLevelWindow> X11WindowSystem::topLevelWindows() {
    std::vector<TopLevelWindow> out;
    xcb_connection_t* c = Connection();
    if (c == nullptr)
        return out;
    // The atoms are looked up only once a connection is known to exist.
    const Atoms a;
    // The server lists children in stacking order, bottom first, and the result keeps that order.
    for (xcb_window_t top : children(c, RootWindow())) {
        const xcb_window_t w = clientOf(c, top, a);
        TopLevelWindow info;
        info.id = w;
        std::string wmClass = stringProperty(c, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING);
        // WM_CLASS holds "instance\0class\0".
        if (auto nul = wmClass.find('\0'); nul != std::string::npos) {
            // For "xterm\0XTerm\0" this leaves "XTerm\0", and the next line cuts it to "XTerm".
            std::string cls = wmClass.substr(nul + 1);
            info.className = cls.substr(0, cls.find('\0'));
        }
        info.title = stringProperty(c, w, a.netWmName, a.utf8);
        // Older clients set only WM_NAME, whose text type varies, so any type is accepted.
        if (info.title.empty())
            info.title = stringProperty(c, w, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY);
        if (auto r = property(c, w, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 1);
            r && r->format == 32 && xcb_get_property_value_length(r.get()) >= 4)
            info.owner = *static_cast<const xcb_window_t*>(xcb_get_property_value(r.get()));
        info.minimised = isMinimised(c, w, a);
        out.push_back(std::move(info));
    }
    return out;
}

// Gives 0 without a connection and when the root window has no usable _NET_ACTIVE_WINDOW.
WindowId X11WindowSystem::activeWindow() {
    xcb_connection_t* c = Connection();
    if (c == nullptr)
        return 0;
    const Atoms a;
    auto r = property(c, RootWindow(), a.netActive, XCB_ATOM_WINDOW, 1);
    if (!r || r->format != 32 || xcb_get_property_value_length(r.get()) < 4)
        return 0;
    return *static_cast<const xcb_window_t*>(xcb_get_property_value(r.get()));
}

} // namespace varnimo::platform::x11
