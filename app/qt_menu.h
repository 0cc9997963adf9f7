#pragma once

#include "app/qt_icons.h"
#include "menu/launcher.h"
#include "menu/menu_item.h"

#include <QMenu>
#include <memory>
#include <vector>

namespace varnimo::app {

// Turns a menu tree into a QMenu whose entries call back into the launcher. Submenus whose
// icons are chosen on opening are filled when they open. Without a provider no icons show.
std::unique_ptr<QMenu> BuildQMenu(const std::vector<menu::TMenuItemKem>& items,
                                  menu::Launcher& launcher, menu::Launcher::MenuRoot root,
                                  const QtIconProvider* icons = nullptr);

} // namespace varnimo::app
