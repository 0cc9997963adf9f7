#pragma once

#include <functional>

namespace varnimo::menu {

// The corner window's two timers: Timer1 keeps it above all other always-on-top windows and
// looks at the screen saver every 37th tick; Timer2 runs only while a screen saver is active
// and keeps the window out of the topmost band so the saver covers it.
class CornerTimers {
public:
    static constexpr int kTimer1Interval = 1000;
    static constexpr int kTimer2Interval = 2000;
    static constexpr int kQuietInterval = 60000;
    static constexpr int kScreenSaverTicks = 36;

    enum class Stacking { Topmost, NotTopmost };

    // One tick of Timer1: the stacking to apply now. May switch to Timer2.
    Stacking timer1Timer(const std::function<bool()>& screenSaverRunning);
    // One tick of Timer2. May switch back to Timer1.
    Stacking timer2Timer(const std::function<bool()>& screenSaverRunning);

    bool timer1Enabled() const { return m_timer1; }
    bool timer2Enabled() const { return m_timer2; }
    int timer1Interval() const { return m_interval; }
    // The window was activated.
    void formActivate() { m_interval = kTimer1Interval; }
    // Long operations quieten Timer1 while they run; `restore` gives the old interval back.
    int quieten();
    void restore(int interval) { m_interval = interval; }
    int tag() const { return m_tag; }

private:
    bool m_timer1 = true;
    bool m_timer2 = false;
    int m_interval = kTimer1Interval;
    int m_tag = 0;
};

} // namespace varnimo::menu
