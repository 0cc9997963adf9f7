#pragma once

#include "core/launcher/menu_item.h"
#include "core/launcher/new_link_list.h"

#include <cstddef>

namespace varnimo::launcher {

// Indexes of the built-in images that the fixed items use.
inline constexpr int kImageExit = 1;
inline constexpr int kImageSetting = 2;
inline constexpr int kImageGo = 38;

// The launch menu: executed actions (with their divider) on top, then "GO...", a divider,
// "Setting" and "Exit"; and the new links that its "New links" submenu shows.
class LaunchMenu {
public:
    LaunchMenu();

    const std::vector<LaunchMenuItem>& items() const { return m_items; }
    std::vector<LaunchMenuItem>& items() { return m_items; }

    // Number of executed actions shown on top (0 when there are none).
    std::size_t executedCount() const;
    LaunchMenuItem& go();
    const LaunchMenuItem& go() const;

    // "GO..." is usable exactly when it has children.
    void updateGoEnabled();

    const NewLinkList& newLinks() const { return m_newLinks; }
    NewLinkList& newLinks() { return m_newLinks; }

private:
    std::vector<LaunchMenuItem> m_items;
    NewLinkList m_newLinks;
};

} // namespace varnimo::launcher
