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
    Initialize();
    ShareAnims[enemyType][enemyAnimType] = shareAnim;
}

std::shared_ptr<Mesh> ShareAnimHolder::GetMesh(EnemyType enemyType, EnemyAnimType enemyAnimType) {
    Initialize();
    const auto kind = ShareAnims.find(enemyType);
    if (kind == ShareAnims.end()) return nullptr;
    const auto anim = kind->second.find(enemyAnimType);
    if (anim == kind->second.end() || !anim->second) return nullptr;
    return anim->second->GetMesh();
}
