#pragma once

#include <functional>

namespace varnimo::launcher {

// The corner window's two timers: the keep-on-top timer keeps it above all other always-on-top
// windows and looks at the screen saver every 37th tick; the screen saver timer runs only while a
// screen saver is active and keeps the window out of the topmost band so the saver covers it.
class CornerTimers {
public:
    static constexpr int kKeepOnTopInterval = 1000;
    static constexpr int kScreenSaverWatchInterval = 2000;
    static constexpr int kQuietInterval = 60000;
    static constexpr int kScreenSaverTicks = 36;

    enum class Stacking { Topmost, NotTopmost };

    // One tick of the keep-on-top timer: the stacking to apply now. May switch to the screen saver
    // timer.
    Stacking keepOnTopTick(const std::function<bool()>& screenSaverRunning);
    // One tick of the screen saver timer. May switch back to the keep-on-top timer.
    Stacking screenSaverTick(const std::function<bool()>& screenSaverRunning);

    bool keepOnTopRunning() const { return m_keepOnTopTimer; }
    bool screenSaverWatchRunning() const { return m_screenSaverTimer; }
    int keepOnTopInterval() const { return m_interval; }
    // The window was activated.
    void windowActivated() { m_interval = kKeepOnTopInterval; }
    // Long operations quieten the keep-on-top timer while they run; `restore` gives the old
    // interval back.
    int quieten();
    void restore(int interval) { m_interval = interval; }
    int ticksSinceScreenSaverLook() const { return m_ticksSinceScreenSaverLook; }

private:
    bool m_keepOnTopTimer = true;
    bool m_screenSaverTimer = false;
    int m_interval = kKeepOnTopInterval;
    int m_ticksSinceScreenSaverLook = 0;
};

} // namespace varnimo::launcher
