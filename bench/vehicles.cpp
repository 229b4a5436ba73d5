// The main scene's frame, headless, at full caps: thirty enemies (sharks among them) chasing,
// twenty arms and twenty vehicles about, and Dizor driving a truck in circles. Prints the median
// and longest frame, the median of the bare physics step of the same world measured in the same
// run and their ratio, and where the time of a frame goes, per seam, system and component type.
// Run it on one core (`taskset -c 0 build/bench/bench_vehicles`) for the figure the game is held to.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "MainSceneBench.h"
#include "game/arms/Arm.h"
#include "game/core/Arms.h"
#include "game/core/Vehicles.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyDefine.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/EnemySpawner.h"
#include "game/enemies/GroundEnemyBehaviour.h"
#include "game/input/InputProxy.h"
#include "game/items/ItemDefine.h"
#include "game/items/ItemManager.h"
#include "game/player/DizorController.h"
#include "game/settings/EnemyAmount.h"
#include "game/settings/ItemAmount.h"
#include "game/vehicles/Vehicle.h"
#include "navigation/NavAgent.h"
#include "navigation/NavMesh.h"
#include "physics/PhysicsWorld.h"
#include "scene/FrameLoop.h"
#include "scene/FrameProfile.h"

namespace {
constexpr float kDt = 1.0f / 60.0f;
constexpr int kEnemies = 30;
constexpr int kItems = 20;
constexpr int kWarmUp = 60 * 20;
constexpr int kMeasured = 60 * 10;

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// The wall time of each of kMeasured calls of `step` in milliseconds; `between` runs after each,
// outside the timing.
template <class Step, class Between>
std::vector<double> Timed(Step&& step, Between&& between) {
    std::vector<double> ms;
    for (int i = 0; i < kMeasured; ++i) {
        const auto start = std::chrono::steady_clock::now();
        step();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        between();
    }
    return ms;
}

// Every fourth enemy a shark up in the air (where this build has its template), the rest of the
// nine land kinds on the walking area round Dizor.
void PlaceEnemies(Scene& scene, const Vec3& centre) {
    EnemyDefine* define = EnemyDefine::Ins(scene);
    NavMesh& nav = scene.GetSystem<NavMesh>();
    int made = 0;
    for (int i = 0; made < kEnemies && i < kEnemies * 20; ++i) {
        const float angle = static_cast<float>(i) * 2.39996f;
        const float radius = 12.0f + static_cast<float>(i % 4) * 5.0f;
        const Vec3 around = centre + Vec3(std::cos(angle) * radius, 0, std::sin(angle) * radius);
        if (i % 4 == 0)
            if (Enemy* shark = define->CreateEnemy(EnemyType::Shark, 1)) {
                shark->transform().SetPosition(around + Vec3(0, 8, 0));
                ++made;
                continue;
            }
        const std::optional<Vec3> at = nav.SamplePosition(around, 3.0f);
        if (!at) continue;
        Enemy* e = define->CreateEnemy(static_cast<EnemyType>(made % 9), 1);
        if (!e) continue;
        e->transform().SetPosition(*at);
        if (NavAgent* agent = e->GetComponent<NavAgent>()) {
            agent->SetEnabled(false);
            e->transform().SetPosition(*at);
            agent->SetEnabled(true);
        }
        if (auto* b = e->GetComponent<GroundEnemyBehaviour>()) b->SetBehaviour(BehaviourType::ChaseAndFight);
        ++made;
    }
}

// Arms and vehicles of every kind in turn on a ring round Dizor, up to the cap of each.
void PlaceItems(Scene& scene, const Vec3& centre) {
    ItemDefine* define = ItemDefine::Ins(scene);
    ItemManager* items = ItemManager::Ins(scene);
    if (!define || !items) return;
    Transform* arms = Arms::Ins(scene) ? &Arms::Ins(scene)->transform() : nullptr;
    Transform* vehicles = Vehicles::Ins(scene) ? &Vehicles::Ins(scene)->transform() : nullptr;
    const ItemType vehicleKinds[] = {ItemType::Scooter, ItemType::Truck, ItemType::Tank, ItemType::AirPlane};
    for (int i = 0; static_cast<int>(items->arms.size()) < kItems && i < kItems * 2; ++i) {
        const Template* t = define->GetTemplate(static_cast<ItemType>(i % 10));
        if (!t || !*t) continue;
        const float angle = static_cast<float>(i) * 0.7f;
        SceneObject& obj = scene.Instantiate(*t, arms);
        obj.transform().SetPosition(centre + Vec3(std::cos(angle) * 6.0f, 0.5f, std::sin(angle) * 6.0f));
    }
    for (int i = 0; static_cast<int>(items->vehicles.size()) < kItems && i < kItems * 2; ++i) {
        const Template* t = define->GetTemplate(vehicleKinds[i % 4]);
        if (!t || !*t) continue;
        // On the street in two files, ahead of and behind Dizor, out of the way of his circles and
        // well within the distance at which vehicles are taken away.
        const float side = (i / 2) % 2 ? 1.0f : -1.0f;
        SceneObject& obj = scene.Instantiate(*t, vehicles);
        obj.transform().SetPosition(centre +
                                    Vec3((i % 2) * 10.0f - 5.0f, 0.5f, side * (25.0f + (i / 4) * 10.0f)));
        if (Vehicle* v = obj.GetComponent<Vehicle>()) v->Initialize();
    }
}

Vehicle* FirstOf(Scene& scene, ItemType type) {
    for (Vehicle* v : scene.FindObjectsOfType<Vehicle>())
        if (v->itemType == type) return v;
    return nullptr;
}
}  // namespace

int main() {
    Scene& scene = bench::LoadMainScene(false);
    DizorController* dizor = DizorController::Ins(scene);
    InputProxy* input = InputProxy::Ins(scene);
    if (!dizor || !input) {
        std::fprintf(stderr, "vehicles: the main scene has no Dizor or no input\n");
        return 1;
    }
    if (EnemySpawner* spawner = EnemySpawner::Ins(scene)) spawner->SetEnabled(false);
    if (EnemyAmount* amount = EnemyAmount::Ins(scene)) amount->ValueChanged("High");
    if (ItemAmount* amount = ItemAmount::Ins(scene)) amount->ValueChanged("High");
    FrameLoop loop;
    // Bites and blows are part of the frame, but Dizor must stay in his seat: every hit falls in
    // the grace after the last one.
    auto keepAlive = [&] {
        dizor->Hp = DizorController::MaxHp;
        dizor->GotDamageElapsed = 0.0f;
    };
    for (int i = 0; i < 120; ++i)
        loop.Step(scene, kDt);
    const Vec3 centre = dizor->transform().position();
    PlaceEnemies(scene, centre);
    PlaceItems(scene, centre);
    loop.Step(scene, kDt);
    Vehicle* ride = FirstOf(scene, ItemType::Truck);
    if (ride) {
        dizor->SetVehicle(ride);
        input->HoldingAccel = true;
        input->HandlingValue = 0.6f;
    }
    for (int i = 0; i < kWarmUp; ++i) {
        loop.Step(scene, kDt);
        keepAlive();
    }

    // The split first, then the frame timed on its own: timing each component's every call adds
    // some twentieth to the profiled frame, which is not the game's.
    FrameProfile profile;
    const std::vector<double> profiled = bench::TimedFrames(loop, scene, profile, kMeasured, kDt, keepAlive);
    std::vector<double> frames = Timed([&] { loop.Step(scene, kDt); }, keepAlive);
    // The same world's physics alone, one step of a frame's length at a time.
    PhysicsWorld& physics = scene.GetSystem<PhysicsWorld>();
    const std::vector<double> steps = Timed([&] { physics.OnFixedStep(scene, kDt); }, [] {});

    const ItemManager* items = ItemManager::Ins(scene);
    int sharks = 0, enemies = 0;
    for (const auto& [id, e] : EnemyManager::Ins(scene)->Enemys)
        if (e) {
            ++enemies;
            sharks += e->enemyType == EnemyType::Shark;
        }
    std::printf("enemies %d (sharks %d), arms %zu, vehicles %zu, Dizor driving: %s\n", enemies, sharks,
                items ? items->arms.size() : 0, items ? items->vehicles.size() : 0,
                dizor->currentVehicle ? Vehicle::KindName(dizor->currentVehicle->itemType)
                                      : "no (no truck template)");
    const double frame = Median(frames), step = Median(steps);
    std::sort(frames.begin(), frames.end());
    std::printf("median frame %.3f ms (goal <= 1.0), longest %.3f ms; with the split timed: %.3f ms\n", frame,
                frames.back(), Median(profiled));
    std::printf("median bare physics step %.3f ms; frame / physics step: %.2f (goal <= 3)\n", step,
                step > 0.0 ? frame / step : 0.0);
    std::vector<FrameProfile::Entry> parts = profile.Entries();
    std::sort(parts.begin(), parts.end(), [](const auto& a, const auto& b) { return a.totalMs > b.totalMs; });
    std::printf("\nmean per frame, by seam, system and component type:\n");
    for (const FrameProfile::Entry& e : parts)
        if (e.totalMs / profile.Frames() >= 0.0005)
            std::printf("  %-40s %8.3f ms\n", FrameProfile::Readable(e.label).c_str(),
                        e.totalMs / profile.Frames());
    return 0;
}
