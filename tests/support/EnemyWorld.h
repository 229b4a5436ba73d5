#pragma once

#include <memory>

#include "game/enemies/EnemyType.h"
#include "support/PlayerWorld.h"

class Enemy;
class EnemyDefine;
class EnemyManager;
class Mesh;
class NavMesh;
class ShareAnimHolder;
class ThingManager;

// Dizor's small world (ground, camera rig, input) with the enemy side of the game: the catalogue
// with a small real beast as every land kind's template, the registries, the shared animations and
// a navigation mesh over the ground, tiles ready 70 units around Dizor.
struct EnemyWorld : PlayerWorld {
    EnemyDefine* define = nullptr;
    EnemyManager* enemies = nullptr;
    ThingManager* things = nullptr;
    ShareAnimHolder* holder = nullptr;
    NavMesh* nav = nullptr;

    explicit EnemyWorld(Vec3 start = Vec3::zero());

    // Two bones (body, head) skinned by a box each, a Move/Attack/Hit controller whose attack
    // lands its blow 0.3 s in, a two-body rag doll and a shared-mesh body.
    static Template Beast(EnemyType kind);
    // The beast's body as a shark: no agent, a rigid body that floats (no gravity, some drag), the
    // swimming behaviour and the bite through the same receiver. Not in the catalogue unless a
    // test puts it there.
    static Template Swimmer();
    // A ShareAnim of `kind` playing the beast's looping clip, under the holder.
    void ShareLoop(EnemyType kind, int animType, float parameter);

    // Created through the catalogue, placed at `at` with its agent started there.
    Enemy& Place(EnemyType kind, int level, const Vec3& at);
    // Seconds of frames at 60 per second.
    void Run(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
};
