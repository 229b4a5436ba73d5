#pragma once

#include <map>
#include <memory>

#include "game/core/SingletonComponent.h"
#include "game/enemies/EnemyAnimType.h"
#include "game/enemies/EnemyType.h"
#include "math/Bounds.h"
#include "render/CameraSight.h"

class Mesh;
class ShareAnim;

// The directory of shared animations by kind and looping animation.
class ShareAnimHolder : public SingletonComponent<ShareAnimHolder> {
public:
    std::map<EnemyType, std::map<EnemyAnimType, Ref<ShareAnim>>> ShareAnims;
    bool Initialized = false;

    void Awake() override;
    void Initialize();
    // A later registration for the same pair replaces the earlier one.
    void RegisterCommonAnim(EnemyType enemyType, EnemyAnimType enemyAnimType, ShareAnim& shareAnim);
    // Nothing while the pair has no shared animation or it is waking up.
    std::shared_ptr<Mesh> GetMesh(EnemyType enemyType, EnemyAnimType enemyAnimType);
    // An enemy shows the pair's baked mesh with its body at `body`: whether a camera may see it
    // or its shadow decides whether the pair need be baked this frame.
    void ShownAt(EnemyType enemyType, EnemyAnimType enemyAnimType, const Bounds& body, int layer);

private:
    CameraSight sight;

    ShareAnim* Find(EnemyType enemyType, EnemyAnimType enemyAnimType) const;
};
