#include "desktop/x11/x11_hot_keys.h"

#include "desktop/x11/x11_connection.h"

#include <QCoreApplication>
#include <cstdlib>
#include <memory>
#include <xcb/xcb_keysyms.h>

namespace varnimo::x11 {

namespace {
constexpr std::uint16_t kRelevantModifiers =
    XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4;

// The modifier bit that carries NumLock on this server (usually Mod2).
std::uint16_t numLockMask(xcb_connection_t* c) {
    std::uint16_t mask = XCB_MOD_MASK_2;
    xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(c);
    if (symbols == nullptr)
        return mask;
    xcb_keycode_t* numCodes = xcb_key_symbols_get_keycode(symbols, 0xff7f /* Num_Lock */);
    auto* reply = xcb_get_modifier_mapping_reply(c, xcb_get_modifier_mapping(c), nullptr);
    if (reply != nullptr && numCodes != nullptr) {
        const xcb_keycode_t* map = xcb_get_modifier_mapping_keycodes(reply);
        const int perMod = reply->keycodes_per_modifier;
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

std::uint16_t modifierMask(unsigned modifiers) {
    std::uint16_t mask = 0;
    if (modifiers & platform::keys::kModAlt)
        mask |= XCB_MOD_MASK_1;
    if (modifiers & platform::keys::kModControl)
        mask |= XCB_MOD_MASK_CONTROL;
    if (modifiers & platform::keys::kModShift)
        mask |= XCB_MOD_MASK_SHIFT;
    if (modifiers & platform::keys::kModWin)
        mask |= XCB_MOD_MASK_4;
    return mask;
}

std::uint32_t keySymOf(unsigned virtualKey) {
    if (virtualKey >= 'A' && virtualKey <= 'Z')
        return virtualKey + ('a' - 'A');
    if (virtualKey >= '0' && virtualKey <= '9')
        return virtualKey;
    if (virtualKey >= 0x70 && virtualKey <= 0x87) // F1..F24
        return 0xffbe + (virtualKey - 0x70);
    switch (virtualKey) {
    case platform::keys::kVkTab:
        return 0xff09;
    case platform::keys::kVkReturn:
        return 0xff0d;
    case platform::keys::kVkEscape:
        return 0xff1b;
    default:
        return 0;
    }
}

X11HotKeys::X11HotKeys() {
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::instance()->installNativeEventFilter(this);
}

X11HotKeys::~X11HotKeys() {
    for (const auto& [id, grab] : m_grabs)
        ungrab(grab);
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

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
    xcb_flush(c);
}

bool X11HotKeys::registerHotKey(int id, unsigned modifiers, unsigned virtualKey) {
    unregisterHotKey(id);
    xcb_connection_t* c = connection();
    const std::uint32_t keysym = keySymOf(virtualKey);
    if (c == nullptr || keysym == 0)
        return false;

    Grab grab;
    grab.modifiers = modifierMask(modifiers);
    xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(c);
    if (symbols == nullptr)
        return false;
    if (xcb_keycode_t* codes = xcb_key_symbols_get_keycode(symbols, keysym)) {
        for (xcb_keycode_t* k = codes; *k != XCB_NO_SYMBOL; ++k)
            grab.keycodes.push_back(*k);
        std::free(codes);
    }
    xcb_key_symbols_free(symbols);
    if (grab.keycodes.empty())
        return false;

    bool refused = false;
    for (std::uint8_t code : grab.keycodes) {
        for (std::uint16_t lock : lockVariants()) {
            auto cookie = xcb_grab_key_checked(c, 1, rootWindow(),
                                               static_cast<std::uint16_t>(grab.modifiers | lock),
                                               code, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
            if (xcb_generic_error_t* error = xcb_request_check(c, cookie)) {
                refused = true; // BadAccess: another program holds these keys
                std::free(error);
            }
        }
    }
    if (refused) {
        ungrab(grab);
        return false;
    }
    m_grabs[id] = std::move(grab);
    return true;
}

bool X11HotKeys::unregisterHotKey(int id) {
    auto it = m_grabs.find(id);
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
    if ((event->response_type & 0x7f) != XCB_KEY_PRESS)
        return false;
    auto* press = reinterpret_cast<xcb_key_press_event_t*>(event);
    if (press->event != rootWindow())
        return false;
    const std::uint16_t state = press->state & kRelevantModifiers;
    for (const auto& [id, grab] : m_grabs) {
        if (grab.modifiers != state)
            continue;
        for (std::uint8_t code : grab.keycodes) {
            if (code == press->detail) {
                if (m_handler)
                    m_handler(id);
                return true;
            }
        }
    }
    return false;
}

} // namespace varnimo::x11
