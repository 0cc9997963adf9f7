#include "settings_window/main_menu_controller.h"

// Placeholder until the menu table is written.
namespace varnimo::settings_window {

const std::vector<MenuEntry>& MainMenuEntries() {
    static const std::vector<MenuEntry> entries;
    return entries;
}
const char* TopMenuCaption(TopMenu) { return ""; }
std::string ShortcutText(const Shortcut&) { return {}; }

} // namespace varnimo::settings_window
