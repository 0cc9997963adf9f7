#include "core/launcher/launch_menu.h"

namespace varnimo::menu {

std::uint64_t NewMenuId() {
    static std::uint64_t next = 0;
    return ++next;
}

namespace {
TMenuItemKem fixedItem(const char* caption, int image, ClickKind click) {
    TMenuItemKem item;
    item.Caption = caption;
    item.ImageIndex = image;
    item.Click = click;
    return item;
}
} // namespace

LaunchMenu::LaunchMenu() {
    m_items.push_back(fixedItem("GO...", ImageGo, ClickKind::None));
    m_items.back().Submenu = true;
    m_items.back().Id = NewMenuId();
    m_items.push_back(fixedItem("-", -1, ClickKind::None));
    m_items.push_back(fixedItem("Setting", ImageSetting, ClickKind::Setting));
    m_items.push_back(fixedItem("Exit", ImageExit, ClickKind::Exit));
    updateGoEnabled();
}

std::size_t LaunchMenu::executedCount() const {
    // The fixed tail is always the last four items; anything before it is the executed
    // actions followed by their divider.
    return m_items.size() > 4 ? m_items.size() - 5 : 0;
}

TMenuItemKem& LaunchMenu::go() {
    return m_items[m_items.size() - 4];
}
const TMenuItemKem& LaunchMenu::go() const {
    return m_items[m_items.size() - 4];
}

void LaunchMenu::updateGoEnabled() {
    go().Enabled = !go().Items.empty();
}

} // namespace varnimo::menu
