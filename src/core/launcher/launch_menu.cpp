/*
 * Builds the launch menu's four fixed items and finds "GO..." and the executed actions by counting
 * from the end, so code that changes items() must leave those last four in place.
 */
#include "core/launcher/launch_menu.h"

namespace varnimo::launcher {

std::uint64_t newMenuId() {
    static std::uint64_t next = 0;
    // The first id handed out is 1.
    return ++next;
}

LaunchMenuItem menuDivider() {
    LaunchMenuItem item;
    item.caption = "-";
    item.divider = true;
    return item;
}

void setShownCaption(LaunchMenuItem& item, std::string caption) {
    // Compared before the move, which empties or changes caption.
    item.divider = caption == "-";
    item.caption = std::move(caption);
}

namespace {
LaunchMenuItem fixedItem(const char* caption, MenuRole role, int image, ClickKind click) {
    LaunchMenuItem item;
    item.caption = caption;
    item.role = role;
    item.icon = MenuIcon::of(image);
    item.click = click;
    return item;
}
} // namespace

LaunchMenu::LaunchMenu() {
    m_items.push_back(fixedItem("GO...", MenuRole::Go, kImageGo, ClickKind::None));
    m_items.back().submenu = true;
    m_items.back().id = newMenuId();
    m_items.push_back(menuDivider());
    m_items.push_back(fixedItem("Setting", MenuRole::Setting, kImageSetting, ClickKind::Setting));
    m_items.push_back(fixedItem("Exit", MenuRole::Exit, kImageExit, ClickKind::Exit));
    // There are no children yet, so this disables "GO...".
    updateGoEnabled();
}

// Three actions make 3 + 1 + 4 = 8 items, and 8 - 5 gives 3. A divider left alone makes 5 items
// and gives 0.
std::size_t LaunchMenu::executedCount() const {
    // The fixed tail is always the last four items; anything before it is the executed
    // actions followed by their divider.
    return m_items.size() > 4 ? m_items.size() - 5 : 0;
}

LaunchMenuItem& LaunchMenu::go() {
    return m_items[m_items.size() - 4];
}
const LaunchMenuItem& LaunchMenu::go() const {
    return m_items[m_items.size() - 4];
}

void LaunchMenu::updateGoEnabled() {
    go().enabled = !go().items.empty();
}

} // namespace varnimo::launcher
