/*
 * Checks what the launcher needs for a menu hot key on Wayland: telling the kind of session,
 * naming a key for the desktop, building the command the desktop can run, and wording the note for
 * the user. Each test is a table whose rows are passed as plain arguments, so the tests set no
 * environment variable and ask no portal. The pieces meet in the note, which reports the portal's
 * answer and quotes a menu command to bind by hand.
 */
#include "core/launcher/wayland_session.h"
#include "core/platform/desktop_shortcuts.h"
#include "core/platform/key_chord.h"

#include <gtest/gtest.h>

#include <string>

namespace {
namespace wayland_session_test {

using namespace varnimo;
using launcher::SessionKind;
using platform::ShortcutBinding;

// A display name that is not empty settles it as Wayland. Otherwise the session type is compared
// as a whole, ignoring case, so "waylandx" and " wayland" are X11, and so are two empty values.
TEST(WaylandSession, TheSessionKindComesFromEitherVariable) {
    struct Row {
        const char* waylandDisplay;
        const char* sessionType;
        SessionKind expected;
    };
    const Row rows[] = {
        {"", "", SessionKind::X11},
        {"", "x11", SessionKind::X11},
        {"", "tty", SessionKind::X11},
        {"wayland-0", "", SessionKind::Wayland},
        {"wayland-0", "x11", SessionKind::Wayland}, // a compositor nested in an X session
        {"/run/user/1000/wayland-1", "", SessionKind::Wayland},
        {"", "wayland", SessionKind::Wayland},
        {"", "Wayland", SessionKind::Wayland},
        {"", "WAYLAND", SessionKind::Wayland},
        {"", "waylandx", SessionKind::X11},
        {"", " wayland", SessionKind::X11},
    };
    for (const Row& r : rows) {
        // Adds both inputs to a failure message, since the compared values alone would not tell
        // which row failed.
        SCOPED_TRACE(std::string("WAYLAND_DISPLAY=") + r.waylandDisplay +
                     " XDG_SESSION_TYPE=" + r.sessionType);
        EXPECT_EQ(launcher::sessionKind(r.waylandDisplay, r.sessionType), r.expected);
    }
}

// Modifiers are written in the order CTRL, ALT, SHIFT, LOGO, letters in lower case, and Super is
// called LOGO.
TEST(WaylandSession, HotKeysAreNamedAsTheDesktopsShortcutSettingsNameTriggers) {
    using platform::Key;
    using Mod = platform::Modifiers;
    struct Row {
        Mod modifiers;
        Key key;
        const char* expected;
    };
    // A key without a name empties the whole result: Control with such a key gives "" and not
    // "CTRL+".
    const Row rows[] = {
        // The menu's three choices.
        {Mod::Control, Key::Tab, "CTRL+Tab"},
        {Mod::Shift, Key::F9, "SHIFT+F9"},
        {Mod::None, Key::F9, "F9"},
        // The recent sections' key.
        {Mod::Alt, Key::Q, "ALT+q"},
        {Mod::Control | Mod::Alt | Mod::Shift | Mod::Super, Key::M, "CTRL+ALT+SHIFT+LOGO+m"},
        {Mod::Super, Key::F12, "LOGO+F12"},
        {Mod::Control, Key::F1, "CTRL+F1"},
        {Mod::None, Key::Space, "space"},
        {Mod::Control, Key::Digit7, "CTRL+7"},
        {Mod::Shift, Key::KeypadMinus, "SHIFT+KP_Subtract"},
        // No name: nothing to offer the desktop.
        {Mod::Control, static_cast<Key>(0xFF), ""},
        {Mod::None, Key::None, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.expected);
        // The chord takes the key first and the modifiers second, the reverse of the order in Row.
        EXPECT_EQ(platform::shortcutTrigger({r.key, r.modifiers}), r.expected);
    }
}

TEST(WaylandSession, TheMenuCommandNamesTheProgramAsTheDesktopWillRunIt) {
    struct Row {
        const char* executable;
        // Passed in by the test, so the result does not hang on the PATH of the machine; true
        // reduces the executable to its file name.
        bool foundByName;
        const char* expected;
    };
    // Quoting follows the shell. Single quotes keep a space or a $ literal; a quote inside the
    // path closes the string, adds an escaped quote and opens it again, so it's becomes it'\''s.
    const Row rows[] = {
        {"/usr/bin/varnimo", true, "varnimo --menu"},
        // A portable install is not on the PATH: its full path.
        {"/opt/varnimo-1.4/varnimo", false, "/opt/varnimo-1.4/varnimo --menu"},
        {"/home/me/My Programs/varnimo", false, "'/home/me/My Programs/varnimo' --menu"},
        {"/home/me/it's/varnimo", false, "'/home/me/it'\\''s/varnimo' --menu"},
        {"/tmp/$HOME/varnimo", false, "'/tmp/$HOME/varnimo' --menu"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.executable);
        EXPECT_EQ(launcher::menuCommand(r.executable, r.foundByName), r.expected);
    }
}

TEST(WaylandSession, TheNoteNamesTheCommandAndWhatThePortalAnswered) {
    using State = ShortcutBinding::State;
    struct Row {
        ShortcutBinding binding;
        const char* answer;
    };
    // The binding's number matters for Refused: response 1 is worded as a cancelled dialog, while
    // 2 is quoted as a number.
    const Row rows[] = {
        {{State::NotAsked, 0, "", ""}, "The hot key is off, so the desktop was not asked for one."},
        {{State::Asking, 0, "", ""}, "Asking the desktop's shortcut portal..."},
        {{State::NoPortal, 0, "", ""}, "The desktop has no shortcut portal."},
        {{State::NoGlobalShortcuts, 0, "", ""}, "The desktop's portal has no global shortcuts."},
        {{State::Refused, 1, "", ""}, "The shortcut portal's dialog was cancelled."},
        {{State::Refused, 2, "", ""}, "The shortcut portal refused (response 2)."},
        {{State::Failed, 0, "", "org.freedesktop.DBus.Error.NoReply"},
         "The shortcut portal failed: org.freedesktop.DBus.Error.NoReply"},
        {{State::Unlisted, 0, "", ""}, "The shortcut portal did not list the menu's shortcut."},
        // The trigger the portal reports, which need not be the one asked for.
        {{State::Bound, 0, "Ctrl+Alt+M", ""}, "The shortcut portal bound the menu to Ctrl+Alt+M."},
        {{State::Bound, 0, "", ""}, "The shortcut portal bound the menu, with no key yet."},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.answer);
        // The advice to bind the command by hand follows every answer, even that of a shortcut
        // already bound.
        EXPECT_EQ(launcher::waylandHotKeyNote("varnimo --menu", r.binding),
                  std::string("Wayland: ") + r.answer +
                      " For a hot key in every window, bind \"varnimo --menu\" in the desktop's "
                      "keyboard shortcuts.");
    }
}

} // namespace wayland_session_test
} // namespace
