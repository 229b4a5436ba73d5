/*
 * Checks the gallery's arithmetic on plain boxes, then its command line flags. World must put
 * items into rows that run front to back, Cells must spread rectangles over a flat canvas, and Fit
 * must choose a camera distance. The tests state properties such as spacing, order and tightness
 * instead of exact positions, so the layout may change as long as these hold. No scene is loaded,
 * but the flag test changes GalleryScene's static start page.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "content/ContentOptions.h"
#include "content/gallery/GalleryFraming.h"
#include "content/gallery/GalleryLayout.h"
#include "content/gallery/GalleryScene.h"

namespace {
using Item = GalleryLayout::Item;

// Each figure has group -1, so nothing ties one to another and the layout may break the line
// between any two.
std::vector<Item> Figures(int n) {
    return std::vector<Item>(static_cast<size_t>(n), Item{{1.1f, 1.1f}, 1.9f, -1});
}

TEST(GalleryLayout, RowsNeverOverlapKeepGroupsTogetherAndStepUpBehind) {
    const std::vector<std::vector<Item>> pages = {
        Figures(1),
        Figures(6),
        Figures(13),
        // Fences, then pairs of benches, bins and hydrants.
        {{{4.5f, 1.2f}, 1.2f, -1},
         {{4.5f, 1.2f}, 1.2f, -1},
         {{2.6f, 1.5f}, 1.0f, 0},
         {{2.6f, 1.5f}, 1.0f, 0},
         {{1.6f, 1.5f}, 1.0f, 1},
         {{1.6f, 1.5f}, 1.0f, 1},
         {{1.6f, 1.5f}, 1.0f, 2},
         {{1.6f, 1.5f}, 1.0f, 2}},
        // Three looks each of a low and a tall building.
        {{{12, 12}, 11.5f, 0},
         {{12, 12}, 11.5f, 0},
         {{12, 12}, 11.5f, 0},
         {{14, 12}, 29, 1},
         {{14, 12}, 29, 1},
         {{14, 12}, 29, 1}},
    };
    for (const auto& items : pages) {
        const GalleryLayout layout =
            GalleryLayout::World(items, 16.0f / 9.0f, GalleryFraming::kPitch, GalleryFraming::kFieldOfView);
        ASSERT_EQ(layout.slots.size(), items.size());
        int rows = 0;
        for (size_t i = 0; i < items.size(); ++i) {
            const auto& a = layout.slots[i];
            // Rows are numbered from 0, so the highest index plus one gives their count.
            rows = std::max(rows, a.row + 1);
            EXPECT_GE(a.width, items[i].size.x) << "a slot holds its footprint";
            for (size_t j = i + 1; j < items.size(); ++j) {
                const auto& b = layout.slots[j];
                // A negative group is kin to nobody: the two fences both carry -1 and may still
                // land in different rows.
                const bool kin = items[i].group >= 0 && items[i].group == items[j].group;
                EXPECT_TRUE(!kin || a.row == b.row) << "a group shares a row";
                if (a.row != b.row) {
                    // Since j is greater than i, this also fixes the order of the items: a later
                    // one may share a row or go further back, but never return to a row in front.
                    EXPECT_LT(a.row, b.row) << "rows run front to back in order";
                    EXPECT_GT(b.position.z, a.position.z);
                    EXPECT_GT(b.position.y, a.position.y) << "a row behind stands higher";
                    continue;
                }
                // Only slots of one row get here. Two slots 4.5 wide need centres at least 4.5
                // apart; the small tolerance forgives float rounding.
                EXPECT_GE(std::fabs(a.position.x - b.position.x), 0.5f * (a.width + b.width) - 1e-3f);
            }
            const Vec3 lo = layout.bounds.min(), hi = layout.bounds.max();
            EXPECT_GE(a.position.x - 0.5f * items[i].size.x, lo.x - 1e-3f);
            EXPECT_LE(a.position.x + 0.5f * items[i].size.x, hi.x + 1e-3f);
            EXPECT_LE(a.position.y + items[i].height, hi.y + 1e-3f);
        }
        // The front row has no step, so a page with a single row must have none at all.
        EXPECT_EQ(static_cast<int>(layout.steps.size()), rows - 1) << "a step under every raised row";
    }
}

TEST(GalleryLayout, CellsStayOnTheCanvasApartWithRoomForTheirLabels) {
    const Vec2 canvas(1920, 920);
    std::vector<Vec2> cells(13, Vec2(170, 170));
    // One larger cell among equal ones, so a layout that took one size for all of them would be
    // caught.
    cells[0] = Vec2(300, 260);
    const std::vector<Vec2> at = GalleryLayout::Cells(cells, canvas, GalleryLayout::kLabelRoom);
    ASSERT_EQ(at.size(), cells.size());
    for (size_t i = 0; i < at.size(); ++i) {
        // The canvas is centred on the origin, x running from -960 to 960. The cell 300 wide may
        // therefore have its centre at most 810 from the middle.
        EXPECT_LE(std::fabs(at[i].x) + 0.5f * cells[i].x, 0.5f * canvas.x);
        EXPECT_LE(at[i].y + 0.5f * cells[i].y, 0.5f * canvas.y);
        // The label hangs below its cell, so its room counts at the bottom edge but not at the
        // top.
        EXPECT_GE(at[i].y - 0.5f * cells[i].y - GalleryLayout::kLabelRoom, -0.5f * canvas.y);
        for (size_t j = i + 1; j < at.size(); ++j) {
            const bool apartX = std::fabs(at[i].x - at[j].x) >= 0.5f * (cells[i].x + cells[j].x);
            // Cells one above the other also need room for the upper one's label between them;
            // side by side they do not.
            const bool apartY =
                std::fabs(at[i].y - at[j].y) >= 0.5f * (cells[i].y + cells[j].y) + GalleryLayout::kLabelRoom;
            EXPECT_TRUE(apartX || apartY) << i << " and " << j;
        }
    }
}

TEST(GalleryFraming, TheWholeBoxFitsBetweenTitleAndLabelsAndNoCloserViewDoes) {
    const Bounds boxes[] = {Bounds(Vec3(0, 0.95f, 1.5f), Vec3(6, 1.9f, 4)),
                            Bounds(Vec3(0, 28, 0), Vec3(80, 57, 16)),
                            Bounds(Vec3(0, 0.5f, 0), Vec3(30, 1, 12))};
    for (const Bounds& box : boxes) {
        for (float aspect : {16.0f / 9.0f, 4.0f / 3.0f}) {
            // The same field of view and aspect go to Fit and to Extent, otherwise the limits
            // would be measured for another view than the one fitted.
            const GalleryFraming f = GalleryFraming::Fit(box, 16.0f, 40.0f, aspect);
            float maxX = 0, minY = 0, maxY = 0;
            f.Extent(box, 40.0f, aspect, maxX, minY, maxY);
            EXPECT_LE(maxX, GalleryFraming::kSide + 1e-3f);
            EXPECT_GE(minY, GalleryFraming::kBottom - 1e-3f);
            EXPECT_LE(maxY, GalleryFraming::kTop + 1e-3f);
            GalleryFraming closer = f;
            // Five percent nearer must break at least one limit, or the fit stood too far off.
            // Which one breaks first depends on the box and the aspect, so any of the three
            // counts.
            closer.distance *= 0.95f;
            closer.Extent(box, 40.0f, aspect, maxX, minY, maxY);
            EXPECT_TRUE(maxX > GalleryFraming::kSide || minY < GalleryFraming::kBottom ||
                        maxY > GalleryFraming::kTop)
                << "the fit is the nearest one";
        }
    }
}

TEST(GalleryCommandLine, GalleryFlagsPickThePage) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        int page;
    };
    const Case cases[] = {
        {{"--gallery"}, true, 1},           {{"--gallery=4"}, true, 4},
        {{"--gallery-page", "2"}, true, 2}, {{"--gallery", "--gallery-page=7", "--frames", "60"}, true, 7},
        {{"--gallery=0"}, false, 0},        {{"--gallery-page", "two"}, false, 0},
        {{"--gallery-page"}, false, 0},
    };
    CommandLine commandLine;
    RegisterGameOptions(commandLine);
    for (const Case& c : cases) {
        // The start page is static and outlives a case, so it is reset; otherwise a page left by
        // the case before could pass for this one's result.
        GalleryScene::SetStartPage(1);
        std::string error;
        const auto options = commandLine.Parse(c.args, error);
        // The assertion ends the test on a mismatch, so options is read below only when it holds a
        // value.
        ASSERT_EQ(options.has_value(), c.ok) << c.args.front() << ": " << error;
        if (!c.ok) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_EQ(options->scene, GalleryScene::kName);
        EXPECT_EQ(GalleryScene::startPage(), c.page);
    }
    std::string error;
    EXPECT_EQ(commandLine.Parse({}, error)->scene, "");
    EXPECT_NE(commandLine.Help().find("--gallery-page"), std::string::npos);
}
}  // namespace
