#pragma once

#include "common/services.h"
#include "menu/menu_item.h"

namespace varnimo::menu {

// Runs the item's target by its link kind. False when nothing was started.
bool ExecuteByKind(const common::Services& services, const TMenuItemKem& item);

} // namespace varnimo::menu
