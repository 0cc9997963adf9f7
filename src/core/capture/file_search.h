#pragma once

#include "core/platform/services.h"

#include <string>
#include <vector>

namespace varnimo::capture {

// Looks for files named like the path's file name (wildcards keep their meaning) on every
// given volume root, showing a progress window the user can close to stop. A volume is
// searched without descending into other volumes mounted inside it, so each file is found
// once. Returns the full paths found, in the order found.
std::vector<std::string> searchAllDrives(platform::Services& services, const std::string& path,
                                         const std::vector<std::string>& roots);

// The same over the desktop's mounted volumes, "/" first.
std::vector<std::string> searchAllDrives(platform::Services& services, const std::string& path);

} // namespace varnimo::capture
