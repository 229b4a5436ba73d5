#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/enemies/EnemyAnimType.h"
#include "game/enemies/EnemyType.h"
#include "scene/Engine.h"

class Animator;
class Mesh;
class SkinnedMeshRenderer;

// One kind's looping animation played once for all enemies of that kind: its skinned model is
// baked into one plain mesh every frame while anyone asks for it, and sleeps 0.2 s after the last
// request. The mesh object is never replaced, so every enemy holding it changes pose together.
class ShareAnim : public Component {
public:
    EnemyType enemyType = EnemyType::Giraffe;
    EnemyAnimType enemyAnimType = EnemyAnimType::Idle;
    Ref<SkinnedMeshRenderer> skinnedMeshRenderer;
    std::shared_ptr<Mesh> BakedMesh;
    Ref<Animator> Anim;
    Ref<SceneObject> SkinAnim;
    bool Active = false;
    std::string AnimParameterName = "Move";
    float AnimParameter = 0.0f;
    bool SetParameter = false;
    float ActiveElapsed = 0.0f;
    std::vector<std::shared_ptr<Mesh>> LodMeshes;
    bool Initialized = false;

    void Awake() override;
    void Initialize();
    void SetActive(bool active);
    // The baked mesh while awake; otherwise wakes up and gives nothing this time.
    std::shared_ptr<Mesh> GetMesh();
    void ChangeLodLevel(int level);
    // An enemy shows the baked mesh this frame, within a camera's view or out of it. Once enemies
    // tell it so, the mesh is baked only in frames when one of them shows it in view, so a pose
    // nobody can see costs nothing; whether it stays awake still follows the requests alone. Until
    // then (a holder that does not tell) it is baked in every frame it is awake.
    void Shown(bool inView) {
        if (inView) seenFrame = Time::frameCount;
        told = true;
    }
    void LateUpdate() override;

private:
    int seenFrame = -1;
    bool told = false;

    bool BakeWanted() const;
    void SetFloat();
};
