#include <gtest/gtest.h>

#include <cmath>

#include "app/WindowPacer.h"

namespace {
// A window on a simulated clock: each frame takes `work` seconds to draw; presenting returns at
// once, or, with `refreshHz` > 0, at the display's next refresh (but for the first `queued` frames,
// which the display's queue takes at once); then the pacer's sleep is added.
struct PlayedRun {
    int frames = 0;
    double seconds = 0.0;
    double slept = 0.0;
};

PlayedRun Play(WindowPacer& pacer, double work, double refreshHz, double seconds, double oversleep = 0.0,
               int queued = 0) {
    PlayedRun run;
    double now = 0.0;
    while (now < seconds) {
        now += work;
        if (refreshHz > 0.0 && run.frames >= queued) now = std::ceil(now * refreshHz - 1e-9) / refreshHz;
        const double sleep = pacer.SleepAfterPresent(now);
        EXPECT_GE(sleep, 0.0);
        if (sleep > 0.0) now += sleep + oversleep;
        run.slept += sleep;
        ++run.frames;
    }
    run.seconds = now;
    return run;
}

double Fps(const PlayedRun& run) {
    return run.frames / run.seconds;
}

TEST(WindowPacer, FastFramesOnADisplayThatDoesNotWaitAreHeldToTheRefreshRate) {
    struct Case {
        const char* name;
        bool presentWaits;  // what the driver claimed
        double work;
        double oversleep;  // how late the system wakes
    };
    const Case cases[] = {
        {"swap interval refused", false, 0.002, 0.0},
        {"accepted but presenting returns at once", true, 0.002, 0.0},
        {"accepted, returns at once, frames at three quarters of the period", true, 0.0125, 0.0},
        {"refused, and every sleep wakes a millisecond late", false, 0.002, 0.001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowPacer pacer(60.0, c.presentWaits);
        const PlayedRun run = Play(pacer, c.work, 0.0, 20.0, c.oversleep);
        EXPECT_TRUE(pacer.capping());
        EXPECT_NEAR(Fps(run), 60.0, 1.0);
        // The rest of each period is slept, not drawn.
        EXPECT_GT(run.slept, 0.9 * (run.seconds - run.frames * c.work));
    }
}

TEST(WindowPacer, NeverSleepsWhereTheDisplayWaitsOrTheFrameIsSlow) {
    struct Case {
        const char* name;
        bool presentWaits;
        double work;
        double displayHz;  // 0: presenting returns at once
        int queued = 0;
    };
    const Case cases[] = {
        // A display a little faster than it reports must not be slowed to the reported rate.
        {"display waits, fast frames", true, 0.002, 60.05},
        {"display waits, frames missing every other refresh", true, 0.020, 60.0},
        {"no wait, frames slower than the refresh", false, 0.030, 0.0},
        {"display waits at 144 Hz", true, 0.001, 144.0},
        {"display waits after queueing its first three frames", true, 0.002, 60.0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowPacer pacer(c.displayHz > 0.0 ? std::round(c.displayHz) : 60.0, c.presentWaits);
        const PlayedRun run = Play(pacer, c.work, c.displayHz, 10.0, 0.0, c.queued);
        EXPECT_EQ(run.slept, 0.0);
        EXPECT_EQ(pacer.capping(), !c.presentWaits);
    }
}

TEST(WindowPacer, AStallIsNotFollowedByABurstOfFrames) {
    WindowPacer pacer(60.0, false);
    double now = 0.0;
    for (int i = 0; i < 60; ++i) {
        now += 0.002;
        now += pacer.SleepAfterPresent(now);
    }
    now += 0.5;  // one frame takes half a second (a scene loads)
    EXPECT_EQ(pacer.SleepAfterPresent(now), 0.0);
    for (int i = 0; i < 10; ++i) {
        now += 0.002;
        const double sleep = pacer.SleepAfterPresent(now);
        EXPECT_NEAR(sleep, pacer.period() - 0.002, 1e-9) << "frame " << i;
        now += sleep;
    }
}

TEST(WindowPacer, AnUnknownRefreshRateIsTakenAsSixty) {
    WindowPacer pacer(0.0, false);
    EXPECT_NEAR(Fps(Play(pacer, 0.001, 0.0, 10.0)), 60.0, 1.0);
}
}  // namespace
