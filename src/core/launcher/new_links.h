#pragma once

#include "core/launcher/launch_menu.h"
#include "core/storage/ini_file.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace varnimo::launcher {

// Links captured from other windows or dropped on the corner window wait in the launch menu's
// new links, shown as the "New links" submenu, the last child of "GO...". They are kept in
// [new_links] of the settings file, one "escaped name+&&&+escaped target=kind" line each, in
// submenu order. Keys of the settings file ignore letter case, so two new links whose name and
// target differ only in case share a line. A link whose texts the markers cannot carry (line
// breaks, bytes that are not UTF-8, ...) is written with format::escapeIniBytes instead, and its
// kind is followed by format::kByteEscapeMark.

// Captures take a new link only while there are fewer than this.
inline constexpr std::size_t kMaxNewLinks = 50;
inline constexpr std::string_view kNewLinkSeparator = "+&&&+";

// Appends a new link, creating "New links" when needed; it runs by the target's link kind.
// length: the item length of the settings window, or [length] items with default 100 when the
// window does not exist.
void addNewLink(LaunchMenu& launchMenu, const std::string& name, const std::string& target,
                int length);
// As addNewLink with a given link kind; length is [length] items with default 50.
void addNewLinkOfKind(LaunchMenu& launchMenu, const std::string& name, const std::string& target,
                      model::LinkKind kind, int length);
// The new link at `index` takes another name and target; its caption is the name shortened to
// length.
void rewriteNewLink(LaunchMenu& launchMenu, std::size_t index, const std::string& name,
                    const std::string& target, int length);

// Makes the "New links" submenu show the new links: there exactly while there are any.
void showNewLinks(LaunchMenu& launchMenu);

// Adds the one line of a new link to [new_links].
void storeNewLink(storage::IniFile& ini, const std::string& name, const std::string& target);
// Rewrites [new_links] from the new links in one write, every link on its own line.
void saveNewLinks(const LaunchMenu& launchMenu, storage::IniFile& ini);
// At start-up: appends a new link for each line. Lines with a known link kind take their caption
// length from [length] items (default 50); the others use length, as addNewLink does.
void loadNewLinks(LaunchMenu& launchMenu, const storage::IniFile& ini, int length);

struct NewLinkMatch {
    bool found = false;
    std::string name;
    std::size_t index = 0;
};
// The first new link whose target equals target ignoring letter case.
NewLinkMatch findNewLink(const LaunchMenu& launchMenu, const std::string& target);

// "=", "[" and "]" of both texts to their markers, in place.
void escapeIniText(std::string& name, std::string& target);

} // namespace varnimo::launcher
