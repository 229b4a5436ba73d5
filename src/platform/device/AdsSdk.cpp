/*
 * Holds the process-wide fill and presenter settings and forwards timing questions to the ad
 * network. Initialization is a delayed network job that posts the completion callback to the main
 * thread's queue.
 */
#include "device/AdsSdk.h"

#include <atomic>
#include <chrono>

#include "device/AdNetwork.h"
#include "device/MainThreadQueue.h"

namespace {

// A function-local static is built on first use, so the setting is ready even for calls made
// during static initialization.
std::atomic<AdFill>& FillSetting() {
    static std::atomic<AdFill> fill{AdFill::Always};
    return fill;
}

std::atomic<AdPresenter*>& PresenterSetting() {
    static std::atomic<AdPresenter*> presenter{nullptr};
    return presenter;
}

}  // namespace

void AdsSdk::Initialize(std::function<void()> onComplete) {
    AdNetwork::Get().After(std::chrono::milliseconds(50), [onComplete = std::move(onComplete)] {
        MainThreadQueue::Main().Post(onComplete);
    });
}

void AdsSdk::SetFill(AdFill fill) {
    FillSetting() = fill;
}

AdFill AdsSdk::Fill() {
    return FillSetting();
}

std::optional<AdFill> AdsSdk::FillFromName(std::string_view name) {
    if (name == "always") return AdFill::Always;
    if (name == "never") return AdFill::Never;
    if (name == "slow") return AdFill::Slow;
    // Names are matched exactly, so "Always" gives no value.
    return std::nullopt;
}

void AdsSdk::SetPresenter(AdPresenter* presenter) {
    PresenterSetting() = presenter;
}

AdPresenter* AdsSdk::Presenter() {
    return PresenterSetting();
}

bool AdsSdk::NetworkSettled() {
    return AdNetwork::Get().Settled();
}
