/*
 * Keeps one slot per command number and runs, enables or captions a command by looking up its
 * slot. Both forms of add end in the one that takes the held keys, which does the checks and fills
 * the slot. Registration comes first, then requireComplete reports gaps, and after that the
 * lookups serve the window. Misuse is reported with std::logic_error.
 */
#include "core/settings/command_table.h"

#include <stdexcept>
#include <utility>

namespace varnimo::settings {

namespace {

// The command's number and, where it has a menu entry, the entry's caption.
std::string describe(Command command) {
    std::string text = "#" + std::to_string(static_cast<int>(command));
    if (auto entry = menuEntryIndex(command))
        text += std::string(" \"") + mainMenuEntries()[*entry].caption + "\"";
    return text;
}

// The slot array is indexed without a check of its own, so lookups by command go through here;
// None and numbers from kCommandCount up throw.
std::size_t indexOf(Command command) {
    const auto index = static_cast<std::size_t>(command);
    if (command == Command::None || index >= kCommandCount)
        throw std::logic_error("not a command: " + std::to_string(index));
    return index;
}

} // namespace

void CommandTable::add(Command command, std::function<void()> run, std::function<bool()> enabled,
                       std::function<std::string()> caption) {
    // An empty function must stay empty. Wrapped in a lambda it would look like a real handler,
    // pass the check in the other add and fail only when called; an empty caption would likewise
    // hide the table's fallback.
    std::function<void(platform::Modifiers)> runHeld;
    if (run)
        runHeld = [run = std::move(run)](platform::Modifiers) { run(); };
    std::function<std::string(platform::Modifiers)> captionHeld;
    if (caption)
        captionHeld = [caption = std::move(caption)](platform::Modifiers) { return caption(); };
    add(command, std::move(runHeld), std::move(enabled), std::move(captionHeld));
}

void CommandTable::add(Command command, std::function<void(platform::Modifiers held)> run,
                       std::function<bool()> enabled,
                       std::function<std::string(platform::Modifiers held)> caption) {
    // The checks come before the slot is written, so a rejected registration leaves the earlier
    // one intact.
    Slot& slot = m_slots[indexOf(command)];
    if (slot.registered)
        throw std::logic_error("command registered twice: " + describe(command));
    if (!run)
        throw std::logic_error("command without a handler: " + describe(command));
    slot.registered = true;
    slot.built = true;
    slot.action = {std::move(run), std::move(enabled), std::move(caption)};
}

void CommandTable::addNotBuilt(Command command, std::function<bool()> enabled,
                               std::function<std::string()> caption) {
    // The empty handler makes the command count as registered, so missing does not list it. The
    // flag is cleared afterwards because add sets it to true.
    add(command, std::function<void()>([] {}), std::move(enabled), std::move(caption));
    m_slots[indexOf(command)].built = false;
}

const CommandTable::Slot& CommandTable::slot(Command command) const {
    return m_slots[indexOf(command)];
}

bool CommandTable::registered(Command command) const {
    return slot(command).registered;
}

bool CommandTable::built(Command command) const {
    return slot(command).built;
}

// The enabling rule is not consulted here; a caller that wants it respected asks enabled first.
void CommandTable::run(Command command, platform::Modifiers held) const {
    const Slot& s = slot(command);
    if (!s.registered)
        throw std::logic_error("command without a handler: " + describe(command));
    s.action.run(held);
}

// A slot without a rule counts as enabled, and that includes a command that is not registered.
bool CommandTable::enabled(Command command) const {
    const Slot& s = slot(command);
    return !s.action.enabled || s.action.enabled();
}

std::string CommandTable::caption(Command command, platform::Modifiers held) const {
    const Slot& s = slot(command);
    return s.action.caption ? s.action.caption(held) : std::string();
}

std::vector<Command> CommandTable::missing() const {
    std::vector<Command> result;
    // Slot 0 is left out, so it is never reported as missing.
    for (std::size_t i = 1; i < kCommandCount; ++i)
        if (!m_slots[i].registered)
            result.push_back(static_cast<Command>(i));
    return result;
}

void CommandTable::requireComplete() const {
    const std::vector<Command> absent = missing();
    if (absent.empty())
        return;
    // The separator is added once the list has text, giving for example "#3, #5".
    std::string list;
    for (Command command : absent)
        list += (list.empty() ? "" : ", ") + describe(command);
    throw std::logic_error("commands without a handler: " + list);
}

} // namespace varnimo::settings
