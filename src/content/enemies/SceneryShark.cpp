#include "content/enemies/SceneryShark.h"

#include "animation/Animator.h"
#include "content/DemoOrbiter.h"
#include "content/enemies/EnemyBody.h"
#include "content/enemies/EnemyKinds.h"
#include "content/enemies/EnemyModel.h"
#include "content/enemies/EnemyTemplate.h"
#include "game/enemies/MySharkScript.h"
#include "math/Mathf.h"
#include "physics/CapsuleCollider.h"
#include "scene/Engine.h"

namespace SceneryShark {
SceneObject& Add(Scene& scene, const Circle& circle) {
    SceneObject& root = scene.CreateObject("SceneryShark");
    SceneObject& bait = root.CreateChild("Bait");
    DemoOrbiter& orbit = bait.AddComponent<DemoOrbiter>();
    orbit.center = circle.centre;
    orbit.radius = circle.radius;
    orbit.degreesPerSecond = circle.pace / circle.radius * Mathf::Rad2Deg;
    bait.transform().SetPosition(circle.centre + Vec3(circle.radius, 0, 0));

    // It starts a little behind the bait, nose along the circle, so it swims off at once.
    SceneObject& shark = root.CreateChild("Shark");
    shark.layer = Layers::IgnoreRaycast;
    shark.transform().SetPositionAndRotation(circle.centre + Vec3(circle.radius, 0, -3.0f), Quat::identity());
    // The swimming enemy's body settings, so it moves as the sharks that bite do.
    EnemyTemplate::SwimmingBody(shark);
    // Out of every ray's way (the sight's, the camera's, Dizor's ground probe) but solid to bodies.
    shark.AddComponent<CapsuleCollider>(0.4f, 2.2f, 2, Vec3::zero());
    const EnemyBody& look = SharkBody();
    SceneObject& model = EnemyModel::Build(look, shark);
    model.transform().SetLocalPosition(look.modelOffset);
    // The swim, not the drift: the body waves as it goes.
    if (Animator* anim = model.GetComponent<Animator>()) anim->SetFloat("Move", 0.2f);
    MySharkScript& steer = shark.AddComponent<MySharkScript>();
    steer.Target = Ref<SceneObject>(bait);
    return root;
}
}  // namespace SceneryShark
