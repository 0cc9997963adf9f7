#pragma once

#include "core/launcher/menu_item.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace varnimo::launcher {

inline constexpr std::size_t kMaxRecentSections = 5;

// The recent sections menu: copies of the last submenus a link was run from, newest first,
// kept in step with the identities of the submenus they copy.
class RecentSections {
public:
    std::vector<LaunchMenuItem>& items() { return m_items; }
    const std::vector<LaunchMenuItem>& items() const { return m_items; }
    const std::vector<std::uint64_t>& sources() const { return m_sources; }

    // After a run from `parent`; `parentInRecent` is its index when the parent is itself one
    // of the copies here.
    void addRecentSection(const LaunchMenuItem& parent, std::optional<std::size_t> parentInRecent);
    // Empties the menu and its list together.
    void clear();

private:
    void moveToFront(std::size_t index);

    std::vector<LaunchMenuItem> m_items;
    std::vector<std::uint64_t> m_sources;
};

} // namespace varnimo::launcher
