#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "device/AdTypes.h"

// One advertisement of the house network for one unit identifier; the common part of
// InterstitialAd and RewardedAd. Frame-loop thread only; its events run there too, from
// MainThreadQueue::Main().Drain(), never from inside Load or Show.
//
// Load -> onLoaded (IsLoaded() turns true) or onFailedToLoad.
// Show on a loaded advertisement -> onOpening, the overlay (AdsSdk::SetPresenter), then
// onClosed; a rewarded one reports its reward just before onClosed when it was watched to the
// end. Show on one that is not loaded -> onFailedToShow. An advertisement shows once: Load
// again for the next. Handlers may destroy the advertisement; later events then never come.
class Advertisement {
public:
    virtual ~Advertisement();
    Advertisement(const Advertisement&) = delete;
    Advertisement& operator=(const Advertisement&) = delete;

    // A new Load replaces one still unanswered, whose answer is dropped.
    void Load(const AdRequest& request = {});
    bool IsLoaded() const { return loaded; }
    void Show();
    // No event fires after this, not even one already on its way; the object stays usable
    // only for destruction. The destructor does the same.
    void Destroy();

    AdKind Kind() const { return kind; }
    const std::string& UnitId() const { return unitId; }

    std::function<void()> onLoaded;
    std::function<void(const std::string& error)> onFailedToLoad;
    std::function<void()> onOpening;
    std::function<void(const std::string& error)> onFailedToShow;
    std::function<void()> onClosed;

protected:
    Advertisement(AdKind kind, std::string unitId);

    // Runs `handler` if it is set; false when the handler destroyed this advertisement.
    template <class... Args, class... Values>
    bool Fire(const std::function<void(Args...)>& handler, Values&&... values) {
        const std::weak_ptr<Link> self = link;
        if (const auto copy = handler) copy(std::forward<Values>(values)...);
        const auto alive = self.lock();
        return alive && alive->owner;
    }

    // A shown advertisement was watched to the end; false when a handler destroyed it.
    virtual bool OnWatchedToEnd() { return true; }

private:
    // Events in flight hold a weak reference to this, so that they see a destroyed owner.
    struct Link {
        Advertisement* owner;
    };

    void Post(std::function<void(Advertisement&)> event);
    void AnswerLoad(unsigned generation, bool filled);
    void Open();
    void Close(bool watchedToEnd);

    std::shared_ptr<Link> link;
    AdKind kind;
    std::string unitId;
    unsigned loadGeneration = 0;
    bool loaded = false;
};
