#pragma once

#include "core/platform/key_chord.h"
#include "core/settings/main_menu.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace varnimo::settings {

// What a command does and when its menu entry may be chosen.
// `held` is what came with the click, key or menu activation that ran the command, or with the
// opening of the menu.
struct CommandAction {
    std::function<void(platform::Modifiers held)> run;
    // Asked each time the entry's menu opens; none: always enabled.
    std::function<bool()> enabled;
    // The entry's caption instead of the menu table's; none or empty: the table's.
    std::function<std::string(platform::Modifiers held)> caption;
};

// Every command of the settings window with its handler and enabling rule. The parts of the
// window register their commands; a command nobody registered is a start-up error.
class CommandTable {
public:
    // Registers a command; a second registration of the same command is a programming error.
    void add(Command command, std::function<void()> run, std::function<bool()> enabled = {},
             std::function<std::string()> caption = {});
    // A command that does something else while Ctrl or Shift is held.
    void add(Command command, std::function<void(platform::Modifiers held)> run,
             std::function<bool()> enabled = {},
             std::function<std::string(platform::Modifiers held)> caption = {});
    // A command whose feature is not built yet: its entry follows the rule, running it does
    // nothing.
    void addNotBuilt(Command command, std::function<bool()> enabled = {},
                     std::function<std::string()> caption = {});

    bool registered(Command command) const;
    bool built(Command command) const;
    void run(Command command, platform::Modifiers held = platform::Modifiers::None) const;
    bool enabled(Command command) const;
    std::string caption(Command command,
                        platform::Modifiers held = platform::Modifiers::None) const;
    // Commands nobody registered, in enum order.
    std::vector<Command> missing() const;
    // Throws std::logic_error naming the missing commands, if any.
    void requireComplete() const;

private:
    struct Slot {
        bool registered = false;
        bool built = false;
        CommandAction action;
    };
    const Slot& slot(Command command) const;

    std::array<Slot, kCommandCount> m_slots{};
};

} // namespace varnimo::settings
