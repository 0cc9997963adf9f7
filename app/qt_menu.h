#pragma once

#include "menu/launcher.h"
#include "menu/menu_item.h"

#include <QMenu>
#include <memory>
#include <vector>

namespace varnimo::app {

// Turns a menu tree into a QMenu whose entries call back into the launcher.
std::unique_ptr<QMenu> BuildQMenu(const std::vector<menu::TMenuItemKem>& items,
                                  menu::Launcher& launcher);

} // namespace varnimo::app
