#pragma once

#include <deque>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "game/core/SingletonComponent.h"
#include "game/core/Thing.h"

class RectTransform;
class Camera;
class DizorController;

// The registry of every Thing. Its endless walk measures distance, view, sight and ray state a
// few Things per frame; additions and removals wait in queues until the walk's pass ends, so the
// registry never changes under a walk that is waiting for the next frame.
class ThingManager : public SingletonComponent<ThingManager> {
public:
    static constexpr int kBatch = 31;

    Ref<RectTransform> SiteLeftBottom;
    Ref<RectTransform> SiteRightTop;
    std::deque<Ref<Thing>> AddQueueThings;
    std::deque<Ref<Thing>> RemoveQueueThings;

    // Keyed by ThingId, iterated in the order keys first entered (ties in the enemy queries).
    class Registry {
    public:
        void Put(const std::string& id, const Ref<Thing>& thing);
        void Erase(const std::string& id);
        // Drops the entries whose Thing no longer exists.
        void EraseGone();
        const Ref<Thing>* Find(const std::string& id) const;
        size_t size() const { return entries.size(); }
        bool empty() const { return entries.empty(); }
        const std::pair<std::string, Ref<Thing>>& operator[](size_t i) const { return entries[i]; }
        auto begin() const { return entries.begin(); }
        auto end() const { return entries.end(); }

    private:
        std::vector<std::pair<std::string, Ref<Thing>>> entries;
        std::unordered_map<std::string, size_t> index;
    };
    Registry Things;

    void Start() override;

    void AddThing(Thing& thing);
    void RemoveThing(Thing& thing);
    void SyncEnemys();

    static bool CheckInCamera(const Vec3& viewPoint, float margin);
    static bool CheckInSite(const Vec3& viewPoint, const Vec3& vpMin, const Vec3& vpMax, float margin);

    // Passes the walk has completed and Things it has measured, for tests and benchmarks of its
    // pacing.
    int passes() const { return passCount; }
    long long measured() const { return measuredCount; }

private:
    Routine CheckOneByOne();
    void SightFrame(const Camera& cam);
    // With what a batch reads once: the game camera and Dizor, either of which may be absent.
    void Measure(Thing& thing, const Camera* cam, const DizorController* dizor);
    void CastRays(Thing& thing, const Vec3& origin, float length);

    RoutineHandle c_CheckOneByOne;
    int count = 0;
    Vec3 vpMin, vpMax;
    int passCount = 0;
    long long measuredCount = 0;
};
