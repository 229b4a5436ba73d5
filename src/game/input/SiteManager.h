#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/core/SingletonComponent.h"
#include "game/input/SiteInfo.h"

class Enemy;
class RectTransform;
class Image;

// The lock-on sight on the HUD: the sight in force, its animated size, and the locked enemies
// (the nearest reachable ones in range, at most the sight's lock-on count), which every attack
// hurts.
class SiteManager : public SingletonComponent<SiteManager> {
public:
    Ref<Image> myImage;
    Ref<RectTransform> myRect;
    std::shared_ptr<SiteInfo> NormalSite;
    std::shared_ptr<SiteInfo> CurrentSite;
    RoutineHandle c_ChangingSize;
    Color targetColor;
    Color LockOnColor = Color::Hex(0xE74C3C, 0.8f);
    Color ClearColor = Color(1, 1, 1, 0.7f);
    RoutineHandle c_ChangingColor;
    // Keyed by the enemy's ThingId, enumerated nearest first (insertion order).
    std::vector<std::pair<std::string, Ref<Enemy>>> LockedOnEnemys;

    void SubAwake() override;
    // Every frame: the locked targets are rebuilt and the tint follows them.
    void Update() override { ChangeLock(); }
    void ChangeLock();
    void ChangeColor(bool show);
    // The point of the line (or segment) p1-p2 nearest to p across the ground (x and z), at p's
    // height.
    static Vec3 nearestPointOnLine3(const Vec3& p1, const Vec3& p2, const Vec3& p, bool isSegment);
    void SetSite(const std::shared_ptr<SiteInfo>& siteInfo);
    void ClearSize();
    static bool IsSameSite(const SiteInfo& a, const SiteInfo& b);
    const std::vector<std::pair<std::string, Ref<Enemy>>>& GetLockedEnemys() const { return LockedOnEnemys; }

private:
    Routine ChangingSite(std::shared_ptr<SiteInfo> newSite);
    Routine ChangingColor();
};
