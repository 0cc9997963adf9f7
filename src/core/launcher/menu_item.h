#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace varnimo::launcher {

// What choosing an item does.
enum class ClickKind { None, RunMenuItem, FillSubmenuIcons, Setting, Exit };

inline constexpr int kNewLinksTag = 274307;
inline constexpr int kBestLinksTag = 274308;

// One entry of the launch menu or the recent sections menu, as plain data. The corner window
// turns a tree of these into real menus when it pops one up.
struct LaunchMenuItem {
    std::string caption;     // shown text; "-" makes a divider line
    std::string target;      // link target, or a marker text for a submenu
    std::string fullCaption; // full link name, before shortening
    std::string hint;
    int tag = 0;
    int imageIndex = -1; // -1 not chosen yet, -2 no icon
    bool checked = false;
    bool enabled = true;
    bool submenu = false; // shown as a submenu even while it has no items
    std::uint64_t id = 0; // identifies a submenu across moves; 0 for plain items
    ClickKind click = ClickKind::None;
    std::vector<LaunchMenuItem> items;

    bool isDivider() const { return caption == "-"; }
    bool operator==(const LaunchMenuItem&) const = default;
};

// A fresh identity for a new submenu.
std::uint64_t newMenuId();

} // namespace varnimo::launcher
