#pragma once

#include <vector>

#include "math/Bounds.h"
#include "math/Vec2.h"
#include "math/Vec3.h"

// Where the entries of one page stand. World entries go in rows across x, the first row nearest
// the viewer (at -z); each row behind it stands on a step so that it shows over the one in front.
// Interface entries go in rows of cells over the screen.
struct GalleryLayout {
    struct Item {
        Vec2 size;
        float height = 0.0f;
        // Neighbours of one group (the levels of detail of one thing) share a row; -1 for none.
        int group = -1;
    };
    struct Slot {
        Vec3 position;  // on the floor or step, centre of the footprint
        int row = 0;
        float width = 0.0f;  // of the slot along its row, the gap to the next included
    };
    // A step under a raised row: centre and size of its box.
    struct Step {
        Vec3 center;
        Vec3 size;
    };

    std::vector<Slot> slots;
    std::vector<Step> steps;
    Bounds bounds;

    // Picks the rows that let a camera of this picture `aspect`, `pitch` and vertical field of view
    // show the things biggest, rows behind the first counting against it by `kRowCost` each.
    static GalleryLayout World(const std::vector<Item>& items, float aspect, float pitch, float fieldOfView);
    // Cell centres in canvas units from the centre of a canvas of `canvasSize`; `labelRoom` is kept
    // free under every cell.
    static std::vector<Vec2> Cells(const std::vector<Vec2>& cells, Vec2 canvasSize, float labelRoom);

    static constexpr float kLabelRoom = 56.0f;
    static constexpr float kRowCost = 0.1f;
};
