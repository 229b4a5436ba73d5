/*
 * Builds the scene objects for planned parts of the city. Fences, trees and houses come from
 * templates made on first request and kept for the life of the process, while AddProp builds a
 * street prop directly from its PlanProp. Both take their meshes and the one material from
 * CityMeshes. A prop that changes with distance gets one object with two meshes to swap; a house
 * gets two child objects to switch between.
 */
#include "content/city/CityTemplates.h"

#include <string>

#include "content/city/CityMeshes.h"
#include "content/city/CityRandom.h"
#include "game/city/Lod.h"
#include "game/city/SimpleLods.h"
#include "game/city/sinrot.h"
#include "render/MeshRenderer.h"

namespace {
MeshRenderer& Draw(SceneObject& obj, const std::shared_ptr<Mesh>& mesh) {
    return obj.AddComponent<MeshRenderer>(mesh, CityMeshes::Get().material);
}

// A prop whose mesh follows the camera's distance: the detailed one up close, the simple one beyond 40.
void Swapping(SceneObject& obj, const PropMeshes& meshes) {
    Draw(obj, meshes.detailed);
    SimpleLods& lods = obj.AddComponent<SimpleLods>();
    lods.lods = {{10.0f, meshes.detailed}, {70.0f, meshes.simple}};
}

SceneObject& Swaying(SceneObject& parent, const std::shared_ptr<Mesh>& mesh, float height, float speed,
                     float angle) {
    SceneObject& pivot = parent.CreateChild("Sway");
    // The pivot sits where the part is attached and carries the sinrot itself, which keeps the
    // parent's trunk, pole or bracket out of the motion.
    pivot.transform().SetLocalPosition(Vec3(0, height, 0));
    Draw(pivot, mesh);
    sinrot& s = pivot.AddComponent<sinrot>();
    s.speed = speed;
    s.angle = angle;
    return pivot;
}

Template MakeFence(int variant) {
    return Template("Fence" + std::to_string(variant), [variant](SceneObject& root) {
        Draw(root, CityMeshes::Get().fence[static_cast<size_t>(variant)]);
    });
}

Template MakeTree(int variant) {
    return Template("Tree" + std::to_string(variant), [variant](SceneObject& root) {
        Swapping(root, CityMeshes::Get().tree[static_cast<size_t>(variant)]);
    });
}

Template MakeHouse(int variant) {
    return Template("House" + std::to_string(variant), [variant](SceneObject& root) {
        const PropMeshes& m = CityMeshes::Get().house[static_cast<size_t>(variant)];
        Lod& lod = root.AddComponent<Lod>();
        SceneObject& near = root.CreateChild("Near");
        Draw(near, m.detailed);
        SceneObject& far = root.CreateChild("Far");
        Draw(far, m.simple);
        // Both children stand in the same place, so the far one starts switched off; otherwise the
        // two would be drawn together until Lod first chooses.
        far.SetActive(false);
        lod.Lods = {{10.0f, Ref<SceneObject>(near)}, {90.0f, Ref<SceneObject>(far)}};
    });
}
}  // namespace

const Template& CityTemplates::Fence(int variant) {
    static const Template t[2] = {MakeFence(0), MakeFence(1)};
    // The mask wraps any number into the table: 2 becomes 0 and -1 becomes 1. It fits a table of
    // two, so a third fence needs another way to wrap as well.
    return t[variant & 1];
}

const Template& CityTemplates::Tree(int variant) {
    static const Template t[2] = {MakeTree(0), MakeTree(1)};
    return t[variant & 1];
}

const Template& CityTemplates::House(int variant) {
    static const Template t[4] = {MakeHouse(0), MakeHouse(1), MakeHouse(2), MakeHouse(3)};
    return t[variant & 3];
}

SceneObject& CityTemplates::AddProp(SceneObject& parent, const PlanProp& prop, uint32_t seed) {
    const CityMeshes& m = CityMeshes::Get();
    // Seeded from the kind and the position in eighths of a unit (x = 10.3 gives 82), so the same
    // prop built again gets the same sway.
    CityRandom rnd(seed, static_cast<int>(prop.kind), static_cast<int>(prop.at.position.x * 8),
                   static_cast<int>(prop.at.position.z * 8));
    SceneObject& obj = parent.CreateChild("Prop");
    // Raises the prop onto the pavement. Palm, Flag and HangingSign set their position again below
    // and keep only the rotation from here.
    obj.transform().SetPositionAndRotation(prop.at.position + Vec3(0, CityPlan::kCurbHeight, 0),
                                           Quat::Euler(0, prop.at.yaw, 0));
    switch (prop.kind) {
        case PropKind::Lamp:
            Swapping(obj, m.lamp);
            break;
        case PropKind::Bench:
            Swapping(obj, m.bench);
            break;
        case PropKind::Sign:
            Swapping(obj, m.sign);
            break;
        case PropKind::Bin:
            Swapping(obj, m.bin);
            break;
        case PropKind::Hydrant:
            Swapping(obj, m.hydrant);
            break;
        case PropKind::Fountain:
            Swapping(obj, m.fountain);
            break;
        case PropKind::Tree:
            Swapping(obj, m.tree[static_cast<size_t>(prop.at.variant & 1)]);
            break;
        case PropKind::Palm:
            obj.transform().SetPosition(prop.at.position);
            Draw(obj, m.palmTrunk);
            // The last call replaces the position Swaying has just set, to shift the crown 0.85
            // along x, so the height has to be given again.
            Swaying(obj, m.palmTop, CityMeshes::kPalmHeight, rnd.Range(0.6f, 1.1f), rnd.Range(3.0f, 6.0f))
                .transform()
                .SetLocalPosition(Vec3(0.85f, CityMeshes::kPalmHeight, 0));
            break;
        case PropKind::Flag:
            // A y above 1 marks a pole on a roof, whose height is already in the position;
            // PlanTowers makes no downtown roof lower than 11.5. A park's pole stands on the
            // ground and gets the curb height.
            obj.transform().SetPosition(prop.at.position +
                                        Vec3(0, prop.at.position.y > 1 ? 0.0f : CityPlan::kCurbHeight, 0));
            Draw(obj, m.flagPole);
            Swaying(obj, m.flagCloth, CityMeshes::kFlagHeight, rnd.Range(1.8f, 2.8f), rnd.Range(8.0f, 14.0f));
            break;
        case PropKind::HangingSign:
            obj.transform().SetPosition(prop.at.position);
            Draw(obj, m.signBracket);
            // The planned position is already at the sign's height, hence the 0. The board then
            // moves 1.2 along local z, which the yaw turns towards the street.
            Swaying(obj, m.signBoard[static_cast<size_t>(prop.at.variant % 5)], 0.0f, rnd.Range(1.2f, 2.0f),
                    rnd.Range(5.0f, 9.0f))
                .transform()
                .SetLocalPosition(Vec3(0, 0, 1.2f));
            break;
    }
    return obj;
}
