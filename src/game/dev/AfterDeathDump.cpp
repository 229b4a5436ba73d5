/*
 * Reads the scene without changing it, to describe the death panel, reset cover, advertisements
 * and banner in a JSON dump and to list the controls that can be tapped. Both entry points look
 * their components up afresh on each call, and an absent one gives false, 0, null or no entry
 * instead of a failure. The dump's dead panel and banner need only be active in the hierarchy,
 * while most listed controls must also have their centre inside the window.
 */
#include "game/dev/AfterDeathDump.h"

#include <nlohmann/json.hpp>

#include "device/InterstitialAd.h"
#include "device/RewardedAd.h"
#include "game/ads/AdUnitHolder.h"
#include "game/ads/HouseAdPresenter.h"
#include "game/ads/MyAds.h"
#include "game/ads/NewAdsManager.h"
#include "game/ads/RewardedAdButton.h"
#include "game/dev/Cheat.h"
#include "game/dev/OnCheat.h"
#include "game/save/Reset.h"
#include "game/ui/DeadPanelManager.h"
#include "scene/Engine.h"
#include "scene/Screen.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"

namespace {
using Json = nlohmann::ordered_json;

// An object that is itself active but sits under an inactive parent counts as hidden.
const SceneObject* Shown(const SceneObject* obj) {
    return obj && obj->activeInHierarchy() ? obj : nullptr;
}

// A control sliding in or out counts once its centre is inside the window.
const SceneObject* OnScreen(const SceneObject* obj) {
    const RectTransform* rt = Shown(obj) ? obj->GetComponent<RectTransform>() : nullptr;
    if (!rt) return nullptr;
    const Rect r = rt->ScreenRect();
    // A control 200 wide at x = -120 has its centre at -20 and is left out; at x = -90 the centre
    // is 10 and it passes. The window's edges count as inside.
    const float x = r.x + r.width * 0.5f, y = r.y + r.height * 0.5f;
    return x >= 0 && y >= 0 && x <= static_cast<float>(Screen::width) &&
                   y <= static_cast<float>(Screen::height)
               ? obj
               : nullptr;
}

const SceneObject* DeadPanel(const Scene& scene) {
    const DeadPanelManager* dead = scene.FindObjectOfType<DeadPanelManager>();
    return dead && dead->Panel ? Shown(&dead->Panel->sceneObject()) : nullptr;
}

// The named control among the panel's children.
const SceneObject* Child(const SceneObject* panel, const std::string& name) {
    // Accepting null lets callers pass a panel lookup straight in.
    if (!panel) return nullptr;
    const Transform& t = panel->transform();
    // Searches direct children only, and the first one with the name decides, even if it turns out
    // to be off screen.
    for (int i = 0; i < t.childCount(); ++i)
        if (t.GetChild(i).sceneObject().name == name) return OnScreen(&t.GetChild(i).sceneObject());
    return nullptr;
}

float CoverOpacity(const Scene& scene) {
    const Reset* reset = scene.FindObjectOfType<Reset>();
    // An inactive cover reports 0 whatever alpha its colour still holds; an active one at 0.456
    // reports 0.46.
    if (!reset || !reset->Panel || !reset->Panel->sceneObject().activeInHierarchy()) return 0.0f;
    // Two decimals: enough to follow the fade, and the same bytes for the same frame.
    return std::round(reset->Panel->color.a * 100.0f) / 100.0f;
}

Json Ads(const Scene& scene) {
    const NewAdsManager* ads = scene.FindObjectOfType<NewAdsManager>();
    if (!ads) return nullptr;
    const HouseAdPresenter* presenter = scene.FindObjectOfType<HouseAdPresenter>();
    const RewardedAdButton* button = scene.FindObjectOfType<RewardedAdButton>();
    // Guards the ShownKind call below, so the kind is asked for only while the presenter is
    // showing something.
    const bool drawn = presenter && presenter->IsShowing();
    Json o;
    o["interstitialLoaded"] = ads->interstitialAd && ads->interstitialAd->IsLoaded();
    o["rewardedLoaded"] = ads->rewardedAd && ads->rewardedAd->IsLoaded();
    // This answer comes from the manager, whereas the kind comes from the presenter.
    o["showing"] = ads->Showing();
    o["kind"] = !drawn                                           ? Json(nullptr)
                : presenter->ShownKind() == AdKind::Interstitial ? Json("interstitial")
                                                                 : Json("rewarded");
    o["rewardedButton"] = button && button->showing;
    // The unit holder's flag, which the developer panel's "Ads off" clears.
    const AdUnitHolder* holder = scene.FindObjectOfType<AdUnitHolder>();
    // Null means there is no holder, which stays distinct from a flag that is false.
    o["enable"] = holder ? Json(holder->enable) : Json(nullptr);
    return o;
}
}  // namespace

template <class JsonType>
void AfterDeathDump::AddTo(const Scene& scene, JsonType& dump) {
    // Indexing creates the panels object if it is not there yet and otherwise touches just the
    // named key.
    dump["panels"]["dead"] = DeadPanel(scene) != nullptr;
    dump["panels"]["reset"] = CoverOpacity(scene);
    const Cheat* cheat = scene.FindObjectOfType<Cheat>();
    dump["panels"]["dev"] = cheat && cheat->sceneObject().activeInHierarchy();
    dump["ads"] = Ads(scene);
    const MyAds* promo = scene.FindObjectOfType<MyAds>();
    // Only the first entry of AdObjs is treated as the banner, and the list is tested first
    // because front on an empty vector is undefined.
    const SceneObject* banner = promo && !promo->AdObjs.empty() ? promo->AdObjs.front().get() : nullptr;
    JsonType shown;
    shown["shown"] = Shown(banner) != nullptr;
    shown["address"] =
        promo && !promo->latestStorePath.empty() ? JsonType(promo->latestStorePath) : JsonType(nullptr);
    dump["banner"] = promo ? shown : JsonType(nullptr);
}
// The template's body lives in this source file, so other files can link to it only through this
// instantiation; another JSON type would need its own line.
template void AfterDeathDump::AddTo<Json>(const Scene&, Json&);

std::vector<std::pair<std::string, const SceneObject*>> AfterDeathDump::Controls(const Scene& scene) {
    // The pointers are borrowed from the scene and last no longer than the objects they name.
    // Entries follow the order of the checks below.
    std::vector<std::pair<std::string, const SceneObject*>> list;
    const SceneObject* dead = DeadPanel(scene);
    for (const char* name : {"TapReset", "NoAdReset"})
        if (const SceneObject* c = Child(dead, name)) list.emplace_back(name, c);
    const RewardedAdButton* button = scene.FindObjectOfType<RewardedAdButton>();
    if (button && button->showing && OnScreen(button->ButtonObj.get()))
        list.emplace_back("ShowRewardedAd", button->ButtonObj.get());
    const HouseAdPresenter* presenter = scene.FindObjectOfType<HouseAdPresenter>();
    // Tests activity alone, so unlike the other controls this one is listed wherever its centre
    // lies.
    if (presenter && presenter->IsShowing() && Shown(presenter->CloseButton.get()))
        list.emplace_back("AdClose", presenter->CloseButton.get());
    const MyAds* promo = scene.FindObjectOfType<MyAds>();
    if (promo && !promo->AdObjs.empty())
        if (const SceneObject* banner = OnScreen(promo->AdObjs.front().get()))
            list.emplace_back("Banner", banner);
    if (const OnCheat* spot = scene.FindObjectOfType<OnCheat>(); spot && OnScreen(&spot->sceneObject()))
        list.emplace_back("OnCheat", &spot->sceneObject());
    const Cheat* cheat = scene.FindObjectOfType<Cheat>();
    for (const char* name : {"TapMoneyMax", "Warp", "ResetData", "AdToggle"})
        if (const SceneObject* c = Child(cheat ? &cheat->sceneObject() : nullptr, name))
            list.emplace_back(name, c);
    return list;
}
