/*
 * Lists the gallery's entries for the enemy kinds. Entries walks the enemy types and AddKind turns
 * each one that has a body into a page of states and a second page of strides, with slots sized
 * from the body's own length and height. The closures build the model later and hand GalleryPose a
 * trigger or a speed together with the moment to show. They keep references to the bodies, so
 * those must outlive the list.
 */
#include "content/gallery/GalleryEnemies.h"

#include <string>

#include "animation/AnimationClip.h"
#include "animation/Animator.h"
#include "content/enemies/EnemyBody.h"
#include "content/enemies/EnemyKinds.h"
#include "content/enemies/EnemyModel.h"
#include "content/gallery/GalleryPose.h"
#include "scene/Engine.h"

namespace {
using E = GalleryEntry;

// Seen from the side, a little from the front, so the legs' phases and the head read.
constexpr float kYaw = 65.0f;

GalleryEntry::Build Posed(const EnemyBody& body, std::function<void(Animator&)> setUp, float seconds,
                          int lod = 0, float yaw = kYaw) {
    // The lambda is not mutable, so its captured setUp is const and the move inside it makes a
    // copy. The entry can therefore be built more than once.
    return [&body, setUp = std::move(setUp), seconds, lod, yaw](SceneObject& slot) {
        SceneObject& holder = slot.CreateChild(body.nameKey);
        holder.transform().SetLocalRotation(Quat::Euler(0, yaw, 0));
        SceneObject& model = EnemyModel::Build(body, holder, lod);
        GalleryPose& pose = model.AddComponent<GalleryPose>();
        pose.setUp = std::move(setUp);
        pose.seconds = seconds;
    };
}

GalleryEntry::Build RagDoll(const EnemyBody& body) {
    return [&body](SceneObject& slot) {
        // Dropped from a little above the floor, rolled onto its side, so it lands and settles; a
        // tall kind falls along the row, where its slot is wide enough.
        SceneObject& holder = slot.CreateChild(body.nameKey);
        holder.transform().SetLocalPosition(Vec3(0, 0.1f, 0));
        // The shark, long and limbless, is turned side-on to be read at all.
        const float yaw = body.enemyType == EnemyType::Shark ? kYaw : 0.0f;
        holder.transform().SetLocalRotation(Quat::Euler(0, yaw, 80.0f));
        EnemyModel::BuildRagdoll(body, holder);
    };
}

void Move(Animator& a, float v) {
    a.SetFloat("Move", v);
}

void AddKind(std::vector<GalleryEntry>& out, const EnemyBody& body) {
    const std::string page = "Enemies: " + body.nameKey;
    // Length sets the room both ways, because a turned model swings its length across the slot. A
    // body 2 long gets 2.1 by 1.68, and one shorter than 1 is treated as 1.
    const float side = std::max(body.length, 1.0f) * 1.05f;
    const Vec2 room(side, side * 0.8f);
    const float h = body.height * 1.15f;
    // The walk, run and attack clips are used without a check, so a body must have all three.
    const float walk = body.clips.walk->length, run = body.clips.run->length;
    out.push_back(E::World(page, "Idle", room, h,
                           Posed(
                               body, [](Animator& a) { Move(a, 0); }, 1.3f)));
    out.push_back(E::World(page, "Walking", room, h,
                           Posed(
                               body, [](Animator& a) { Move(a, 0.2f); }, 2.0f + walk * 0.3f)));
    out.push_back(E::World(page, "Running", room, h,
                           Posed(
                               body, [](Animator& a) { Move(a, 1.0f); }, 2.0f + run * 0.3f)));
    // The clip's first event marks the blow. A clip without events falls back to 0.4 seconds, and
    // the test also keeps front() off an empty list.
    const float blow = body.clips.attack->events.empty() ? 0.4f : body.clips.attack->events.front().time;
    out.push_back(E::World(page, "Attacking (the blow)", room, h,
                           Posed(
                               body, [](Animator& a) { a.SetTrigger("Attack"); }, blow)));
    out.push_back(E::World(page, "Hit", room, h,
                           Posed(
                               body, [](Animator& a) { a.SetTrigger("Hit"); }, 0.12f)));
    // A tall kind needs its height as width once it lies down: 3 high and 2.1 long asks for 3.3.
    const float lying = std::max(side, body.height * 1.1f);
    out.push_back(E::World(page, "Rag doll", Vec2(lying, side * 0.8f), body.height * 0.5f, RagDoll(body)));
    // The cycles a quarter at a time, so the legs' order can be read off.
    const std::string strides = page + ", strides";
    for (int q = 0; q < 4; ++q) {
        const float at = 0.25f * static_cast<float>(q);
        // Whole cycles come first and the quarter is added on top: a walk of 0.8 seconds is shown
        // at 1.6, 1.8, 2.0 and 2.2.
        out.push_back(E::World(strides, "Walk at " + std::to_string(q * 25) + " %", room, h,
                               Posed(
                                   body, [](Animator& a) { Move(a, 0.2f); }, 2.0f * walk + walk * at)));
    }
    for (int q = 0; q < 4; ++q) {
        const float at = 0.25f * static_cast<float>(q);
        out.push_back(E::World(strides, "Run at " + std::to_string(q * 25) + " %", room, h,
                               Posed(
                                   body, [](Animator& a) { Move(a, 1.0f); }, 4.0f * run + run * at)));
    }
    // Listed after the strides but carrying the first page's name, which is what puts them there.
    // The pose is the same for each level, seen square from the side, so that the meshes are what
    // differs.
    for (size_t lod = 0; lod < body.lods.size(); ++lod)
        out.push_back(
            E::World(page, "Level of detail " + std::to_string(lod), room, h,
                     Posed(
                         body, [](Animator& a) { Move(a, 0); }, 0.0f, static_cast<int>(lod), 90.0f)));
}
}  // namespace

std::vector<GalleryEntry> GalleryEnemies::Entries() {
    std::vector<GalleryEntry> out;
    // Kinds without a body give a null pointer and get no page; the others follow the order of the
    // enum.
    for (int k = 0; k < EnemyTypeCount; ++k)
        if (const EnemyBody* body = EnemyBodyOf(static_cast<EnemyType>(k))) AddKind(out, *body);
    return out;
}
