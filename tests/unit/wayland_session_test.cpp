/*
 * Checks the decisions and wording behind the menu's hot key on Wayland. They run from telling the
 * session kind, through naming the keys and the command as a desktop expects them, to the note
 * that tells the user what became of the request. The functions get their input as arguments, so
 * the tables need neither a desktop nor environment variables. The same command text that
 * menuCommand builds is what waylandHotKeyNote quotes.
 */
#include "core/launcher/wayland_session.h"
#include "core/platform/desktop_shortcuts.h"
#include "core/platform/hot_keys.h"

#include <gtest/gtest.h>

#include <string>

using namespace varnimo;
using launcher::SessionKind;
using platform::ShortcutBinding;
namespace keys = platform::keys;

TEST(WaylandSession, TheSessionKindComesFromEitherVariable) {
    struct Row {
        const char* waylandDisplay;
        const char* sessionType;
        SessionKind expected;
    };
    // A filled display name settles it, whatever the type says. Otherwise the type must be the
    // whole word "wayland" in any letter case: "waylandx" and " wayland" both fall back to X11, as
    // do two empty values.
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
        // The leading std::string makes the plus signs join text; two plain literals could not be
        // added.
        SCOPED_TRACE(std::string("WAYLAND_DISPLAY=") + r.waylandDisplay +
                     " XDG_SESSION_TYPE=" + r.sessionType);
        EXPECT_EQ(launcher::sessionKind(r.waylandDisplay, r.sessionType), r.expected);
    }
}

TEST(WaylandSession, HotKeysAreNamedAsTheDesktopsShortcutSettingsNameTriggers) {
    struct Row {
        unsigned modifiers;
        unsigned key;
        const char* expected;
    };
    // Modifiers come out in the fixed order CTRL, ALT, SHIFT, LOGO, however the flags were
    // combined. Letters are named in lower case, so letter('M') gives "m", while names such as Tab
    // and F9 keep their capitals. A key without a name gives an empty text, even when a modifier
    // is held.
    const Row rows[] = {
        // The menu's three choices.
        {keys::kModControl, keys::kVkTab, "CTRL+Tab"},
        {keys::kModShift, keys::kVkF9, "SHIFT+F9"},
        {0, keys::kVkF9, "F9"},
        // The recent sections' key.
        {keys::kModAlt, keys::kVkQ, "ALT+q"},
        {keys::kModControl | keys::kModAlt | keys::kModShift | keys::kModWin, keys::letter('M'),
         "CTRL+ALT+SHIFT+LOGO+m"},
        {keys::kModWin, keys::kVkF12, "LOGO+F12"},
        {keys::kModControl, keys::kVkF1, "CTRL+F1"},
        {0, keys::kVkSpace, "space"},
        {keys::kModControl, '7', "CTRL+7"},
        {keys::kModShift, keys::kVkSubtract, "SHIFT+KP_Subtract"},
        // No name: nothing to offer the desktop.
        {keys::kModControl, 0xFF, ""},
        {0, 0, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.expected);
        EXPECT_EQ(platform::shortcutTrigger(r.modifiers, r.key), r.expected);
    }
}

TEST(WaylandSession, TheMenuCommandNamesTheProgramAsTheDesktopWillRunIt) {
    struct Row {
        const char* executable;
        bool foundByName;
        const char* expected;
    };
    // A program found by its name is written without its folder. Otherwise the path stays whole
    // and is put in single quotes if a shell would split or expand it. A quote inside closes the
    // quoted part, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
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
        // Holds the state, the portal's response number, the trigger and the error text, in that
        // order. The number shows in the Refused answers, where 1 reads as cancelled and 2 is
        // printed.
        ShortcutBinding binding;
        const char* answer;
    };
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
        // The opening and the advice at the end are the same for each state, so the user learns
        // the command to bind even when the portal has bound a key.
        EXPECT_EQ(launcher::waylandHotKeyNote("varnimo --menu", r.binding),
                  std::string("Wayland: ") + r.answer +
                      " For a hot key in every window, bind \"varnimo --menu\" in the desktop's "
                      "keyboard shortcuts.");
    }
}
