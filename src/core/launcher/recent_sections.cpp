#include "core/launcher/recent_sections.h"

#include <algorithm>

namespace varnimo::menu {

void RecentSections::clear() {
    m_items.clear();
    m_sources.clear();
}

void RecentSections::moveToFront(std::size_t index) {
    if (index == 0 || index >= m_items.size())
        return;
    std::rotate(m_items.begin(), m_items.begin() + static_cast<std::ptrdiff_t>(index),
                m_items.begin() + static_cast<std::ptrdiff_t>(index) + 1);
    std::rotate(m_sources.begin(), m_sources.begin() + static_cast<std::ptrdiff_t>(index),
                m_sources.begin() + static_cast<std::ptrdiff_t>(index) + 1);
}

void RecentSections::AddRecentSection(const TMenuItemKem& parent,
                                      std::optional<std::size_t> parentInRecent) {
    if (!m_sources.empty()) {
        if (parentInRecent) {
            moveToFront(*parentInRecent);
            return;
        }
        auto it = std::find(m_sources.begin(), m_sources.end(), parent.Id);
        if (it != m_sources.end()) {
            moveToFront(static_cast<std::size_t>(it - m_sources.begin()));
            return;
        }
    }
    TMenuItemKem copy;
    copy.Caption = parent.Caption;
    copy.ImageIndex = parent.ImageIndex;
    copy.Submenu = true;
    copy.Id = NewMenuId();
    for (const TMenuItemKem& child : parent.Items) {
        TMenuItemKem c;
        c.Str = child.Str;
        c.CaptionStr = child.CaptionStr;
        c.Caption = child.Caption;
        c.ImageIndex = child.ImageIndex;
        c.Checked = child.Checked;
        c.Tag = child.Tag;
        c.Click = ClickKind::RunMenuItem;
        copy.Items.push_back(std::move(c));
    }
    m_sources.insert(m_sources.begin(), parent.Id);
    m_items.insert(m_items.begin(), std::move(copy));
    if (m_items.size() > kMaxRecentSections) {
        m_items.resize(kMaxRecentSections);
        m_sources.resize(kMaxRecentSections);
    }
}

} // namespace varnimo::menu
