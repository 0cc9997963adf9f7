/*
 * Drives the two timers that keep the corner window on top and step aside for a screen saver. In
 * these runs one of the two is active at a time: the keep-on-top timer hands over to the watch
 * when it finds a screen saver, and the watch hands back when the saver has gone. No real time
 * passes, as a small loop counts the seconds and calls the ticks itself.
 */
#include "core/launcher/corner_timers.h"

#include <gtest/gtest.h>

namespace {
namespace corner_timers_test {

using varnimo::launcher::CornerTimers;

namespace {

// Runs the timers the way the event loop would, one second at a time.
struct Desk {
    CornerTimers timers;
    bool saver = false;
    int questions = 0;
    int elapsedMs = 0;
    int screenSaverWatchDueMs = -1;
    CornerTimers::Stacking stacking = CornerTimers::Stacking::Topmost;

    void runSeconds(int seconds) {
        // Counting the calls lets a test see when the timers look for a screen saver, and not only
        // what they decide.
        auto ask = [this] {
            ++questions;
            return saver;
        };
        for (int i = 0; i < seconds; ++i) {
            elapsedMs += 1000;
            // The else keeps a timer started by this tick from firing in the same second. Due
            // times are multiples of the total elapsed time, so a watch started at second 37 can
            // already tick at 38.
            if (timers.keepOnTopRunning() && elapsedMs % CornerTimers::kKeepOnTopInterval == 0)
                stacking = timers.keepOnTopTick(ask);
            else if (timers.screenSaverWatchRunning() &&
                     elapsedMs % CornerTimers::kScreenSaverWatchInterval == 0)
                stacking = timers.screenSaverTick(ask);
        }
    }
};

} // namespace

// The question is asked on tick 37 and the count returns to 0, so the next one falls on tick 74. A
// "no" leaves the keep-on-top timer running.
TEST(CornerTimers, AsksForTheScreenSaverOnlyEveryThirtySeventhTick) {
    Desk d;
    d.runSeconds(36);
    EXPECT_EQ(d.questions, 0);
    EXPECT_EQ(d.timers.ticksSinceScreenSaverLook(), 36);
    d.runSeconds(1);
    EXPECT_EQ(d.questions, 1);
    EXPECT_EQ(d.timers.ticksSinceScreenSaverLook(), 0);
    EXPECT_TRUE(d.timers.keepOnTopRunning());
    EXPECT_FALSE(d.timers.screenSaverWatchRunning());
    d.runSeconds(37);
    EXPECT_EQ(d.questions, 2);
}

TEST(CornerTimers, LeavesTheTopmostBandWhileTheScreenSaverRunsAndComesBack) {
    Desk d;
    d.runSeconds(5);
    d.saver = true;
    // Within 37 seconds the window is out of the topmost band.
    int waited = 0;
    // Five ticks have passed already, so the look on tick 37 comes after 32 passes. The bound ends
    // the loop if the window never leaves the band.
    while (d.stacking == CornerTimers::Stacking::Topmost && waited < 37) {
        d.runSeconds(1);
        ++waited;
    }
    EXPECT_TRUE(d.timers.screenSaverWatchRunning());
    EXPECT_FALSE(d.timers.keepOnTopRunning());
    EXPECT_LE(waited, 37);
    d.runSeconds(10);
    EXPECT_EQ(d.stacking, CornerTimers::Stacking::NotTopmost);

    d.saver = false;
    waited = 0;
    while (d.stacking == CornerTimers::Stacking::NotTopmost && waited < 10) {
        d.runSeconds(1);
        ++waited;
    }
    // the screen saver timer notices within its 2 seconds, and the keep-on-top timer raises the
    // window on its next tick.
    EXPECT_LE(waited, 3);
    EXPECT_TRUE(d.timers.keepOnTopRunning());
    EXPECT_FALSE(d.timers.screenSaverWatchRunning());
}

TEST(CornerTimers, LongOperationsQuietenTimerOneAndRestoreIt) {
    CornerTimers t;
    // The caller has to keep the returned interval, since restoring needs it handed back.
    const int old = t.quieten();
    EXPECT_EQ(old, 1000);
    EXPECT_EQ(t.keepOnTopInterval(), 60000);
    t.restore(old);
    EXPECT_EQ(t.keepOnTopInterval(), 1000);
    t.quieten();
    // Activating the window brings back the normal interval even when no restore follows.
    t.windowActivated();
    EXPECT_EQ(t.keepOnTopInterval(), 1000);
}

} // namespace corner_timers_test
} // namespace
