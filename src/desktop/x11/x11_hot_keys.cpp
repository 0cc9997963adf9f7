/*
 * Turns key chords into passive key grabs on the root window and calls the handler with a
 * shortcut's name when one is pressed. Registering translates the chord to a keysym, the keysym to
 * keycodes, and grabs each keycode once per lock-key state. The grabs are kept by name in m_grabs,
 * which the event filter searches on each key press and from which the same grabs are later
 * released. The application object must exist before construction, or the filter is not installed.
 */
#include "desktop/x11/x11_hot_keys.h"

#include "desktop/x11/x11_connection.h"

#include <QCoreApplication>
#include <cstdlib>
#include <memory>
#include <xcb/xcb_keysyms.h>

namespace varnimo::x11 {

namespace {
// The same four bits modifierMask() can set. Lock keys and mouse buttons also show in an event's
// state and must be masked off before comparing.
constexpr std::uint16_t kRelevantModifiers =
    XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4;

// The modifier bit that carries NumLock on this server (usually Mod2).
std::uint16_t numLockMask(xcb_connection_t* c) {
    // Mod2 stands when the keyboard map cannot be read or no modifier row holds the key.
    std::uint16_t mask = XCB_MOD_MASK_2;
    xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(c);
    if (symbols == nullptr)
        return mask;
    xcb_keycode_t* numCodes = xcb_key_symbols_get_keycode(symbols, 0xff7f /* Num_Lock */);
    auto* reply = xcb_get_modifier_mapping_reply(c, xcb_get_modifier_mapping(c), nullptr);
    if (reply != nullptr && numCodes != nullptr) {
        const xcb_keycode_t* map = xcb_get_modifier_mapping_keycodes(reply);
        const int perMod = reply->keycodes_per_modifier;
        // The map is eight rows of perMod keycodes, in the order of the modifier bits. With perMod
        // 4, a match at index 17 is row 4, so the mask is 1 << 4 = 0x10, which is Mod2.
        for (int mod = 0; mod < 8; ++mod)
            for (int k = 0; k < perMod; ++k)
                for (xcb_keycode_t* n = numCodes; *n != XCB_NO_SYMBOL; ++n)
                    if (map[mod * perMod + k] == *n && *n != 0)
                        mask = static_cast<std::uint16_t>(1u << mod);
    }
    std::free(reply);
    std::free(numCodes);
    xcb_key_symbols_free(symbols);
    return mask;
}
} // namespace

// Control with Alt gives 0x04 | 0x08 = 0x0c. The filter compares this value for equality, so an
// extra Shift or Super held down does not match.
std::uint16_t modifierMask(platform::Modifiers modifiers) {
    using platform::Modifiers;
    std::uint16_t mask = 0;
    if (platform::holds(modifiers, Modifiers::Alt))
        mask |= XCB_MOD_MASK_1;
    if (platform::holds(modifiers, Modifiers::Control))
        mask |= XCB_MOD_MASK_CONTROL;
    if (platform::holds(modifiers, Modifiers::Shift))
        mask |= XCB_MOD_MASK_SHIFT;
    if (platform::holds(modifiers, Modifiers::Super))
        mask |= XCB_MOD_MASK_4;
    return mask;
}

std::uint32_t keySymOf(platform::Key key) {
    using platform::Key;
    // Counts on each range being contiguous in platform::Key, as its keysyms are: F5 is four past
    // F1, so 0xffbe + 4 = 0xffc2. Letters give the lower-case keysym; Shift travels in the
    // modifier mask instead.
    const auto from = [key](Key first, std::uint32_t firstSym) {
        return firstSym +
               static_cast<std::uint32_t>(static_cast<int>(key) - static_cast<int>(first));
    };
    if (key >= Key::A && key <= Key::Z)
        return from(Key::A, 'a');
    if (key >= Key::Digit0 && key <= Key::Digit9)
        return from(Key::Digit0, '0');
    if (key >= Key::F1 && key <= Key::F12)
        return from(Key::F1, 0xffbe);
    switch (key) {
    case Key::Tab:
        return 0xff09;
    case Key::Return:
        return 0xff0d;
    case Key::Escape:
        return 0xff1b;
    case Key::Space:
        return 0x20;
    case Key::Home:
        return 0xff50;
    case Key::Left:
        return 0xff51;
    case Key::Up:
        return 0xff52;
    case Key::Right:
        return 0xff53;
    case Key::Down:
        return 0xff54;
    case Key::End:
        return 0xff57;
    case Key::Insert:
        return 0xff63;
    case Key::Delete:
        return 0xffff;
    case Key::Minus:
        return 0x2d;
    case Key::KeypadMinus:
        return 0xffad;
    // 0 stands for a key without a keysym here; registerShortcut() refuses it.
    default:
        return 0;
    }
}

X11HotKeys::X11HotKeys() {
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::instance()->installNativeEventFilter(this);
}

X11HotKeys::~X11HotKeys() {
    // Once the application object is gone connection() is null, and ungrab() returns without doing
    // anything.
    for (const auto& entry : m_grabs)
        ungrab(entry.second);
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

// A grab matches the modifier state exactly, so a chord grabbed without these variants would go
// dead while NumLock or CapsLock is on. With NumLock on Mod2 they are 0, 0x10, 0x02 and 0x12.
// Needs a live connection, which both callers check first.
std::vector<std::uint16_t> X11HotKeys::lockVariants() const {
    const std::uint16_t num = numLockMask(connection());
    return {0, num, XCB_MOD_MASK_LOCK, static_cast<std::uint16_t>(num | XCB_MOD_MASK_LOCK)};
}

void X11HotKeys::ungrab(const Grab& grab) {
    xcb_connection_t* c = connection();
    if (c == nullptr)
        return;
    for (std::uint8_t code : grab.keycodes)
        for (std::uint16_t lock : lockVariants())
            xcb_ungrab_key(c, code, rootWindow(),
                           static_cast<std::uint16_t>(grab.modifiers | lock));
    // Ungrab requests wait in the client's buffer; unflushed, the server could go on holding the
    // keys.
    xcb_flush(c);
}

platform::GrabResult X11HotKeys::registerShortcut(const std::string& name,
                                                  const platform::KeyChord& chord) {
    // Released first, since overwriting the entry would lose track of the old grabs. A
    // registration that then fails leaves the name with no shortcut.
    unregisterShortcut(name);
    xcb_connection_t* c = connection();
    if (c == nullptr)
        return {false, "no connection to the X server"};
    const std::uint32_t keysym = keySymOf(chord.key);
    if (keysym == 0)
        return {false, "the key has no X keysym"};

    Grab grab;
    grab.modifiers = modifierMask(chord.mods);
    xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(c);
    if (symbols == nullptr)
        return {false, "the X server's keyboard map could not be read"};
    if (xcb_keycode_t* codes = xcb_key_symbols_get_keycode(symbols, keysym)) {
        // Several keys may carry the same keysym, and each of them is to trigger the shortcut.
        for (xcb_keycode_t* k = codes; *k != XCB_NO_SYMBOL; ++k)
            grab.keycodes.push_back(*k);
        std::free(codes);
    }
    xcb_key_symbols_free(symbols);
    if (grab.keycodes.empty())
        return {false, "no key on this keyboard sends " + platform::keySymName(chord.key)};

    bool refused = false;
    for (std::uint8_t code : grab.keycodes) {
        for (std::uint16_t lock : lockVariants()) {
            // The checked form brings a refusal back to this call rather than into the event
            // queue. Two keycodes mean eight grabs, each waited for. The asynchronous modes keep
            // keyboard and pointer from freezing while a grab is active.
            auto cookie = xcb_grab_key_checked(c, 1, rootWindow(),
                                               static_cast<std::uint16_t>(grab.modifiers | lock),
                                               code, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
            if (xcb_generic_error_t* error = xcb_request_check(c, cookie)) {
                refused = true; // BadAccess: another program holds these keys
                std::free(error);
            }
        }
    }
    // All or nothing: one refused variant gives back those already granted, so the shortcut never
    // works only in some lock states.
    if (refused) {
        ungrab(grab);
        return {false, "another program holds " + platform::toText(chord)};
    }
    m_grabs[name] = std::move(grab);
    return {true, {}};
}

bool X11HotKeys::unregisterShortcut(const std::string& name) {
    auto it = m_grabs.find(name);
    if (it == m_grabs.end())
        return false;
    ungrab(it->second);
    m_grabs.erase(it);
    return true;
}

bool X11HotKeys::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t" || message == nullptr)
        return false;
    auto* event = static_cast<xcb_generic_event_t*>(message);
    // The top bit marks events made with SendEvent and is not part of the type.
    if ((event->response_type & 0x7f) != XCB_KEY_PRESS)
        return false;
    auto* press = reinterpret_cast<xcb_key_press_event_t*>(event);
    if (press->event != rootWindow())
        return false;
    // Control, Alt and NumLock together arrive as 0x1c; masked with 0x4d that leaves 0x0c, equal
    // to the stored modifiers.
    const std::uint16_t state = press->state & kRelevantModifiers;
    for (const auto& [name, grab] : m_grabs) {
        if (grab.modifiers != state)
            continue;
        for (std::uint8_t code : grab.keycodes) {
            if (code == press->detail) {
                if (m_handler)
                    m_handler(name);
                // True ends Qt's own handling of the press, even when no handler is set.
                return true;
            }
        }
    }
    return false;
}

} // namespace varnimo::x11
