#pragma once

#include "core/model/link_kind.h"

#include <cstdint>
#include <string>
#include <vector>

namespace varnimo::launcher {

// What choosing an item does.
enum class ClickKind { None, RunMenuItem, FillSubmenuIcons, Setting, Exit };

// What an entry is in the menu; the special submenus are found by it, never by their captions.
enum class MenuRole : std::uint8_t {
    Link,       // runs its target (section links, new, best and marked links, executed actions)
    Go,         // "GO..."
    TypeGroup,  // "Files", "Folder", "Websites", "E-Mail": the sections of one type
    Section,    // a section's links, or its copy among the recent sections
    NewLinks,   // "New links"
    BestLinks,  // "Best links"
    MarkLinks,  // "Mark links"
    MoreMarked, // "And more...": marked links past the limit
    Setting,
    Exit,
};

// An entry's picture: chosen when its submenu opens or it runs, then an image of the
// program-wide image list, or no picture at all.
struct MenuIcon {
    enum class State : std::uint8_t { NotChosen, Image, NoIcon };
    State state = State::NotChosen;
    int image = 0; // the image list index while state is Image

    static constexpr MenuIcon notChosen() { return {}; }
    static constexpr MenuIcon none() { return {State::NoIcon, 0}; }
    static constexpr MenuIcon of(int index) { return {State::Image, index}; }
    bool chosen() const { return state != State::NotChosen; }
    bool operator==(const MenuIcon&) const = default;
};

// One entry of the launch menu or the recent sections menu, as plain data. The corner window
// turns a tree of these into real menus when it pops one up.
struct LaunchMenuItem {
    std::string caption;     // shown text
    std::string target;      // link target; "New links" and "Best links" carry their caption
    std::string fullCaption; // full link name, before shortening
    std::string hint;
    MenuRole role = MenuRole::Link;
    // How a link runs; a type group holds the kind its sections' links share.
    model::LinkKind kind = model::LinkKind::Undetermined;
    MenuIcon icon;
    bool divider = false; // drawn as a line
    bool checked = false;
    bool enabled = true;
    bool submenu = false; // shown as a submenu even while it has no items
    std::uint64_t id = 0; // identifies a submenu across moves; 0 for plain items
    ClickKind click = ClickKind::None;
    std::vector<LaunchMenuItem> items;

    bool isDivider() const { return divider; }
    bool operator==(const LaunchMenuItem&) const = default;
};

// A divider line between entries.
LaunchMenuItem menuDivider();

// Shows a caption made from a name. A bare "-" draws the entry as a line, as it always has; the
// icon rules turn it into " - " for a link that runs something.
void setShownCaption(LaunchMenuItem& item, std::string caption);

// A fresh identity for a new submenu.
std::uint64_t newMenuId();

} // namespace varnimo::launcher
