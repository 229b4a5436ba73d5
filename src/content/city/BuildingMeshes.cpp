/*
 * Makes building meshes from a plan: a box for the walls, with windows, shop fronts and roof
 * details laid on as thin boxes. Make builds one building around its own origin, with more parts
 * the closer the look, while AddStandIn appends a simple one at its place in the city to a mesh
 * shared with others. Both describe the building by a Frame, from which Facades derives the four
 * walls, so that each detail is written once and repeated on every side. Random choices come from
 * the building's seed, and the order of the draws is part of the result.
 */
#include "content/city/BuildingMeshes.h"

#include <algorithm>
#include <cmath>

#include "content/city/CityPalette.h"
#include "content/city/CityRandom.h"
#include "content/city/CityShapes.h"

namespace P = CityPalette;
using MB = MeshBuilder;

namespace {
// Height from one row of windows to the next.
constexpr float kFloor = 3.5f;
constexpr float kShopHeight = 4.5f;

struct Frame {
    float hx, hz, height;
    Vec3 at;  // footprint centre on the ground, in the mesh's space
};

// A facade: its outward normal (x or z) and half its width.
struct Facade {
    Vec3 normal;
    // Measured along the wall, where `out` is the distance from the building's centre to the wall.
    float half;
    float out;
};

// The sides facing z are as wide as the building in x and stand `hz` away; for the sides facing x
// the two swap.
void Facades(const Frame& f, Facade out[4]) {
    out[0] = {{0, 0, 1}, f.hx, f.hz};
    out[1] = {{0, 0, -1}, f.hx, f.hz};
    out[2] = {{1, 0, 0}, f.hz, f.hx};
    out[3] = {{-1, 0, 0}, f.hz, f.hx};
}

// A box on a facade: `along` across it, `y` up, standing `proud` off the wall. Its face against the
// wall is left out: it lies in the wall's plane, turned into the building, where no eye is.
void OnFacade(MB& b, const Frame& f, const Facade& s, float along, float width, float y, float height,
              float proud, const Color& c) {
    // A quarter turn of the normal gives the direction along the wall: (0, 0, 1) becomes (1, 0,
    // 0). It reverses on the opposite wall, so a positive `along` points the other way there.
    const Vec3 tangent(s.normal.z, 0, -s.normal.x), up = Vec3::up();
    const Vec3 base = f.at + s.normal * s.out + tangent * along + Vec3(0, y, 0);
    const float w = width * 0.5f;
    auto at = [&](float across, float high, float out) {
        return base + tangent * across + up * high + s.normal * out;
    };
    CityShapes::Quad(b, at(-w, 0, proud), at(w, 0, proud), at(w, height, proud), at(-w, height, proud),
                     s.normal, c);
    CityShapes::Quad(b, at(-w, height, 0), at(w, height, 0), at(w, height, proud), at(-w, height, proud), up,
                     c);
    CityShapes::Quad(b, at(-w, 0, 0), at(w, 0, 0), at(w, 0, proud), at(-w, 0, proud), -up, c);
    for (float side : {-w, w})
        CityShapes::Quad(b, at(side, 0, 0), at(side, height, 0), at(side, height, proud), at(side, 0, proud),
                         tangent * side, c);
}

void Walls(MB& b, const Frame& f, const Color& wall) {
    // The third colour is the top face, the roof. The box is centred, hence the lift by half its
    // height.
    b.Box({f.hx * 2, f.height, f.hz * 2}, {wall, wall, P::Roof, wall, wall, wall},
          MB::At(f.at + Vec3(0, f.height * 0.5f, 0)));
}

float FirstWindowFloor(bool shop) {
    return shop ? kShopHeight : 0.0f;
}

void Bands(MB& b, const Frame& f, bool shop, float proud) {
    Facade sides[4];
    Facades(f, sides);
    // A row is 1.6 tall, starts 1 above its floor and must end more than 0.6 below the roof. At a
    // height of 12 without a shop that gives rows at 1, 4.5 and 8; with a shop only 5.5 and 9.
    for (float y = FirstWindowFloor(shop) + 1.0f; y + 1.6f < f.height - 0.6f; y += kFloor)
        for (const Facade& s : sides)
            OnFacade(b, f, s, 0, s.half * 2 - 1.2f, y, 1.6f, proud, P::Window);
}

// Pilasters in the wall's colour over the bands turn them into rows of windows.
void Pilasters(MB& b, const Frame& f, const Color& wall, bool shop) {
    Facade sides[4];
    Facades(f, sides);
    float y0 = FirstWindowFloor(shop);
    for (const Facade& s : sides) {
        // Splits the wall into bays of about 3, with a margin of 0.6 at each end. A wall 12 wide
        // has 4 bays of 2.7 and pilasters at -2.7, 0 and 2.7. They stand 0.16 out, further than
        // the bands at 0.06, or they would be hidden.
        int n = std::max(1, static_cast<int>(s.half * 2 / 3.0f));
        float step = (s.half * 2 - 1.2f) / static_cast<float>(n);
        for (int i = 1; i < n; ++i)
            OnFacade(b, f, s, -s.half + 0.6f + step * i, 0.5f, y0, f.height - y0 - 0.4f, 0.16f, wall);
    }
}

void LitWindows(MB& b, const Frame& f, bool shop, CityRandom& rnd) {
    Facade sides[4];
    Facades(f, sides);
    for (const Facade& s : sides) {
        // Must match the bays in Pilasters, or lit windows would slide under them. In a bay of 2.7
        // the lit pane is 2 wide, and it stands 0.1 out: in front of the band, behind the
        // pilasters.
        int n = std::max(1, static_cast<int>(s.half * 2 / 3.0f));
        float step = (s.half * 2 - 1.2f) / static_cast<float>(n);
        for (float y = FirstWindowFloor(shop) + 1.0f; y + 1.6f < f.height - 0.6f; y += kFloor)
            for (int i = 0; i < n; ++i)
                if (rnd.Chance(0.12f))
                    OnFacade(b, f, s, -s.half + 0.6f + step * (i + 0.5f), step - 0.7f, y + 0.1f, 1.4f, 0.1f,
                             P::WindowLit);
    }
}

void ShopFront(MB& b, const Frame& f, CityRandom& rnd) {
    Facade sides[4];
    Facades(f, sides);
    // Drawn once before the loop, so all four sides share the colour.
    Color awning = P::Awnings[static_cast<size_t>(rnd.Range(static_cast<int>(P::Awnings.size())))];
    for (const Facade& s : sides) {
        OnFacade(b, f, s, 0, s.half * 2 - 1.6f, 0.6f, 2.8f, 0.1f, P::Glass);
        OnFacade(b, f, s, 0, s.half * 2 - 1.0f, 3.5f, 0.9f, 0.25f, awning);
        Vec3 tangent(s.normal.z, 0, -s.normal.x);
        // The outer edge of the awning before tilting. Its box is 1.4 deep and centred 0.7 back
        // from here, so it reaches the wall; the turn about the wall's direction then slopes it.
        Vec3 tip = f.at + s.normal * (s.out + 1.4f) + Vec3(0, 3.4f, 0);
        Vec3 size =
            s.normal.x != 0 ? Vec3(1.4f, 0.12f, s.half * 2 - 1.0f) : Vec3(s.half * 2 - 1.0f, 0.12f, 1.4f);
        b.Box(size, awning, MB::At(tip - s.normal * 0.7f, Quat::AngleAxis(18.0f, tangent)));
    }
}

void RoofClutter(MB& b, const Frame& f, CityRandom& rnd) {
    float top = f.at.y + f.height;
    // A low parapet round the roof.
    for (float sx : {-1.0f, 1.0f}) {
        b.Box({0.3f, 0.6f, f.hz * 2}, P::RoofBox,
              MB::At(f.at + Vec3(sx * (f.hx - 0.15f), f.height + 0.3f, 0)));
        b.Box({f.hx * 2, 0.6f, 0.3f}, P::RoofBox,
              MB::At(f.at + Vec3(0, f.height + 0.3f, sx * (f.hz - 0.15f))));
    }
    // Range(3) gives 0 to 2, so one to three boxes.
    int boxes = 1 + rnd.Range(3);
    for (int i = 0; i < boxes; ++i) {
        Vec3 size(rnd.Range(1.5f, 4.0f), rnd.Range(0.8f, 2.2f), rnd.Range(1.5f, 4.0f));
        // Keeps each box at least 1 from the walls' line. This needs a half width of at least half
        // the box plus 1, which is 3 for the largest box of 4.
        float x = rnd.Range(-f.hx + size.x * 0.5f + 1, f.hx - size.x * 0.5f - 1);
        float z = rnd.Range(-f.hz + size.z * 0.5f + 1, f.hz - size.z * 0.5f - 1);
        b.Box(size, P::RoofBox, MB::At(Vec3(f.at.x + x, top + size.y * 0.5f, f.at.z + z)));
    }
    // The chance is drawn only for buildings over 20 high, as the height is tested first.
    if (f.height > 20 && rnd.Chance(0.6f)) {
        float x = f.at.x + f.hx * 0.4f, z = f.at.z - f.hz * 0.4f;
        for (float dx : {-0.8f, 0.8f})
            for (float dz : {-0.8f, 0.8f})
                b.Box({0.15f, 2.0f, 0.15f}, P::Metal, MB::At({x + dx, top + 1.0f, z + dz}));
        // The tank's parts rest on each other: legs up to 2 above the roof, the barrel from 2 to
        // 4.2, the cone from 4.2 to 5.
        b.Cylinder(1.4f, 2.2f, 8, P::Wood, MB::At({x, top + 3.1f, z}));
        b.Cone(1.5f, 0.8f, 8, P::Roof, MB::At({x, top + 4.6f, z}));
    }
}

Frame LocalFrame(const PlanBuilding& b, float groundY) {
    return {(b.x1 - b.x0) * 0.5f, (b.z1 - b.z0) * 0.5f, b.height, Vec3(0, groundY, 0)};
}
}  // namespace

// The same plan and look give the same mesh each time. ShopFront takes the first draw, so a shop
// keeps its awning colour when the look changes between those that show it.
std::shared_ptr<Mesh> BuildingMeshes::Make(const PlanBuilding& b, Look look, float groundY) {
    Frame f = LocalFrame(b, groundY);
    CityRandom rnd(b.seed, 0);
    MB out;
    Walls(out, f, b.wall);
    if (look != Look::Far) {
        Bands(out, f, b.shop, 0.06f);
        if (b.shop) ShopFront(out, f, rnd);
    }
    if (look == Look::Near) {
        Pilasters(out, f, b.wall, b.shop);
        LitWindows(out, f, b.shop, rnd);
        RoofClutter(out, f, rnd);
    }
    // Runs last, once all parts are in, and removes the faces that lie on the ground, where they
    // cannot be seen.
    out.DropUndersidesAt(f.at.y + 0.01f);
    return out.Build();
}

void BuildingMeshes::AddStandIn(MeshBuilder& out, const PlanBuilding& b, bool bands, float groundY) {
    Frame f = LocalFrame(b, groundY);
    // Replaces the local origin with the building's place in the city. The caller builds the mesh
    // once all its buildings are in.
    f.at = b.Center() + Vec3(0, groundY, 0);
    Walls(out, f, b.wall);
    if (bands) Bands(out, f, b.shop, 0.06f);
}
