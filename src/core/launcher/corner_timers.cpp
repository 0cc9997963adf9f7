#include "core/launcher/corner_timers.h"

namespace varnimo::menu {

CornerTimers::Stacking CornerTimers::timer1Timer(const std::function<bool()>& screenSaverRunning) {
    if (m_tag < kScreenSaverTicks) {
        ++m_tag;
    } else {
        m_tag = 0;
        if (screenSaverRunning && screenSaverRunning()) {
            m_timer1 = false;
            m_timer2 = true;
        }
    }
    return Stacking::Topmost;
}

CornerTimers::Stacking CornerTimers::timer2Timer(const std::function<bool()>& screenSaverRunning) {
    if (!screenSaverRunning || !screenSaverRunning()) {
        m_timer2 = false;
        m_timer1 = true;
    }
    return Stacking::NotTopmost;
}

int CornerTimers::quieten() {
    const int old = m_interval;
    m_interval = kQuietInterval;
    return old;
}

} // namespace varnimo::menu
