#pragma once

// The device services' share of a frame, for the frame loop to call once per frame before
// the components update: advances the web requests, then runs what other threads posted
// to MainThreadQueue::Main() (advertisement events among them).
class DeviceServices {
public:
    static void PollFrame();
};
