#include "game/input/SiteManager.h"

#include "ui/Image.h"
#include "ui/RectTransform.h"

void SiteManager::SubAwake() {
    NormalSite = std::make_shared<SiteInfo>(Vec2(600, 600), 20.0f, 2);
    CurrentSite = NormalSite;
    targetColor = ClearColor;
    myImage = Ref<Image>(GetComponent<Image>());
    myRect = Ref<RectTransform>(GetComponent<RectTransform>());
    ClearSize();
}

bool SiteManager::IsSameSite(const SiteInfo& a, const SiteInfo& b) {
    float dw = a.Size.x - b.Size.x, dh = a.Size.y - b.Size.y;
    return dw * dw + dh * dh < 1e-10f && a.Distance == b.Distance && a.MaxLockOn == b.MaxLockOn;
}

void SiteManager::SetSite(const std::shared_ptr<SiteInfo>& siteInfo) {
    if (!siteInfo || (CurrentSite && IsSameSite(*siteInfo, *CurrentSite))) return;
    CurrentSite = siteInfo;
    StopRoutine(c_ChangingSize);
    c_ChangingSize = StartRoutine(ChangingSite(CurrentSite));
}

void SiteManager::ClearSize() {
    CurrentSite = NormalSite;
    StopRoutine(c_ChangingSize);
    c_ChangingSize = StartRoutine(ChangingSite(CurrentSite));
}

Routine SiteManager::ChangingSite(std::shared_ptr<SiteInfo> newSite) {
    float t = 0.0f;
    for (;;) {
        t = std::min(t + 2.0f * Time::deltaTime, 1.0f);
        if (myRect && newSite) {
            Vec2 size = myRect->sizeDelta();
            myRect->SetSizeDelta(size + (newSite->Size - size) * t);
        }
        if (t >= 1.0f) co_return;
        co_await NextFrame();
    }
}
