#include "game/ads/HouseAdPresenter.h"

#include <cmath>

#include "device/AdsSdk.h"
#include "game/items/ItemDefine.h"
#include "game/items/ItemType.h"
#include "game/ui/Lang.h"
#include "ui/Image.h"
#include "ui/Text.h"

void HouseAdPresenter::Awake() {
    if (!CheckInstance()) return;
    if (Panel) Panel->SetActive(false);
    AdsSdk::SetPresenter(this);
}

void HouseAdPresenter::OnDestroy() {
    if (AdsSdk::Presenter() == this) AdsSdk::SetPresenter(nullptr);
    // An advertisement still open when the scene goes is closed unwatched, so the SDK is not left
    // waiting for it.
    if (auto done = std::exchange(closed, nullptr)) done(false);
}

void HouseAdPresenter::Show(AdKind shownKind, std::function<void(bool watchedToEnd)> onClosed) {
    // A second advertisement replaces one still open, which closes unwatched.
    if (auto earlier = std::exchange(closed, nullptr)) earlier(false);
    closed = std::move(onClosed);
    kind = shownKind;
    elapsed = 0.0f;
    if (Panel) Panel->SetActive(true);
    if (Picture) Picture->sceneObject().SetActive(kind == AdKind::Interstitial);
    if (Title) Title->sceneObject().SetActive(kind == AdKind::Interstitial);
    if (Countdown) Countdown->sceneObject().SetActive(kind == AdKind::Rewarded);
    if (CloseButton) CloseButton->SetActive(kind == AdKind::Rewarded);
    if (kind == AdKind::Interstitial) ShowNextItem();
    ShowCountdown();
}

void HouseAdPresenter::Update() {
    if (!closed) return;
    elapsed += Time::deltaTime;
    if (kind == AdKind::Interstitial) {
        if (CloseButton && elapsed >= CloseAfter) CloseButton->SetActive(true);
        return;
    }
    ShowCountdown();
    if (elapsed < RewardedLength) return;
    if (Panel) Panel->SetActive(false);
    if (auto done = std::exchange(closed, nullptr)) done(true);
}

void HouseAdPresenter::Close() {
    if (!closed) return;
    // The interstitial's control is not there before its time; a tap that still arrives does nothing.
    if (kind == AdKind::Interstitial && elapsed < CloseAfter) return;
    if (Panel) Panel->SetActive(false);
    if (auto done = std::exchange(closed, nullptr)) done(false);
}

// The shop's kinds in turn, those with a picture: each interstitial advertises the next one.
void HouseAdPresenter::ShowNextItem() {
    ItemDefine* items = ItemDefine::Ins(scene());
    if (!items) return;
    for (int tries = 0; tries < ItemTypeCount; ++tries) {
        const auto type = static_cast<ItemType>(shownItems++ % ItemTypeCount);
        Texture2D* icon = items->GetIconFromItemType(type);
        if (!icon) continue;
        // The catalogue owns its icons for as long as the scene lives, and so outlives this view.
        if (Picture) Picture->sprite = Sprite{std::shared_ptr<Texture2D>(std::shared_ptr<Texture2D>{}, icon)};
        if (Title) Title->text = Lang::GetLang(items->GetItemConsiderLevel(type, 0).DefaultName);
        return;
    }
}

void HouseAdPresenter::ShowCountdown() {
    if (!Countdown || kind != AdKind::Rewarded) return;
    const int left = static_cast<int>(std::ceil(std::max(RewardedLength - elapsed, 0.0f)));
    Countdown->text = std::to_string(left);
}
