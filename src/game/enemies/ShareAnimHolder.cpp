/*
 * Keeps the shared animations in a two-level map by kind and looping animation, and passes
 * enemies' requests on to them. GetMesh is the request that wakes an animation and keeps it awake;
 * ShownAt only reports whether its mesh is in view.
 */
#include "game/enemies/ShareAnimHolder.h"

#include "game/enemies/ShareAnim.h"

void ShareAnimHolder::Awake() {
    Initialize();
    SingletonComponent<ShareAnimHolder>::Awake();
}

void ShareAnimHolder::Initialize() {
    if (Initialized) return;
    ShareAnims.clear();
    for (int kind = 0; kind < EnemyTypeCount; ++kind)
        ShareAnims[static_cast<EnemyType>(kind)];
    Initialized = true;
}

void ShareAnimHolder::RegisterCommonAnim(EnemyType enemyType, EnemyAnimType enemyAnimType,
                                         ShareAnim& shareAnim) {
    // Must come before the store: Initialize clears the map, so running it later would drop this
    // registration.
    Initialize();
    ShareAnims[enemyType][enemyAnimType] = shareAnim;
}

// Looks up with find rather than the subscript operator, so asking for an unknown pair adds no
// empty entry.
ShareAnim* ShareAnimHolder::Find(EnemyType enemyType, EnemyAnimType enemyAnimType) const {
    const auto kind = ShareAnims.find(enemyType);
    if (kind == ShareAnims.end()) return nullptr;
    const auto anim = kind->second.find(enemyAnimType);
    return anim == kind->second.end() ? nullptr : anim->second.get();
}

std::shared_ptr<Mesh> ShareAnimHolder::GetMesh(EnemyType enemyType, EnemyAnimType enemyAnimType) {
    Initialize();
    ShareAnim* anim = Find(enemyType, enemyAnimType);
    return anim ? anim->GetMesh() : nullptr;
}

void ShareAnimHolder::ShownAt(EnemyType enemyType, EnemyAnimType enemyAnimType, const Bounds& body,
                              int layer) {
    ShareAnim* anim = Find(enemyType, enemyAnimType);
    if (!anim) return;
    // Wide enough for the shadow of the tallest kind under the sun's height, and for a frame's turn
    // of the camera, which moves after this is asked.
    constexpr float kMargin = 5.0f;
    Bounds widened = body;
    // Doubled because the growth is shared by both sides: 10 in all, 5 on each.
    widened.Expand(2.0f * kMargin);
    anim->Shown(sight.Sees(scene(), widened, layer));
}
