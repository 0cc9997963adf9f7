#include "core/launcher/recent_sections.h"

#include <algorithm>

namespace varnimo::launcher {

void RecentSections::clear() {
    m_items.clear();
    m_sources.clear();
}

// Rotates one entry to the front and keeps the order of the rest: index 2 of A B C D gives C A B
// D.
void RecentSections::moveToFront(std::size_t index) {
    if (index == 0 || index >= m_items.size())
        return;
    std::rotate(m_items.begin(), m_items.begin() + static_cast<std::ptrdiff_t>(index),
                m_items.begin() + static_cast<std::ptrdiff_t>(index) + 1);
    std::rotate(m_sources.begin(), m_sources.begin() + static_cast<std::ptrdiff_t>(index),
                m_sources.begin() + static_cast<std::ptrdiff_t>(index) + 1);
}

void RecentSections::addRecentSection(const LaunchMenuItem& parent,
                                      std::optional<std::size_t> parentInRecent) {
    if (!m_sources.empty()) {
        if (parentInRecent) {
            moveToFront(*parentInRecent);
            return;
        }
        auto it = std::find(m_sources.begin(), m_sources.end(), parent.id);
        if (it != m_sources.end()) {
            moveToFront(static_cast<std::size_t>(it - m_sources.begin()));
            return;
        }
    }
    LaunchMenuItem copy;
    copy.caption = parent.caption;
    copy.role = MenuRole::Section;
    copy.icon = parent.icon;
    copy.submenu = true;
    copy.id = newMenuId();
    for (const LaunchMenuItem& child : parent.items) {
        LaunchMenuItem c;
        c.target = child.target;
        c.fullCaption = child.fullCaption;
        c.caption = child.caption;
        c.icon = child.icon;
        c.divider = child.divider;
        c.checked = child.checked;
        c.kind = child.kind;
        c.click = ClickKind::RunMenuItem;
        copy.items.push_back(std::move(c));
    }
    m_sources.insert(m_sources.begin(), parent.id);
    m_items.insert(m_items.begin(), std::move(copy));
    if (m_items.size() > kMaxRecentSections) {
        m_items.resize(kMaxRecentSections);
        m_sources.resize(kMaxRecentSections);
    }
}

} // namespace varnimo::launcher
