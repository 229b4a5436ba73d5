#pragma once

// Keeps a window from drawing more frames than its display can show. Where presenting waits for the
// display's refresh, that wait paces the game and the pacer never sleeps; where it does not (the
// driver refused a swap interval, or the display takes every frame at once, as a virtual frame
// buffer does) the pacer holds the frames to the refresh rate by sleeping until the next frame's
// deadline, so that a window at rest does not burn a core.
class WindowPacer {
public:
    // `presentWaits`: the driver accepted waiting for the refresh; it is believed until frames are
    // seen arriving faster than the display shows them.
    WindowPacer(double refreshHz, bool presentWaits);

    // After each present, with the time now in seconds on a steady clock: how long to sleep before
    // starting the next frame (0 to start at once).
    double SleepAfterPresent(double now);

    // True once the frames are held by sleeping rather than by the display.
    bool capping() const { return !trustDisplay; }
    double period() const { return framePeriod; }

private:
    void WatchDisplay(double now);

    double framePeriod;
    bool trustDisplay;
    bool started = false;
    double deadline = 0.0;   // when the frame being drawn was due to start
    double spanStart = 0.0;  // the present that opened the span of frames being timed
    int spanFrames = 0;
    int earlySpans = 0;
};
