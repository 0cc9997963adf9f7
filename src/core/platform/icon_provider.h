#pragma once

#include <optional>
#include <string>

namespace varnimo::platform {

// The desktop's pictures for file types.
class IconProvider {
public:
    virtual ~IconProvider() = default;
    // The icon the desktop shows for this file's type, as an id that stays valid as long as the
    // provider lives; nothing when the desktop has no icon for it.
    virtual std::optional<int> associatedIcon(const std::string& existingFilePath) = 0;
};

} // namespace varnimo::platform
