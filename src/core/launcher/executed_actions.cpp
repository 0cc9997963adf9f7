/*
 * Keeps the recently run actions at the top of the launch menu, the newest first, and carries them
 * to and from a section of the ini file. The menu is one flat list: the actions, a divider, then
 * four fixed items, and the functions here find their place by counting from either end. Adding an
 * action changes the menu alone; saveExecutedActions writes it out, and loadExecutedActions fills
 * a menu that has no actions yet.
 */
#include "core/launcher/executed_actions.h"

#include "core/format/ini_escape.h"
#include "core/model/link_kind.h"
#include "core/model/names.h"
#include "core/storage/options.h"

#include <algorithm>
#include <cstdint>

namespace varnimo::launcher {

namespace {

// The launch menu always ends in "GO...", a divider, "Setting" and "Exit".
constexpr std::size_t kFixedItems = 4;

bool hasTopPart(const LaunchMenu& launchMenu) {
    return launchMenu.items().size() > kFixedItems;
}

LaunchMenuItem executedItem(model::LinkKind kind, const std::string& name,
                            const std::string& target, MenuIcon icon, int executedLength) {
    LaunchMenuItem item;
    item.kind = kind;
    item.fullCaption = name;
    item.target = target;
    // A bare "-" draws as a line until a restart reads it back as "--".
    setShownCaption(item, model::shortenCaption(name, model::captionLimit(executedLength),
                                                model::linkKindOf(name)));
    item.icon = icon;
    item.click = ClickKind::RunMenuItem;
    return item;
}

auto at(std::vector<LaunchMenuItem>& items, std::size_t index) {
    return items.begin() + static_cast<std::ptrdiff_t>(index);
}

} // namespace

std::optional<std::size_t> findExecutedAction(const LaunchMenu& launchMenu,
                                              const std::string& target) {
    const std::size_t count = launchMenu.executedCount();
    for (std::size_t i = 0; i < count; ++i)
        if (launchMenu.items()[i].target == target)
            return i;
    return std::nullopt;
}

void addExecutedAction(LaunchMenu& launchMenu, const LaunchMenuItem& item, int rememberCount,
                       int executedLength) {
    auto& items = launchMenu.items();
    const std::size_t executed = launchMenu.executedCount();
    std::optional<std::size_t> self;
    for (std::size_t i = 0; i < executed && !self; ++i)
        if (&items[i] == &item)
            self = i;
    if (self == 0)
        return;

    // Copied before the menu changes: the item may live in it.
    LaunchMenuItem added =
        executedItem(item.kind, item.fullCaption, item.target, item.icon, executedLength);
    const std::size_t count = items.size();
    const auto remember = static_cast<std::size_t>(std::max(rememberCount, 1));
    // A full list makes room only for a new target: with 5 to remember and 5 present, index 4, the
    // oldest, goes. A known target is moved further down and needs no room.
    if (!self && !findExecutedAction(launchMenu, added.target) && executed >= remember)
        items.erase(at(items, remember - 1));
    // The first action also brings the divider that parts it from the fixed items.
    if (count <= kFixedItems)
        items.insert(items.begin(), menuDivider());
    // Taking out the earlier entry turns a repeat into a move to the top. By now item may refer to
    // an erased element, so only added is used.
    if (const auto same = findExecutedAction(launchMenu, added.target))
        items.erase(at(items, *same));
    items.insert(items.begin(), std::move(added));
}

void loadExecutedActions(LaunchMenu& launchMenu, const storage::IniFile& ini, int executedLength,
                         IconSources* icons) {
    if (hasTopPart(launchMenu))
        return;
    const auto lines = ini.readSectionValues(storage::options::kMenuOftenSection);
    if (lines.empty())
        return;
    auto& items = launchMenu.items();
    items.insert(items.begin(), menuDivider());
    for (const auto& [line, value] : lines) {
        const bool byteEscaped = line.starts_with(format::kByteEscapeMark);
        // The kind digit comes after the mark, if there is one, and the name after the digit:
        // "3Docs" is kind number 3 with the name "Docs".
        const std::string_view key =
            std::string_view(line).substr(byteEscaped ? format::kByteEscapeMark.size() : 0);
        const model::LinkKind kind =
            key.empty() ? model::LinkKind::Undetermined : model::linkKindOfNumber(key[0] - '0');
        // This also catches the empty key, for which substr(1) below would throw.
        if (kind == model::LinkKind::Undetermined)
            continue;
        std::string name = byteEscaped ? format::unescapeIniBytes(key.substr(1))
                                       : format::unescapeIniText(key.substr(1));
        // A bare "-" would turn the entry into a divider line.
        if (name == "-")
            name = "--";
        std::string target =
            byteEscaped ? format::unescapeIniBytes(value) : format::unescapeIniBrackets(value);
        // Each line goes to the front, so the last line of the section ends up on top.
        items.insert(items.begin(),
                     executedItem(kind, name, target, MenuIcon::notChosen(), executedLength));
        if (icons != nullptr)
            setItemIcon(items.front(), items.front().target, *icons);
    }
}

void saveExecutedActions(const LaunchMenu& launchMenu, storage::IniFile& ini) {
    if (!hasTopPart(launchMenu))
        return;
    storage::IniFile::Batch batch(ini);
    // If the old lines cannot be erased nothing is written, since new lines would mix with them.
    if (!ini.eraseSection(storage::options::kMenuOftenSection))
        return;
    // Runs from the bottom up, so that loading puts the newest back on top. The test comes before
    // the decrement, which ends the loop at 0 without using a wrapped index.
    for (std::size_t i = launchMenu.executedCount(); i-- > 0;) {
        const LaunchMenuItem& item = launchMenu.items()[i];
        // Every action gets its own line: one the file refused must not cost the ones after it.
        if (format::needsByteEscape(item.fullCaption) || format::needsByteEscape(item.target))
            ini.writeString(storage::options::kMenuOftenSection,
                            std::string(format::kByteEscapeMark) +
                                std::to_string(model::kindNumber(item.kind)) +
                                format::escapeIniBytes(item.fullCaption),
                            format::escapeIniBytes(item.target));
        else
            ini.writeString(storage::options::kMenuOftenSection,
                            std::to_string(model::kindNumber(item.kind)) +
                                format::escapeIniText(item.fullCaption),
                            format::escapeIniBrackets(item.target));
    }
    batch.finish();
}

void trimExecutedActions(LaunchMenu& launchMenu, storage::IniFile& ini, bool addExecuted,
                         int rememberCount) {
    if (!hasTopPart(launchMenu))
        return;
    auto& items = launchMenu.items();
    if (!addExecuted) {
        // Takes the divider along with the actions, so hasTopPart is false afterwards.
        items.erase(items.begin(), at(items, items.size() - kFixedItems));
        ini.eraseSection(storage::options::kMenuOftenSection);
        return;
    }
    const auto remember = static_cast<std::size_t>(std::max(rememberCount, 1));
    // The end of the list holds the actions run longest ago. The file is not touched here; the
    // shorter list gets there with the next save.
    while (launchMenu.executedCount() > remember)
        items.erase(at(items, launchMenu.executedCount() - 1));
}

void deleteExecutedActions(LaunchMenu& launchMenu, storage::IniFile& ini) {
    if (!hasTopPart(launchMenu))
        return;
    ini.eraseSection(storage::options::kMenuOftenSection);
    auto& items = launchMenu.items();
    items.erase(items.begin(), at(items, items.size() - kFixedItems));
}

// Needs a menu that holds at least the four fixed items; with fewer the unsigned subtraction would
// wrap.
std::size_t goItemIndex(const LaunchMenu& launchMenu) {
    return launchMenu.items().size() - kFixedItems;
}

} // namespace varnimo::launcher
