#include "app/DeviceSetup.h"

#include <chrono>
#include <thread>

#include "device/AdsSdk.h"
#include "device/DataDirectory.h"
#include "device/DeviceClock.h"
#include "device/DeviceInfo.h"
#include "device/DeviceServices.h"
#include "scene/FrameLoop.h"
#include "scene/Time.h"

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
    });
}
