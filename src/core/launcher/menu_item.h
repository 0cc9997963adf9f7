#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace varnimo::menu {

// What choosing an item does.
enum class ClickKind { None, RunMenuItem, FillSubmenuIcons, Setting, Exit };

inline constexpr int NewLinksTag = 274307;
inline constexpr int BestLinksTag = 274308;

// One entry of the launch menu or the recent sections menu, as plain data. The corner window
// turns a tree of these into real menus when it pops one up.
struct TMenuItemKem {
    std::string Caption;    // shown text; "-" makes a divider line
    std::string Str;        // link target, or a marker text for a submenu
    std::string CaptionStr; // full link name, before shortening
    std::string Hint;
    int Tag = 0;
    int ImageIndex = -1; // -1 not chosen yet, -2 no icon
    bool Checked = false;
    bool Enabled = true;
    bool Submenu = false; // shown as a submenu even while it has no items
    std::uint64_t Id = 0; // identifies a submenu across moves; 0 for plain items
    ClickKind Click = ClickKind::None;
    std::vector<TMenuItemKem> Items;

    bool isDivider() const { return Caption == "-"; }
    bool operator==(const TMenuItemKem&) const = default;
};

// A fresh identity for a new submenu.
std::uint64_t NewMenuId();

} // namespace varnimo::menu
