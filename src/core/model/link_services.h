#pragma once

#include "core/platform/services.h"

#include <cstdint>

namespace varnimo::model {

// Small desktop helpers.
bool isValidHandle(std::uint64_t value);
int captionHeight(platform::DesktopInfo& desktop);

} // namespace varnimo::model
