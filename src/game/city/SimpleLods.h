#pragma once

#include <vector>

#include "game/city/LODs.h"
#include "game/core/UpdateInterval.h"
#include "render/MeshRenderer.h"
#include "scene/Engine.h"

// A single-mesh prop that swaps its mesh for the one meant for the camera's distance.
class SimpleLods : public Component {
public:
    UpdateInterval ui{0.5f, 0.0f};
    Ref<MeshRenderer> mf;
    std::vector<LODs> lods;
    float lastNear = 0.0f;

    // A prop coming into view shows the mesh for its distance from its first drawn frame.
    void OnEnable() override;
    void Start() override;
    void Update() override;
    // Picks the mesh for distance `d`; exposed so that it can be checked without a camera.
    void Choose(float d);

    // Distance from the game camera; a scene without a camera counts as standing on the prop.
    float CameraDistance(const Vec3& point) const;
};
