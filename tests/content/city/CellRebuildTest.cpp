#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <sstream>
#include <string>
#include <typeinfo>

#include "content/city/CityContent.h"
#include "game/city/Lod.h"
#include "game/city/SimpleLods.h"
#include "geometry/Mesh.h"
#include "render/MeshRenderer.h"
#include "scene/Engine.h"
#include "scene/FrameLoop.h"

namespace {
// Everything a cell built, as text: the objects with their places and flags, each component's
// type, each mesh's vertices, and the periods the Lods chose when they started.
void Describe(const SceneObject& o, std::ostringstream& out, int depth = 0) {
    const Transform& t = o.transform();
    Vec3 p = t.localPosition(), s = t.localScale();
    Quat q = t.localRotation();
    out << std::string(static_cast<size_t>(depth), ' ') << o.name << ' ' << o.activeSelf() << ' ' << p.x << ','
        << p.y << ',' << p.z << ' ' << q.x << ',' << q.y << ',' << q.z << ',' << q.w << ' ' << s.x << '\n';
    for (const auto& c : o.Components()) {
        out << std::string(static_cast<size_t>(depth), ' ') << "+" << typeid(*c).name();
        if (auto* r = dynamic_cast<const MeshRenderer*>(c.get()); r && r->mesh) {
            uint64_t hash = 1469598103934665603ull;
            for (const Vec3& v : r->mesh->vertices)
                for (float f : {v.x, v.y, v.z}) hash = (hash ^ std::bit_cast<uint32_t>(f)) * 1099511628211ull;
            out << " v" << r->mesh->vertices.size() << " i" << r->mesh->indices.size() << " #" << hash;
        }
        if (auto* l = dynamic_cast<const Lod*>(c.get())) out << " every " << l->ui.interval;
        if (auto* l = dynamic_cast<const SimpleLods*>(c.get())) out << " every " << l->ui.interval;
        out << '\n';
    }
    for (const auto& child : o.Children())
        if (!child->GetComponent<Grid>()) Describe(*child, out, depth + 1);
}

class CellRebuild : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Random::InitState(5);
        city = &CityContent::Create(scene);
    }
    void Frame() { loop.Step(scene, 1.0f / 60.0f); }
    // Builds the cell, lets its components start, and describes what it holds.
    std::string Build(Grid& g) {
        g.fillContent(g, g.Level == 1 ? 0 : 2);
        Frame();
        std::ostringstream out;
        Describe(g.sceneObject(), out);
        return out.str();
    }
    Scene scene;
    FrameLoop loop;
    CityContent* city = nullptr;
};
}  // namespace

TEST_F(CellRebuild, AReleasedCellIsBuiltAgainTheSameAndDrawsNoGameRandomNumbers) {
    const CityCells& cells = city->cells();
    int n = cells.layout.CellsPerSide(1);
    // A level-1 cell near the centre (with buildings and props) and the level-2 stand-in around it.
    for (Grid* g : {cells.At(1, n / 2 + 1, n / 2 + 1), cells.At(2, n / 4, n / 4 + 1)}) {
        SCOPED_TRACE(g->sceneObject().name);
        const size_t bare = scene.ComponentCount();
        const std::string first = Build(*g);
        ASSERT_TRUE(g->HasContent());
        ASSERT_GT(scene.ComponentCount(), bare);
        g->Release();
        Frame();
        EXPECT_FALSE(g->HasContent());
        EXPECT_EQ(scene.ComponentCount(), bare);
        EXPECT_EQ(Build(*g), first);
    }
    // Nothing above drew from the game's generator, seeded with 5 in SetUp.
    const float after = Random::value();
    Random::InitState(5);
    EXPECT_EQ(after, Random::value());
}
