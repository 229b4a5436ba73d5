#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "content/city/CityGrid.h"
#include "content/city/CityPlan.h"
#include "scene/Engine.h"

// The city in the scene: the plan, the four-level cells, and what fills them. A cell's detail or
// stand-in is built the first time the cell is asked to show it, so the scene opens at once and
// the cost of building spreads over the cells' staggered switches.
class CityContent : public Component {
public:
    static constexpr uint32_t kDefaultSeed = 17;

    // Builds the city under a new root object "City".
    static CityContent& Create(Scene& scene, uint32_t seed = kDefaultSeed, const CityGridLayout& layout = {});

    const CityPlan& plan() const { return *planData; }
    const CityCells& cells() const { return cellData; }
    // Whether any block of the cell is land.
    bool HasLand(int level, int ix, int iz) const;
    // Builds everything a cell can show at once (for tests, benchmarks and pictures).
    void FillAll(int level);
    int builtCells() const { return built; }

private:
    void Fill(Grid& g, int ix, int iz);
    void BuildDetail(Grid& g, int ix, int iz);
    void BuildStandIn(Grid& g, int ix, int iz);
    void BuildBuildings(Grid& g, const BlockPlan& block, float x0, float z0, float x1, float z1);
    void Dress(SceneObject& part, const BlockPlan& block, float x0, float z0, float x1, float z1);

    std::unique_ptr<CityPlan> planData;
    CityCells cellData;
    int built = 0;
};
