/*
 * Turns the sizes of a page's entries into positions: rows on rising steps for world entries,
 * centred rows of cells for interface entries. World joins neighbours of one group into runs, lets
 * Splits list the ways to cut those runs into one to four rows, has Place lay out each candidate,
 * and keeps the one with the lowest camera distance after a surcharge per extra row. Cells takes
 * no part in that and fills its rows greedily. Results are indexed like the input, and nothing is
 * kept between calls.
 */
#include "content/gallery/GalleryLayout.h"

#include "content/gallery/GalleryFraming.h"

#include <algorithm>
#include <cmath>

namespace {
// The gap is 30% of the width but at least 0.7: a width of 2 takes 2.7, a width of 4 takes 5.2.
float SlotWidth(const GalleryLayout::Item& item) {
    return item.size.x + std::max(0.7f, 0.3f * item.size.x);
}

// Consecutive items of one group, kept in one row.
std::vector<std::vector<int>> Runs(const std::vector<GalleryLayout::Item>& items) {
    std::vector<std::vector<int>> runs;
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        // Only direct neighbours join, so groups 0, 0, -1, 0 give the runs {0, 1}, {2}, {3}. The
        // first item fails the test and opens a run, which is what makes runs.back() valid below.
        const bool sameGroup = i > 0 && items[static_cast<size_t>(i)].group >= 0 &&
                               items[static_cast<size_t>(i)].group == items[static_cast<size_t>(i - 1)].group;
        if (!sameGroup) runs.emplace_back();
        runs.back().push_back(i);
    }
    return runs;
}

struct RowShape {
    float width = 0.0f;
    float depth = 0.0f;
    float height = 0.0f;
};

RowShape Shape(const std::vector<GalleryLayout::Item>& items, const std::vector<int>& row) {
    RowShape s;
    for (int i : row) {
        const auto& item = items[static_cast<size_t>(i)];
        s.width += SlotWidth(item);
        s.depth = std::max(s.depth, item.size.y);
        s.height = std::max(s.height, item.height);
    }
    return s;
}

// Every way of cutting the runs into `rows` rows of consecutive runs, in item indices.
void Splits(const std::vector<std::vector<int>>& runs, size_t from, int rows,
            std::vector<std::vector<int>>& done, std::vector<std::vector<std::vector<int>>>& out) {
    // The last row takes all runs that are left, and `done` is restored afterwards so the caller
    // can try its next cut.
    if (rows == 1) {
        std::vector<int> last;
        for (size_t r = from; r < runs.size(); ++r)
            last.insert(last.end(), runs[r].begin(), runs[r].end());
        done.push_back(std::move(last));
        out.push_back(done);
        done.pop_back();
        return;
    }
    std::vector<int> row;
    // The bound leaves at least one run for each later row, so no row is empty. With 3 runs and 2
    // rows, `end` takes 0 and 1 and gives {0}, {1, 2} and then {0, 1}, {2}.
    for (size_t end = from; end + static_cast<size_t>(rows) <= runs.size(); ++end) {
        row.insert(row.end(), runs[end].begin(), runs[end].end());
        done.push_back(row);
        Splits(runs, end + 1, rows - 1, done, out);
        done.pop_back();
    }
}

GalleryLayout Place(const std::vector<GalleryLayout::Item>& items,
                    const std::vector<std::vector<int>>& rows) {
    GalleryLayout out;
    out.slots.resize(items.size());
    float z = 0.0f, rise = 0.0f, widest = 0.0f, top = 0.0f, front = 0.0f, back = 0.0f;
    std::vector<std::pair<float, float>> rowSpans;
    for (size_t r = 0; r < rows.size(); ++r) {
        const RowShape s = Shape(items, rows[r]);
        const float gap = std::max(1.0f, 0.35f * s.depth);
        if (r == 0) {
            front = -0.5f * s.depth - gap * 0.5f;
        } else {
            const RowShape before = Shape(items, rows[r - 1]);
            // Half of each row's depth plus the gap keeps neighbours apart: depths 2 and then 4
            // give a gap of 1.4 and move z by 1 + 2 + 1.4 = 4.4.
            z += 0.5f * before.depth + 0.5f * s.depth + gap;
            // Adds up from row to row, taken from the row in front: one of height 2 and depth 2
            // lifts the next by 1.5 + 0.3 = 1.8.
            rise += 0.75f * before.height + 0.15f * before.depth;
        }
        float x = -0.5f * s.width;
        for (int i : rows[r]) {
            const float w = SlotWidth(items[static_cast<size_t>(i)]);
            out.slots[static_cast<size_t>(i)] = {Vec3(x + 0.5f * w, rise, z), static_cast<int>(r), w};
            x += w;
        }
        // The span starts half a gap before the row's front edge, and this is where its step
        // begins.
        rowSpans.emplace_back(z - 0.5f * s.depth - 0.5f * gap, rise);
        widest = std::max(widest, s.width);
        top = std::max(top, rise + s.height);
        back = z + 0.5f * s.depth + 0.5f * gap;
    }
    // Starts at 1 because the first row stands on the floor. Each step runs to the start of the
    // next, the last one to `back`, and is a full box from the floor up to its row's height.
    for (size_t r = 1; r < rowSpans.size(); ++r) {
        const float z0 = rowSpans[r].first;
        const float z1 = r + 1 < rowSpans.size() ? rowSpans[r + 1].first : back;
        const float h = rowSpans[r].second;
        out.steps.push_back({Vec3(0, 0.5f * h, 0.5f * (z0 + z1)), Vec3(widest + 1.0f, h, z1 - z0)});
    }
    out.bounds = Bounds(Vec3(0, 0.5f * top, 0.5f * (front + back)), Vec3(widest, top, back - front));
    return out;
}
}  // namespace

GalleryLayout GalleryLayout::World(const std::vector<Item>& items, float aspect, float pitch,
                                   float fieldOfView) {
    if (items.empty()) return {};
    const auto runs = Runs(items);
    GalleryLayout best;
    float bestScore = 0.0f;
    // Splits needs at least one run per row, so there can't be more rows than runs; the limit of 4
    // also holds down the number of cuts to try.
    const int maxRows = std::min(4, static_cast<int>(runs.size()));
    for (int rows = 1; rows <= maxRows; ++rows) {
        std::vector<std::vector<std::vector<int>>> splits;
        std::vector<std::vector<int>> scratch;
        Splits(runs, 0, rows, scratch, splits);
        for (const auto& split : splits) {
            GalleryLayout layout = Place(items, split);
            // The nearer the camera can come, the bigger everything shows; but each row behind the
            // first hides a little of the one in front, so one row more has to earn its place.
            const float score = GalleryFraming::Fit(layout.bounds, pitch, fieldOfView, aspect).distance *
                                (1.0f + kRowCost * static_cast<float>(rows - 1));
            // The first candidate is taken whatever its score, and a tie keeps the earlier one,
            // which never has more rows. If one row needs distance 20, two rows at 18.5 score
            // 20.35 and lose, while two at 18 score 19.8 and win.
            if (!best.slots.empty() && score >= bestScore) continue;
            best = std::move(layout);
            bestScore = score;
        }
    }
    return best;
}

std::vector<Vec2> GalleryLayout::Cells(const std::vector<Vec2>& cells, Vec2 canvasSize, float labelRoom) {
    constexpr float kGap = 48.0f;
    const float maxWidth = canvasSize.x * 0.9f;
    struct Row {
        std::vector<size_t> cells;
        float width = 0.0f;
        float height = 0.0f;
    };
    std::vector<Row> rows(1);
    for (size_t i = 0; i < cells.size(); ++i) {
        const float w = cells[i].x + kGap;
        // A cell wider than the limit still gets a row, since an empty row takes anything. On a
        // canvas 1000 wide the limit is 900: two cells of 400 take 896, and a third starts a new
        // row.
        if (!rows.back().cells.empty() && rows.back().width + w > maxWidth) rows.emplace_back();
        rows.back().cells.push_back(i);
        rows.back().width += w;
        rows.back().height = std::max(rows.back().height, cells[i].y + labelRoom + kGap);
    }
    float total = 0.0f;
    for (const Row& row : rows)
        total += row.height;
    std::vector<Vec2> out(cells.size());
    // Begins at the top edge and works downwards, so the block of rows is centred on zero.
    float y = 0.5f * total;
    for (const Row& row : rows) {
        float x = -0.5f * row.width;
        for (size_t i : row.cells) {
            const float w = cells[i].x + kGap;
            // Cells hang from the top of their row, the label room below them.
            out[i] = Vec2(x + 0.5f * w, y - 0.5f * kGap - 0.5f * cells[i].y);
            x += w;
        }
        y -= row.height;
    }
    return out;
}
