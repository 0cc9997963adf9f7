#pragma once

#include "core/launcher/icon_rules.h"
#include "core/launcher/launch_menu.h"
#include "core/storage/ini_file.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace varnimo::launcher {

// The executed actions: the most recently run links at the top of the launch menu, newest
// first, followed by a divider. They are kept in [menu_often] of the settings file, oldest
// first, one "kind digit + escaped name = target with brackets escaped" line each. An action
// whose texts the markers cannot carry (line breaks, bytes that are not UTF-8, ...) is written
// as format::kByteEscapeMark + kind digit + format::escapeIniBytes(name) =
// escapeIniBytes(target); old files never hold a key that starts with it.
//
// "No executed actions" means the menu has only its fixed four items. A divider left alone
// (a [menu_often] without a valid line) counts as the top part being there, so trimming and
// deleting clear it away, and saving erases the section.

// Records a run item as the newest executed action. Pass the item as it sits in the menu tree:
// its address tells whether it is one of the executed actions itself. executedLength is the
// caption length of the executed actions ([length] ex_ac_items).
void addExecutedAction(LaunchMenu& launchMenu, const LaunchMenuItem& item, int rememberCount,
                       int executedLength);

// Index of the executed action whose target equals target, letter case included.
std::optional<std::size_t> findExecutedAction(const LaunchMenu& launchMenu,
                                              const std::string& target);

// At start-up, into a menu that has no executed actions yet; does nothing otherwise. Reads only
// "key=value" lines; lines whose key does not start with "1" to "4" are skipped.
// With icon sources each loaded entry gets its icon at once.
void loadExecutedActions(LaunchMenu& launchMenu, const storage::IniFile& ini, int executedLength,
                         IconSources* icons = nullptr);

// Rewrites [menu_often] in one write, unless the menu has no executed actions. Two actions
// with the same kind and the same name ignoring letter case share one key: the file keeps the
// older one's line, spelling and position, with the newer one's target.
void saveExecutedActions(const LaunchMenu& launchMenu, storage::IniFile& ini);

// After the options are saved: drops all executed actions (and erases the section) when
// addExecuted is off, otherwise the oldest beyond rememberCount.
void trimExecutedActions(LaunchMenu& launchMenu, storage::IniFile& ini, bool addExecuted,
                         int rememberCount);

// The command "Delete executeded actions": the section and the top part of the menu go.
void deleteExecutedActions(LaunchMenu& launchMenu, storage::IniFile& ini);

// Index of "GO..." in the launch menu: 0 without executed actions, k + 1 with k of them.
std::size_t goItemIndex(const LaunchMenu& launchMenu);

} // namespace varnimo::launcher
