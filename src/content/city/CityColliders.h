#pragma once

#include <vector>

#include "content/city/CityPlan.h"
#include "scene/Engine.h"

// The solid city around the player: buildings and houses as static boxes on the "Wall" layer,
// the streets, pavements and beaches as walkable ground. Blocks are made solid when the player's
// point of view first comes within `radius`, and stay so; they do not depend on what is drawn,
// so the low-detail setting changes nothing underfoot.
class CityColliders : public Component {
public:
    float radius = 260.0f;

    void Setup(const CityPlan& plan);
    void Start() override;
    void Update() override;
    // Makes every block within `radius` of `point` solid.
    void BuildAround(const Vec3& point);
    int solidBlocks() const { return solidCount; }

private:
    void BuildBlock(const BlockPlan& block);

    const CityPlan* plan = nullptr;
    std::vector<char> solid;
    float timer = 0.0f;
    int solidCount = 0;
};
