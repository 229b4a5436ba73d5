#include "content/gallery/GalleryCity.h"

#include "content/city/CityMeshes.h"
#include "content/city/CityPalette.h"
#include "content/city/CityTemplates.h"
#include "content/gallery/GalleryLod.h"
#include "render/MeshBuilder.h"
#include "render/MeshRenderer.h"
#include "scene/Engine.h"

namespace {
// Centres the footprint on (x, z): a width of 10 at x = -6 spans -11 to -1. The wall index wraps
// round the palette, so a number past its end still picks a colour.
PlanBuilding Plan(const GalleryCity::BuildingShape& s, float x = 0.0f, float z = 0.0f) {
    return PlanBuilding{x - 0.5f * s.width,
                        z - 0.5f * s.depth,
                        x + 0.5f * s.width,
                        z + 0.5f * s.depth,
                        s.height,
                        CityPalette::Walls[static_cast<size_t>(s.wall) % CityPalette::Walls.size()],
                        s.shop,
                        s.seed};
}

SceneObject& Drawn(SceneObject& parent, const char* name, std::shared_ptr<Mesh> mesh) {
    SceneObject& obj = parent.CreateChild(name);
    obj.AddComponent<MeshRenderer>(std::move(mesh), CityMeshes::Get().material);
    return obj;
}
}  // namespace

GalleryEntry::Build GalleryCity::Building(BuildingShape shape, BuildingMeshes::Look look) {
    return [shape, look](SceneObject& slot) {
        Drawn(slot, "Building", BuildingMeshes::Make(Plan(shape), look, 0.0f));
    };
}

GalleryEntry::Build GalleryCity::StandIn(bool bands) {
    return [bands](SceneObject& slot) {
        const BuildingShape lots[] = {{10, 10, 22, 0, true, 11},
                                      {10, 10, 36, 2, false, 12},
                                      {10, 10, 15, 4, true, 13},
                                      {10, 10, 29, 5, false, 14}};
        // Lots 10 wide with centres 12 apart leave a gap of 2 between neighbours, and the block
        // measures 22 each way.
        const float at[][2] = {{-6, -6}, {6, -6}, {-6, 6}, {6, 6}};
        MeshBuilder merged;
        for (int i = 0; i < 4; ++i)
            BuildingMeshes::AddStandIn(merged, Plan(lots[i], at[i][0], at[i][1]), bands, 0.0f);
        Drawn(slot, "StandIn", merged.Build());
    };
}

GalleryEntry::Build GalleryCity::Copy(const Template& (*tmpl)(int), int variant, int lod) {
    // The template function is called when the slot is built, not when the entry is listed.
    return [tmpl, variant, lod](SceneObject& slot) {
        HoldGalleryLod(slot.scene().Instantiate(tmpl(variant), &slot.transform()), lod);
    };
}

GalleryEntry::Build GalleryCity::Prop(PropKind kind, int variant, int lod, float yaw) {
    return [kind, variant, lod, yaw](SceneObject& slot) {
        Vec3 at = slot.transform().position();
        // The city stands its props on the curb; the gallery's floor is level with the street.
        const bool onCurb = kind != PropKind::Palm && kind != PropKind::HangingSign && kind != PropKind::Flag;
        if (onCurb) at.y -= CityPlan::kCurbHeight;
        // The plan's point holds a world position and heading, so the slot's own yaw is added to
        // the one asked for.
        const float facing = slot.transform().rotation().EulerAngles().y + yaw;
        HoldGalleryLod(CityTemplates::AddProp(slot, PlanProp{kind, PlanPoint{at, facing, variant}}, 7), lod);
    };
}

GalleryEntry::Build GalleryCity::HangingSign(int board) {
    return [board](SceneObject& slot) {
        MeshBuilder wall;
        // Seen edge on, at the viewer's left of the sign (the slot faces the viewer, so its +x is
        // the viewer's left).
        wall.Box({0.4f, 5.6f, 2.0f}, CityPalette::Walls[1], MeshBuilder::At({0.8f, 2.8f, 0}));
        Drawn(slot, "Wall", wall.Build());
        // The sign reaches out of the wall toward the viewer's right, its faces to the viewer.
        const Vec3 at = slot.transform().TransformPoint(Vec3(0.6f, 4.6f, 0));
        const float facing = slot.transform().rotation().EulerAngles().y - 90.0f;
        CityTemplates::AddProp(slot, PlanProp{PropKind::HangingSign, PlanPoint{at, facing, board}}, 7);
    };
}

GalleryEntry::Build GalleryCity::Sea(Water::Quality quality, float size) {
    return [quality, size](SceneObject& slot) {
        MeshBuilder rim;
        const float half = 0.5f * size, t = 0.4f;
        for (int side = 0; side < 4; ++side) {
            const Quat turn = Quat::Euler(0, 90.0f * static_cast<float>(side), 0);
            // Each side is longer than the water by t at both ends, which closes the corners. For
            // a size of 10 the centre lies at 5.2, so the inner face is at 5, flush with the
            // water's edge.
            rim.Box({size + 2 * t, 0.5f, t}, CityPalette::Pavement,
                    MeshBuilder::At(turn * Vec3(0, 0.25f, half + 0.5f * t), turn));
        }
        rim.Box({size, 0.05f, size}, CityPalette::Sand, MeshBuilder::At({0, 0.025f, 0}));
        Drawn(slot, "Basin", rim.Build());
        SceneObject& water =
            slot.CreateChild(quality == Water::Quality::Detailed ? "WaterPro" : "WaterBasic");
        // Above the sand, whose top is at 0.05, and below the rim, whose top is at 0.5.
        water.transform().SetLocalPosition(Vec3(0, 0.3f, 0));
        water.AddComponent<Water>(quality, Vec2(size, size));
    };
}
