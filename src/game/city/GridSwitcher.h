#pragma once

#include <cstdint>
#include <vector>

#include "scene/Engine.h"
#include "scene/SceneSystem.h"

class Grid;

// Runs the cells' delayed visibility changes. Every update of the city restarts the change of all
// of its thousands of cells at once; kept here as plain timed entries, a restart costs no more
// than writing one, where a frame routine per cell would cost a coroutine each.
class GridSwitcher : public SceneSystem {
public:
    explicit GridSwitcher(Scene&) {}

    // A change of `grid` due after `delay` seconds, never in this frame; it replaces any earlier
    // change of the same cell, which is dropped when its time comes. Of the changes due in one
    // frame, those that build a cell's content run only while the frame's allowance lasts (one
    // block, or two far stand-ins); the others wait for the next frames in the order they
    // were asked for, so that no frame builds several blocks at once.
    uint64_t Schedule(Grid& grid, float delay);
    void OnLateFrame(Scene&) override;
    size_t Pending() const { return entries.size(); }
    // How many changes have been asked for so far.
    uint64_t Scheduled() const { return nextId - 1; }

private:
    struct Entry {
        Ref<Grid> grid;
        uint64_t id;
        int frame;
        float until;
    };
    std::vector<Entry> entries;
    uint64_t nextId = 1;
};
