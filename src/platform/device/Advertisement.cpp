/*
 * Drives an advertisement through loading, opening and closing as a chain of events on the main
 * thread's queue. A load goes to the network's worker first, which only posts the answer back.
 * Events in flight hold a weak reference to the shared Link instead of the advertisement itself,
 * and look up its owner when they run. A handler may destroy the advertisement, so each step that
 * follows a handler first checks what Fire returned.
 */
#include "device/Advertisement.h"

#include <chrono>

#include "device/AdNetwork.h"
#include "device/AdsSdk.h"
#include "device/MainThreadQueue.h"

namespace {

std::chrono::milliseconds AnswerDelay(AdFill fill) {
    return std::chrono::milliseconds(fill == AdFill::Slow ? 2000 : 100);
}

}  // namespace

Advertisement::Advertisement(AdKind kind, std::string unitId)
    : link(std::make_shared<Link>(Link{this})), kind(kind), unitId(std::move(unitId)) {}

Advertisement::~Advertisement() {
    Destroy();
}

void Advertisement::Destroy() {
    // Dropping the link is not enough: an event that is running holds it alive through `alive`,
    // and Fire then relies on the cleared owner to see the destruction.
    if (link) link->owner = nullptr;
    link.reset();
    loaded = false;
}

void Advertisement::Post(std::function<void(Advertisement&)> event) {
    MainThreadQueue::Main().Post([weak = std::weak_ptr<Link>(link), event = std::move(event)] {
        const auto alive = weak.lock();
        if (alive && alive->owner) event(*alive->owner);
    });
}

void Advertisement::Load(const AdRequest&) {
    if (!link) return;
    loaded = false;
    // Each load takes a new number, and AnswerLoad accepts only the latest. If load 1 is slow and
    // load 2 is not, answer 2 arrives after 100 ms and answer 1, after 2000 ms, is dropped.
    const unsigned generation = ++loadGeneration;
    const AdFill fill = AdsSdk::Fill();
    AdNetwork::Get().After(AnswerDelay(fill),
                           [generation, filled = fill != AdFill::Never, weak = std::weak_ptr<Link>(link)] {
                               // On the network's thread: only hand the answer over; `this` is touched on the
                               // frame loop.
                               MainThreadQueue::Main().Post([weak, generation, filled] {
                                   const auto alive = weak.lock();
                                   if (alive && alive->owner) alive->owner->AnswerLoad(generation, filled);
                               });
                           });
}

void Advertisement::AnswerLoad(unsigned generation, bool filled) {
    if (generation != loadGeneration) return;
    if (!filled) {
        Fire(onFailedToLoad, std::string("no house advertisement to fill the request (fill: never)"));
        return;
    }
    loaded = true;
    Fire(onLoaded);
}

void Advertisement::Show() {
    if (!link) return;
    if (!loaded) {
        Post([](Advertisement& ad) {
            ad.Fire(ad.onFailedToShow, std::string("the advertisement is not loaded"));
        });
        return;
    }
    // Cleared at once, before the queued opening runs, so a second Show in the same frame reports
    // onFailedToShow.
    loaded = false;
    Post([](Advertisement& ad) { ad.Open(); });
}

void Advertisement::Open() {
    // On false the object may already be deleted, so no member may be touched after it.
    if (!Fire(onOpening)) return;
    AdPresenter* presenter = AdsSdk::Presenter();
    if (!presenter) {
        Close(true);
        return;
    }
    presenter->Show(kind, [weak = std::weak_ptr<Link>(link)](bool watchedToEnd) {
        MainThreadQueue::Main().Post([weak, watchedToEnd] {
            const auto alive = weak.lock();
            if (alive && alive->owner) alive->owner->Close(watchedToEnd);
        });
    });
}

void Advertisement::Close(bool watchedToEnd) {
    // The reward step comes first and may destroy the advertisement, in which case onClosed must
    // not be read.
    if (watchedToEnd && !OnWatchedToEnd()) return;
    Fire(onClosed);
}
