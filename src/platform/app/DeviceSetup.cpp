#include "app/DeviceSetup.h"

#include <chrono>
#include <thread>

#include "device/AdsSdk.h"
#include "device/DataDirectory.h"
#include "device/DeviceClock.h"
#include "device/DeviceInfo.h"
#include "device/DeviceServices.h"
#include "device/HttpRequest.h"
#include "scene/FrameLoop.h"
#include "scene/Time.h"

namespace {
// A web server answers on the machine's time, and a headless frame takes far less of it than the
// game time it stands for: while a request is out, each frame waits until the machine has caught up
// with the game, so that a run of so many frames gives the server as long as a player would. It
// waits no longer: a silent server is given up by the request's own limit, counted in game time.
void KeepUpWithWebRequests() {
    using Steady = std::chrono::steady_clock;
    static bool out = false;
    static DeviceClock::Clock::time_point gameSince;
    static Steady::time_point machineSince;
    if (HttpRequest::InFlight() == 0) {
        out = false;
        return;
    }
    if (!out) {
        out = true;
        gameSince = DeviceClock::Now();
        machineSince = Steady::now();
    }
    const Steady::time_point due = machineSince + (DeviceClock::Now() - gameSince);
    while (HttpRequest::InFlight() > 0 && Steady::now() < due) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        HttpRequest::Poll();
    }
}
}  // namespace

void SetUpDevice(const Options& options) {
    if (!options.dataDir.empty()) DataDirectory::Set(options.dataDir);
    if (!options.language.empty()) DeviceInfo::SetLanguageOverride(options.language);
    if (!options.headless) {
        FrameLoop::AddService([] { DeviceServices::PollFrame(); });
        return;
    }
    // A scripted run keeps the device services on game time: the advertisement network answers
    // after so many frames, however fast the machine runs them, so a run's dump stays the same.
    DeviceClock::Stop();
    FrameLoop::AddService([] {
        DeviceClock::Advance(std::chrono::duration_cast<DeviceClock::Clock::duration>(
            std::chrono::duration<double>(Time::deltaTime)));
        while (!AdsSdk::NetworkSettled())
            std::this_thread::yield();
        DeviceServices::PollFrame();
        KeepUpWithWebRequests();
    });
}
