/*
 * Switches between two timer flags, exactly one of them set at a time, and counts ticks so that
 * the screen saver is looked at only now and then.
 */
#include "core/launcher/corner_timers.h"

namespace varnimo::launcher {

CornerTimers::Stacking
CornerTimers::keepOnTopTick(const std::function<bool()>& screenSaverRunning) {
    // Ticks 1 to 36 only count; the 37th resets the count and looks.
    if (m_ticksSinceScreenSaverLook < kScreenSaverTicks) {
        ++m_ticksSinceScreenSaverLook;
    } else {
        m_ticksSinceScreenSaverLook = 0;
        if (screenSaverRunning && screenSaverRunning()) {
            m_keepOnTopTimer = false;
            m_screenSaverTimer = true;
        }
    }
    return Stacking::Topmost;
}

CornerTimers::Stacking
CornerTimers::screenSaverTick(const std::function<bool()>& screenSaverRunning) {
    if (!screenSaverRunning || !screenSaverRunning()) {
        m_screenSaverTimer = false;
        m_keepOnTopTimer = true;
    }
    return Stacking::NotTopmost;
}

int CornerTimers::quieten() {
    const int old = m_interval;
    m_interval = kQuietInterval;
    return old;
}

} // namespace varnimo::launcher
