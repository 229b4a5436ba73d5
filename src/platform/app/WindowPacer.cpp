#include "app/WindowPacer.h"

namespace {
// A display that waits for its refresh cannot show a span of frames in less than that many periods;
// the first frames may slip into its queue unseen, so it takes spans in a row this short to tell.
constexpr int kSpanFrames = 8;
constexpr double kShortSpan = 0.9 * kSpanFrames;
constexpr int kEarlySpansToDistrust = 2;
constexpr double kDefaultHz = 60.0;
}  // namespace

WindowPacer::WindowPacer(double refreshHz, bool presentWaits)
    : framePeriod(1.0 / (refreshHz > 0.0 ? refreshHz : kDefaultHz)), trustDisplay(presentWaits) {}

double WindowPacer::SleepAfterPresent(double now) {
    if (!started) {
        started = true;
        deadline = now;
        spanStart = now;
        return 0.0;
    }
    if (trustDisplay) WatchDisplay(now);
    deadline += framePeriod;
    // A frame that ran late starts the count again from now rather than catching up in a burst.
    if (trustDisplay || now >= deadline) {
        deadline = now;
        return 0.0;
    }
    return deadline - now;
}

void WindowPacer::WatchDisplay(double now) {
    if (++spanFrames < kSpanFrames) return;
    const bool early = now - spanStart < kShortSpan * framePeriod;
    earlySpans = early ? earlySpans + 1 : 0;
    if (earlySpans >= kEarlySpansToDistrust) trustDisplay = false;
    spanStart = now;
    spanFrames = 0;
}
