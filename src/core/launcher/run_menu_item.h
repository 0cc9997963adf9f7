#pragma once

#include "core/launcher/menu_item.h"
#include "core/platform/services.h"

namespace varnimo::launcher {

// Runs the item's target by its link kind. False when nothing was started.
bool executeByKind(const platform::Services& services, const LaunchMenuItem& item);

} // namespace varnimo::launcher
