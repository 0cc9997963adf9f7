#include "core/model/link_services.h"

namespace varnimo::model {

bool isValidHandle(std::uint64_t value) {
    // Compares the number only and does not ask the system whether such a handle exists.
    return value >= 32;
}

int captionHeight(platform::DesktopInfo& desktop) {
    return desktop.captionHeight();
}

} // namespace varnimo::model
