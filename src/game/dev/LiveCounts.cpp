#include "game/dev/LiveCounts.h"

#include "game/arms/TankAmmo.h"
#include "game/city/Grid.h"
#include "game/core/ThingManager.h"
#include "game/enemies/DeadLock.h"
#include "game/enemies/EnemyManager.h"
#include "game/items/ItemManager.h"
#include "game/vehicles/Tank.h"
#include "navigation/NavCrowd.h"
#include "navigation/NavMesh.h"
#include "physics/PhysicsWorld.h"
#include "scene/Engine.h"

LiveCounts LiveCounts::Of(const Scene& scene) {
    LiveCounts c;
    auto& n = c.count;
    if (const ThingManager* things = scene.FindSingle<ThingManager>()) n[Things] = things->Things.size();
    if (const EnemyManager* enemies = scene.FindSingle<EnemyManager>()) n[Enemies] = enemies->Enemys.size();
    if (const ItemManager* items = scene.FindSingle<ItemManager>())
        n[Items] = items->arms.size() + items->vehicles.size();
    // A living enemy carries its rag doll hidden, corpse and all: only a shown one lies in the world.
    n[Corpses] = scene.FindObjectsOfType<DeadLock>().size();
    for (const TankAmmo* ammo : scene.FindObjectsOfType<TankAmmo>())
        ++n[ammo->sceneObject().name == Tank::kShellName ? Shells : Rockets];
    n[Routines] = scene.RoutineCount();
    if (const PhysicsWorld* physics = scene.FindSystem<PhysicsWorld>()) n[Bodies] = physics->BodyCount();
    if (NavMesh* navigation = scene.FindSystem<NavMesh>())
        if (const NavCrowd* crowd = navigation->Crowd())
            n[Agents] = static_cast<size_t>(crowd->ActiveCount());
    n[Objects] = scene.ObjectCount();
    n[Components] = scene.ComponentCount();
    // City cells whose content is built: the city builds them as Dizor comes near and gives far
    // ones back.
    for (const Grid* grid : scene.FindObjectsOfType<Grid>(true))
        n[Cells] += grid->HasContent();
    return c;
}
