/*
 * Rebuilds the set of locked enemies each frame and animates the sight's size and tint. ChangeLock
 * asks EnemyManager for targets within CurrentSite's limits, calls LockOut on those dropped and
 * LockOn on those found, then passes the result to ChangeColor. SetSite and ClearSize swap the
 * sight and restart the size routine. Size and tint each have one routine handle, stopped before a
 * new start so that two routines do not pull at the same property.
 */
#include "game/input/SiteManager.h"

#include <algorithm>

#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyManager.h"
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
    // An equal sight is skipped so that the size animation does not begin anew; sizes within
    // 0.00001 units count as equal.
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

// The pointer is taken by value so the sight outlives the frames the routine waits through. t
// reaches 1 after about half a second, and that last step lands on the new size.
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

void SiteManager::ChangeLock() {
    // Asked quietly: a scene without enemies (the rooftop stage) is no fault, every frame.
    const EnemyManager* enemies = scene().FindSingle<EnemyManager>();
    std::vector<std::pair<std::string, Ref<Enemy>>> found;
    if (enemies && CurrentSite)
        found = enemies->GetReachRayAndInDistanceEnmey(CurrentSite->Distance, CurrentSite->MaxLockOn);
    for (auto& [id, enemy] : LockedOnEnemys) {
        const bool kept =
            std::any_of(found.begin(), found.end(), [&id](const auto& e) { return e.first == id; });
        if (!kept && enemy) enemy->LockOut();
    }
    // LockOn is repeated each frame for enemies already locked, not just for new ones.
    for (auto& entry : found)
        if (entry.second) entry.second->LockOn();
    LockedOnEnemys = std::move(found);
    ChangeColor(!LockedOnEnemys.empty());
}

void SiteManager::ChangeColor(bool show) {
    // targetColor doubles as the lock state: a change starts only from the opposite colour, so
    // calling this each frame does not restart a running fade.
    const Color& from = show ? ClearColor : LockOnColor;
    if (targetColor != from) return;
    StopRoutine(c_ChangingColor);
    targetColor = show ? LockOnColor : ClearColor;
    c_ChangingColor = StartRoutine(ChangingColor());
}

Routine SiteManager::ChangingColor() {
    float t = 0.0f;
    for (;;) {
        t = std::min(t + 2.0f * Time::deltaTime, 1.0f);
        if (myImage) myImage->color = Color::Lerp(myImage->color, targetColor, t);
        if (t >= 1.0f) co_return;
        co_await NextFrame();
    }
}

Vec3 SiteManager::nearestPointOnLine3(const Vec3& p1, const Vec3& p2, const Vec3& p, bool isSegment) {
    const Vec3 d = p2 - p1;
    const float lengthSq = d.x * d.x + d.y * d.y + d.z * d.z;
    // Coinciding ends give no direction and a zero divisor.
    if (lengthSq == 0.0f) return p1;
    const float t = ((p.z - p1.z) * d.z + (p.x - p1.x) * d.x) / lengthSq;
    if (isSegment && t < 0.0f) return p1;
    if (isSegment && t > 1.0f) return p2;
    return Vec3((1.0f - t) * p1.x + t * p2.x, p.y, (1.0f - t) * p1.z + t * p2.z);
}
