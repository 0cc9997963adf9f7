/*
 * Turns the X server's windows into the platform's window records. Both listings first collect
 * window ids, either by walking the tree from the root's children down to the clients or by
 * reading the window manager's stacking list, and then have describe() read each window's
 * properties. Requests are sent in batches and their answers collected afterwards in the same
 * order, so cookies and windows are paired by index. Atoms are looked up anew for each listing and
 * nothing is kept between calls. A window may vanish between request and answer; its replies are
 * then null and its fields keep their defaults or come out empty.
 */
#include "desktop/x11/x11_window_system.h"

#include "desktop/x11/x11_connection.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace varnimo::x11 {

namespace {

// xcb hands out replies allocated with malloc, so they must go back through free, not delete.
struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
// Owns one xcb reply. Pointers from the xcb value accessors point into it, so data must be copied
// out before it goes away.
template <typename T> using Reply = std::unique_ptr<T, FreeDeleter>;

struct Atoms {
    xcb_atom_t wmState = XCB_NONE;
    xcb_atom_t netWmName = XCB_NONE;
    xcb_atom_t utf8 = XCB_NONE;
    xcb_atom_t netWmState = XCB_NONE;
    xcb_atom_t hidden = XCB_NONE;
    xcb_atom_t clientListStacking = XCB_NONE;
    xcb_atom_t pid = XCB_NONE;
    xcb_atom_t frameExtents = XCB_NONE;
    xcb_atom_t windowType = XCB_NONE;
    xcb_atom_t typeDesktop = XCB_NONE;
    xcb_atom_t typeDock = XCB_NONE;

    // All names asked at once: one round trip instead of one each.
    explicit Atoms(xcb_connection_t* c) {
        const char* names[] = {"WM_STATE",
                               "_NET_WM_NAME",
                               "UTF8_STRING",
                               "_NET_WM_STATE",
                               "_NET_WM_STATE_HIDDEN",
                               "_NET_CLIENT_LIST_STACKING",
                               "_NET_WM_PID",
                               "_NET_FRAME_EXTENTS",
                               "_NET_WM_WINDOW_TYPE",
                               "_NET_WM_WINDOW_TYPE_DESKTOP",
                               "_NET_WM_WINDOW_TYPE_DOCK"};
        // Paired with names by index: a new atom needs its entry at the same position in both
        // arrays.
        xcb_atom_t* slots[] = {&wmState,    &netWmName,          &utf8,    &netWmState,
                               &hidden,     &clientListStacking, &pid,     &frameExtents,
                               &windowType, &typeDesktop,        &typeDock};
        xcb_intern_atom_cookie_t cookies[std::size(names)];
        // The 0 asks the server to create a missing atom, so a name no program has used yet still
        // gets a valid value.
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

// Only sends the request; the cookie has to be passed to answer() once. The limit counts 32-bit
// units, so the default of 1024 reads at most 4096 bytes and cuts off a longer value.
xcb_get_property_cookie_t askProperty(xcb_connection_t* c, xcb_window_t w, xcb_atom_t prop,
                                      xcb_atom_t type, uint32_t longs = 1024) {
    return xcb_get_property(c, 0, w, prop, type, 0, longs);
}

// Waits for the reply if it has not arrived. Errors are dropped because of the nullptr, so a
// destroyed window simply gives null.
Reply<xcb_get_property_reply_t> answer(xcb_connection_t* c, xcb_get_property_cookie_t cookie) {
    return Reply<xcb_get_property_reply_t>(xcb_get_property_reply(c, cookie, nullptr));
}

// Returns the raw bytes without converting their encoding, and keeps embedded NULs, which
// describe() needs to split WM_CLASS. A null reply or a missing property gives an empty string.
std::string stringValue(const Reply<xcb_get_property_reply_t>& r) {
    if (!r || r->type == XCB_NONE)
        return {};
    const int len = xcb_get_property_value_length(r.get());
    return std::string(static_cast<const char*>(xcb_get_property_value(r.get())),
                       static_cast<std::size_t>(len > 0 ? len : 0));
}

// Copies the ids, since the array lives inside the reply. The server lists children bottom-most
// first, and that order is kept.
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
    // Starting from the frames themselves gives the fallback for free: an entry is overwritten
    // only when a client is found, and the result keeps the length and order of the input.
    std::vector<xcb_window_t> clients(frames);
    std::vector<bool> found(frames.size(), false);
    // Candidates of this level, each with the frame it belongs to.
    std::vector<std::pair<std::size_t, xcb_window_t>> level;
    for (std::size_t i = 0; i < frames.size(); ++i)
        level.emplace_back(i, frames[i]);
    // Depth 0 tests the frames themselves, depth 4 the windows four levels below them.
    for (int depth = 0; depth <= 4 && !level.empty(); ++depth) {
        std::vector<xcb_get_property_cookie_t> states;
        for (const auto& [frame, w] : level)
            states.push_back(askProperty(c, w, a.wmState, a.wmState, 2));
        std::vector<std::pair<std::size_t, xcb_window_t>> open;
        for (std::size_t k = 0; k < level.size(); ++k) {
            const auto [frame, w] = level[k];
            // Taken before the check below even when the frame is already settled: an answer
            // nobody collects would stay queued in the connection.
            auto r = answer(c, states[k]);
            // The first match in level order wins, so later candidates of the same frame cannot
            // replace it.
            if (found[frame])
                continue;
            if (r && r->type == a.wmState) {
                found[frame] = true;
                clients[frame] = w;
            } else {
                open.emplace_back(frame, w);
            }
        }
        // The last level has been tested; asking for its children would cost a round trip for
        // windows that are never looked at.
        if (depth == 4)
            break;
        std::vector<xcb_query_tree_cookie_t> trees;
        for (const auto& [frame, w] : open)
            trees.push_back(xcb_query_tree(c, w));
        std::vector<std::pair<std::size_t, xcb_window_t>> next;
        for (std::size_t k = 0; k < open.size(); ++k) {
            Reply<xcb_query_tree_reply_t> r(xcb_query_tree_reply(c, trees[k], nullptr));
            // A frame can be settled after one of its windows went into open: with candidates A
            // and B, A lacks WM_STATE and is queued, then B has it. A's children are dropped here.
            if (found[open[k].first])
                continue;
            for (xcb_window_t child : childrenOf(r))
                next.emplace_back(open[k].first, child);
        }
        level = std::move(next);
    }
    return clients;
}

// Either sign is enough: the hidden atom in _NET_WM_STATE, or the iconic state in WM_STATE. A
// _NET_WM_STATE without the hidden atom does not settle it, and WM_STATE is still consulted.
bool isMinimised(const Reply<xcb_get_property_reply_t>& netState,
                 const Reply<xcb_get_property_reply_t>& wmState, const Atoms& a) {
    if (netState && netState->format == 32) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(netState.get()));
        // The length is in bytes and an atom takes four, so 12 bytes hold three atoms.
        const int n = xcb_get_property_value_length(netState.get()) / 4;
        for (int i = 0; i < n; ++i)
            if (atoms[i] == a.hidden)
                return true;
    }
    if (wmState && wmState->type == a.wmState &&
        xcb_get_property_value_length(wmState.get()) >= 4) {
        const auto* state = static_cast<const uint32_t*>(xcb_get_property_value(wmState.get()));
        return state[0] == 3; // IconicState
    }
    return false;
}

// backgroundOrPanel is worked out only when describe() runs with placed; otherwise it stays false.
struct Described {
    platform::TopLevelWindow window;
    bool backgroundOrPanel = false;
};

// Reads the 32-bit value at index, or 0 when the property is missing, has another format or is too
// short: index 3 needs at least 16 bytes. Missing frame extents thus count as no border.
std::uint32_t cardinal(const Reply<xcb_get_property_reply_t>& r, int index = 0) {
    if (!r || r->format != 32 || xcb_get_property_value_length(r.get()) < 4 * (index + 1))
        return 0;
    return static_cast<const std::uint32_t*>(xcb_get_property_value(r.get()))[index];
}

// An atom that could not be looked up is XCB_NONE and must not match, hence the check on wanted.
bool holdsAtom(const Reply<xcb_get_property_reply_t>& r, xcb_atom_t wanted) {
    if (!r || r->format != 32 || wanted == XCB_NONE)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(r.get()));
    const int n = xcb_get_property_value_length(r.get()) / 4;
    return std::find(atoms, atoms + n, wanted) != atoms + n;
}

// Every property of every window is asked before the first answer is read. With `placed`, also
// the process, the window type and the frame on the screen.
std::vector<Described> describe(xcb_connection_t* c, const std::vector<xcb_window_t>& clients,
                                const Atoms& a, bool placed) {
    // The second group of cookies is filled only with placed. Otherwise they are zero and belong
    // to no request, so they must not be waited for.
    struct Asked {
        xcb_get_property_cookie_t wmClass, netName, name, transientFor, netState, wmState;
        xcb_get_property_cookie_t pid{}, extents{}, type{};
        xcb_get_geometry_cookie_t geometry{};
        xcb_translate_coordinates_cookie_t origin{};
    };
    std::vector<Asked> asked;
    asked.reserve(clients.size());
    for (xcb_window_t w : clients) {
        // The initialisers are positional and must follow the order in which Asked declares its
        // cookies.
        Asked q{askProperty(c, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING),
                askProperty(c, w, a.netWmName, a.utf8),
                askProperty(c, w, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY),
                askProperty(c, w, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 1),
                askProperty(c, w, a.netWmState, XCB_ATOM_ATOM),
                askProperty(c, w, a.wmState, a.wmState, 2)};
        if (placed) {
            q.pid = askProperty(c, w, a.pid, XCB_ATOM_CARDINAL, 1);
            q.extents = askProperty(c, w, a.frameExtents, XCB_ATOM_CARDINAL, 4);
            q.type = askProperty(c, w, a.windowType, XCB_ATOM_ATOM, 32);
            q.geometry = xcb_get_geometry(c, w);
            // A window's geometry gives its position relative to its parent, which may be a frame.
            // Translating its own point (0, 0) to the root gives the position on the screen
            // instead.
            q.origin = xcb_translate_coordinates(c, w, rootWindow(), 0, 0);
        }
        asked.push_back(q);
    }
    std::vector<Described> out;
    for (std::size_t i = 0; i < clients.size(); ++i) {
        const Asked& q = asked[i];
        Described d;
        platform::TopLevelWindow& info = d.window;
        info.id = clients[i];
        const std::string wmClass = stringValue(answer(c, q.wmClass));
        // WM_CLASS holds "instance\0class\0".
        if (auto nul = wmClass.find('\0'); nul != std::string::npos) {
            // For "term\0Term\0" the first NUL is at 4, the rest from 5 on is "Term\0", and
            // cutting at its NUL leaves "Term".
            std::string cls = wmClass.substr(nul + 1);
            info.className = cls.substr(0, cls.find('\0'));
        }
        info.title = stringValue(answer(c, q.netName));
        // Collected even when the UTF-8 title is there, because the request has been sent; it is
        // used only if that title is empty.
        const std::string name = stringValue(answer(c, q.name));
        if (info.title.empty())
            info.title = name;
        if (auto r = answer(c, q.transientFor);
            r && r->format == 32 && xcb_get_property_value_length(r.get()) >= 4)
            info.owner = *static_cast<const xcb_window_t*>(xcb_get_property_value(r.get()));
        auto netState = answer(c, q.netState);
        auto wmState = answer(c, q.wmState);
        info.minimised = isMinimised(netState, wmState, a);
        if (placed) {
            info.processId = cardinal(answer(c, q.pid));
            const auto extents = answer(c, q.extents);
            const auto type = answer(c, q.type);
            d.backgroundOrPanel = holdsAtom(type, a.typeDesktop) || holdsAtom(type, a.typeDock);
            Reply<xcb_get_geometry_reply_t> geometry(
                xcb_get_geometry_reply(c, q.geometry, nullptr));
            Reply<xcb_translate_coordinates_reply_t> origin(
                xcb_translate_coordinates_reply(c, q.origin, nullptr));
            // Both answers are needed for a position and a size; if either is missing, the frame
            // keeps its default.
            if (geometry && origin) {
                // _NET_FRAME_EXTENTS holds its widths in the order left, right, top, bottom.
                const auto left = static_cast<int>(cardinal(extents, 0));
                const auto right = static_cast<int>(cardinal(extents, 1));
                const auto top = static_cast<int>(cardinal(extents, 2));
                const auto bottom = static_cast<int>(cardinal(extents, 3));
                // Grows the client area by the borders. A client of 800 by 600 at (105, 130) with
                // extents 5, 5, 30, 5 gives a frame at (100, 100) of 810 by 635.
                info.frame = {origin->dst_x - left, origin->dst_y - top,
                              geometry->width + left + right, geometry->height + top + bottom};
            }
        }
        out.push_back(std::move(d));
    }
    return out;
}

} // namespace

bool X11WindowSystem::available() const {
    return connection() != nullptr;
}

// Keeps the server's order, bottom-most window first, and leaves process id, frame and window type
// unread. Root children without a client inside are listed as themselves.
std::vector<platform::TopLevelWindow> X11WindowSystem::topLevelWindows() {
    xcb_connection_t* c = connection();
    if (c == nullptr)
        return {};
    const Atoms a(c);
    std::vector<platform::TopLevelWindow> out;
    for (Described& d : describe(c, clientsOf(c, children(c, rootWindow()), a), a, false))
        out.push_back(std::move(d.window));
    return out;
}

// Lists the top-most window first, the reverse of topLevelWindows(), and leaves out desktop and
// dock windows.
std::vector<platform::TopLevelWindow> X11WindowSystem::managedWindows() {
    xcb_connection_t* c = connection();
    if (c == nullptr)
        return {};
    const Atoms a(c);
    std::vector<xcb_window_t> clients;
    if (auto r =
            answer(c, askProperty(c, rootWindow(), a.clientListStacking, XCB_ATOM_WINDOW, 16384));
        r && r->format == 32) {
        // A list that exists but is empty also comes this way and yields no windows; only a
        // missing or unreadable property leads to the tree walk.
        const auto* ids = static_cast<const xcb_window_t*>(xcb_get_property_value(r.get()));
        clients.assign(ids, ids + xcb_get_property_value_length(r.get()) / 4);
    } else {
        // No window manager keeps the list: the mapped clients of the window tree.
        clients = clientsOf(c, children(c, rootWindow()), a);
    }
    std::vector<platform::TopLevelWindow> out;
    const auto self = static_cast<std::uint32_t>(getpid());
    std::vector<Described> described = describe(c, clients, a, true);
    // Both sources run from bottom to top, so walking backwards puts the top-most window first.
    for (auto it = described.rbegin(); it != described.rend(); ++it) {
        if (it->backgroundOrPanel)
            continue;
        // A window that does not state its process has id 0, which never equals getpid(), so it is
        // not taken for one of ours.
        it->window.ownWindow = it->window.processId == self;
        out.push_back(std::move(it->window));
    }
    return out;
}

// Returns 0 when there is no connection or the root window carries no usable _NET_ACTIVE_WINDOW.
// The value is the client's id as the window manager published it, not that of its frame.
platform::WindowId X11WindowSystem::activeWindow() {
    xcb_connection_t* c = connection();
    if (c == nullptr)
        return 0;
    auto r =
        answer(c, askProperty(c, rootWindow(), atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 1));
    if (!r || r->format != 32 || xcb_get_property_value_length(r.get()) < 4)
        return 0;
    return *static_cast<const xcb_window_t*>(xcb_get_property_value(r.get()));
}

} // namespace varnimo::x11
