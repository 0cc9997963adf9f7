/*
 * Works out whether the session is Wayland and words the advice shown there about the hot key.
 * menuCommand makes the command line to bind, and waylandHotKeyNote puts it into a sentence after
 * the portal's answer. The functions work on their arguments alone, so the caller reads the
 * environment and the binding state beforehand.
 */
#include "core/launcher/wayland_session.h"

#include "core/text/text_case.h"

namespace varnimo::launcher {

namespace {

// A shell word as the desktops' shortcut settings split an Exec-like command line.
std::string shellWord(const std::string& word) {
    // An empty word is not plain: it must become '' or it would vanish from the command line.
    const bool plain =
        !word.empty() && word.find_first_not_of("abcdefghijklmnopqrstuvwxyz"
                                                "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                                "0123456789/._-+=:,@%") == std::string::npos;
    if (plain)
        return word;
    std::string quoted = "'";
    for (const char c : word) {
        // Nothing can be escaped inside single quotes, so a quote closes the text, adds an escaped
        // quote and opens it again: it's becomes 'it'\''s'.
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

std::string portalAnswer(const platform::ShortcutBinding& binding) {
    using State = platform::ShortcutBinding::State;
    switch (binding.state) {
    case State::NotAsked:
        return "The hot key is off, so the desktop was not asked for one.";
    case State::Asking:
        return "Asking the desktop's shortcut portal...";
    case State::NoPortal:
        return "The desktop has no shortcut portal.";
    case State::NoGlobalShortcuts:
        return "The desktop's portal has no global shortcuts.";
    case State::Refused:
        // Response 1 is worded as a cancelled dialog; other numbers are shown as they came.
        if (binding.response == 1)
            return "The shortcut portal's dialog was cancelled.";
        return "The shortcut portal refused (response " + std::to_string(binding.response) + ").";
    case State::Failed:
        return "The shortcut portal failed: " + binding.error;
    case State::Unlisted:
        return "The shortcut portal did not list the menu's shortcut.";
    case State::Bound:
        // A shortcut can be bound before it has a key, so an empty trigger gets its own sentence.
        if (binding.trigger.empty())
            return "The shortcut portal bound the menu, with no key yet.";
        return "The shortcut portal bound the menu to " + binding.trigger + ".";
    }
    // Reached only by a state outside the listed ones.
    return {};
}

} // namespace

// Either sign is enough: a display name makes it Wayland even when the session type says x11.
SessionKind sessionKind(std::string_view waylandDisplay, std::string_view sessionType) {
    if (!waylandDisplay.empty() || text::sameText(sessionType, "wayland"))
        return SessionKind::Wayland;
    return SessionKind::X11;
}

// Only the path is quoted, not the option after it: /opt/my tools/app gives '/opt/my tools/app'
// --menu.
std::string menuCommand(const std::string& executable, bool foundByName) {
    return (foundByName ? std::string("varnimo") : shellWord(executable)) + " --menu";
}

std::string waylandHotKeyNote(const std::string& command,
                              const platform::ShortcutBinding& binding) {
    // The portal's answer first: a status bar shows the start of the note.
    return "Wayland: " + portalAnswer(binding) + " For a hot key in every window, bind \"" +
           command + "\" in the desktop's keyboard shortcuts.";
}

} // namespace varnimo::launcher
