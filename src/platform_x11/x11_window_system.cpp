#include "platform_x11/x11_window_system.h"

#include "platform_x11/x11_connection.h"

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace varnimo::x11 {

namespace {

// xcb allocates replies with malloc and leaves them to the caller, so they need free() and not
// delete.
struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeDeleter>;

struct Atoms {
    xcb_atom_t wmState = XCB_NONE;
    xcb_atom_t netWmName = XCB_NONE;
    xcb_atom_t utf8 = XCB_NONE;
    xcb_atom_t netWmState = XCB_NONE;
    xcb_atom_t hidden = XCB_NONE;

    // All names asked at once: one round trip instead of one each.
    explicit Atoms(xcb_connection_t* c) {
        const char* names[] = {"WM_STATE", "_NET_WM_NAME", "UTF8_STRING", "_NET_WM_STATE",
                               "_NET_WM_STATE_HIDDEN"};
        xcb_atom_t* slots[] = {&wmState, &netWmName, &utf8, &netWmState, &hidden};
        xcb_intern_atom_cookie_t cookies[std::size(names)];
        for (std::size_t i = 0; i < std::size(names); ++i)
            cookies[i] =
                xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(names[i])), names[i]);
        for (std::size_t i = 0; i < std::size(names); ++i) {
            Reply<xcb_intern_atom_reply_t> r(xcb_intern_atom_reply(c, cookies[i], nullptr));
            if (r)
                *slots[i] = r->atom;
        }
    }
};

xcb_get_property_cookie_t askProperty(xcb_connection_t* c, xcb_window_t w, xcb_atom_t prop,
                                      xcb_atom_t type, uint32_t longs = 1024) {
    // The length counts units of four bytes, so the default of 1024 reads up to 4096 bytes and
    // cuts off the rest. The first 0 keeps the property from being deleted by the read.
    return xcb_get_property(c, 0, w, prop, type, 0, longs);
}

Reply<xcb_get_property_reply_t> answer(xcb_connection_t* c, xcb_get_property_cookie_t cookie) {
    // With no place given for an error, xcb discards it and the result is null. That is what a
    // window destroyed in the meantime leads to.
    return Reply<xcb_get_property_reply_t>(xcb_get_property_reply(c, cookie, nullptr));
}

std::string stringValue(const Reply<xcb_get_property_reply_t>& r) {
    // A type of XCB_NONE means that the window lacks the property. Otherwise the text is taken by
    // length, so inner null bytes survive, and the parsing of WM_CLASS depends on them.
    if (!r || r->type == XCB_NONE)
        return {};
    const int len = xcb_get_property_value_length(r.get());
    return std::string(static_cast<const char*>(xcb_get_property_value(r.get())),
                       static_cast<std::size_t>(len > 0 ? len : 0));
}

std::vector<xcb_window_t> childrenOf(const Reply<xcb_query_tree_reply_t>& r) {
    if (!r)
        return {};
    const xcb_window_t* kids = xcb_query_tree_children(r.get());
    return std::vector<xcb_window_t>(kids, kids + xcb_query_tree_children_length(r.get()));
}

std::vector<xcb_window_t> children(xcb_connection_t* c, xcb_window_t w) {
    return childrenOf(
        Reply<xcb_query_tree_reply_t>(xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr)));
}

// For each frame the descendant that holds WM_STATE (the client inside it), breadth first
// and at most four levels down; the frame itself when there is none. Each level is asked for
// all frames at once, so the round trips do not grow with the number of windows.
std::vector<xcb_window_t> clientsOf(xcb_connection_t* c, const std::vector<xcb_window_t>& frames,
                                    const Atoms& a) {
    // Starting from a copy of the frames gives the fallback for free: an entry is replaced only
    // when a descendant with WM_STATE turns up.
    std::vector<xcb_window_t> clients(frames);
    std::vector<bool> found(frames.size(), false);
    // Candidates of this level, each with the frame it belongs to.
    std::vector<std::pair<std::size_t, xcb_window_t>> level;
    // The first level is the frames themselves, because without a reparenting window manager the
    // client is a direct child of the root.
    for (std::size_t i = 0; i < frames.size(); ++i)
        level.emplace_back(i, frames[i]);
    for (int depth = 0; depth <= 4 && !level.empty(); ++depth) {
        std::vector<xcb_get_property_cookie_t> states;
        for (const auto& [frame, w] : level)
            states.push_back(askProperty(c, w, a.wmState, a.wmState, 2));
        std::vector<std::pair<std::size_t, xcb_window_t>> open;
        for (std::size_t k = 0; k < level.size(); ++k) {
            const auto [frame, w] = level[k];
            // The reply is fetched before the check for a found frame, since each cookie's reply
            // has to be collected or xcb would go on holding it.
            auto r = answer(c, states[k]);
            if (found[frame])
                continue;
            if (r && r->type == a.wmState) {
                found[frame] = true;
                clients[frame] = w;
            } else {
                // Still without WM_STATE, so the children of this window are candidates for the
                // next level.
                open.emplace_back(frame, w);
            }
        }
        // The last level is only tested for WM_STATE. Asking for its children would cost requests
        // whose answers nobody reads.
        if (depth == 4)
            break;
        std::vector<xcb_query_tree_cookie_t> trees;
        for (const auto& [frame, w] : open)
            trees.push_back(xcb_query_tree(c, w));
        std::vector<std::pair<std::size_t, xcb_window_t>> next;
        for (std::size_t k = 0; k < open.size(); ++k) {
            Reply<xcb_query_tree_reply_t> r(xcb_query_tree_reply(c, trees[k], nullptr));
            // A frame may be settled after one of its windows was put in open: the first child
            // lacks WM_STATE, the second has it. The first child's subtree is then dropped, though
            // its reply was still collected.
            if (found[open[k].first])
                continue;
            for (xcb_window_t child : childrenOf(r))
                next.emplace_back(open[k].first, child);
        }
        level = std::move(next);
    }
    return clients;
}

bool isMinimised(const Reply<xcb_get_property_reply_t>& netState,
                 const Reply<xcb_get_property_reply_t>& wmState, const Atoms& a) {
    if (netState && netState->format == 32) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(netState.get()));
        // xcb delivers 32-bit items packed at four bytes each, so a value of 12 bytes holds three
        // atoms.
        const int n = xcb_get_property_value_length(netState.get()) / 4;
        for (int i = 0; i < n; ++i)
            if (atoms[i] == a.hidden)
                return true;
    }
    // This is reached whenever the hidden atom was not found, also when _NET_WM_STATE exists
    // without it. At least four bytes are required before the state is read.
    if (wmState && wmState->type == a.wmState &&
        xcb_get_property_value_length(wmState.get()) >= 4) {
        const auto* state = static_cast<const uint32_t*>(xcb_get_property_value(wmState.get()));
        return state[0] == 3; // IconicState
    }
    return false;
}

} // namespace

bool X11WindowSystem::available() const {
    return connection() != nullptr;
}

std::vector<platform::TopLevelWindow> X11WindowSystem::topLevelWindows() {
    std::vector<platform::TopLevelWindow> out;
    xcb_connection_t* c = connection();
    if (c == nullptr)
        return out;
    const Atoms a(c);
    const std::vector<xcb_window_t> clients = clientsOf(c, children(c, rootWindow()), a);
    // Every property of every window is asked before the first answer is read.
    struct Asked {
        xcb_get_property_cookie_t wmClass, netName, name, transientFor, netState, wmState;
    };
    std::vector<Asked> asked;
    asked.reserve(clients.size());
    for (xcb_window_t w : clients)
        asked.push_back({askProperty(c, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING),
                         askProperty(c, w, a.netWmName, a.utf8),
                         askProperty(c, w, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY),
                         askProperty(c, w, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 1),
                         askProperty(c, w, a.netWmState, XCB_ATOM_ATOM),
                         askProperty(c, w, a.wmState, a.wmState, 2)});
    for (std::size_t i = 0; i < clients.size(); ++i) {
        const Asked& q = asked[i];
        platform::TopLevelWindow info;
        info.id = clients[i];
        const std::string wmClass = stringValue(answer(c, q.wmClass));
        // WM_CLASS holds "instance\0class\0".
        if (auto nul = wmClass.find('\0'); nul != std::string::npos) {
            std::string cls = wmClass.substr(nul + 1);
            info.className = cls.substr(0, cls.find('\0'));
        }
        info.title = stringValue(answer(c, q.netName));
        const std::string name = stringValue(answer(c, q.name));
        if (info.title.empty())
            info.title = name;
        if (auto r = answer(c, q.transientFor);
            r && r->format == 32 && xcb_get_property_value_length(r.get()) >= 4)
            info.owner = *static_cast<const xcb_window_t*>(xcb_get_property_value(r.get()));
        auto netState = answer(c, q.netState);
        auto wmState = answer(c, q.wmState);
        info.minimised = isMinimised(netState, wmState, a);
        out.push_back(std::move(info));
    }
    return out;
}

platform::WindowId X11WindowSystem::activeWindow() {
    xcb_connection_t* c = connection();
    if (c == nullptr)
        return 0;
    auto r =
        answer(c, askProperty(c, rootWindow(), atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 1));
    // No reply, no property and a value too short for one id all come out as 0, the same result as
    // without a connection.
    if (!r || r->format != 32 || xcb_get_property_value_length(r.get()) < 4)
        return 0;
    return *static_cast<const xcb_window_t*>(xcb_get_property_value(r.get()));
}

} // namespace varnimo::x11
