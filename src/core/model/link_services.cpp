#include "core/model/link_services.h"

#include <chrono>
#include <thread>

namespace varnimo::model {

void pauseWithMessages(const platform::Services& services, unsigned milliseconds) {
    if (milliseconds < 56)
        return;
    const auto start = services.clock.now();
    const auto length = std::chrono::milliseconds(milliseconds);
    for (;;) {
        services.pump.processEvents();
        const auto now = services.clock.now();
        // A clock set back mid-pause ends it rather than stretching it.
        if (now < start || now - start >= length)
            return;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(length - (now - start));
        std::this_thread::sleep_for(std::min(left, std::chrono::milliseconds(10)));
    }
}

bool isKeyDown(platform::DesktopInfo& desktop, unsigned virtualKey) {
    return desktop.isKeyDown(virtualKey);
}

bool isValidHandle(std::uint64_t value) {
    return value >= 32;
}

int captionHeight(platform::DesktopInfo& desktop) {
    return desktop.captionHeight();
}

} // namespace varnimo::model
