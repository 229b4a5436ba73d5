#include "content/gallery/GalleryLayout.h"

#include <algorithm>
#include <cmath>

namespace {
float SlotWidth(const GalleryLayout::Item& item) {
    return item.size.x + std::max(0.7f, 0.3f * item.size.x);
}

// Consecutive items of one group, kept in one row.
std::vector<std::vector<int>> Runs(const std::vector<GalleryLayout::Item>& items) {
    std::vector<std::vector<int>> runs;
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        const bool sameGroup = i > 0 && items[static_cast<size_t>(i)].group >= 0 &&
                               items[static_cast<size_t>(i)].group == items[static_cast<size_t>(i - 1)].group;
        if (!sameGroup) runs.emplace_back();
        runs.back().push_back(i);
    }
    return runs;
}

// The runs in `rows` rows of consecutive runs, each row about as wide as the others.
std::vector<std::vector<int>> SplitRows(const std::vector<GalleryLayout::Item>& items, int rows) {
    const auto runs = Runs(items);
    auto widthOf = [&](const std::vector<int>& run) {
        float w = 0.0f;
        for (int i : run)
            w += SlotWidth(items[static_cast<size_t>(i)]);
        return w;
    };
    float total = 0.0f;
    for (const auto& run : runs)
        total += widthOf(run);
    const float target = total / static_cast<float>(rows);
    std::vector<std::vector<int>> out(1);
    float width = 0.0f;
    const int n = static_cast<int>(runs.size());
    for (int r = 0; r < n; ++r) {
        const float w = widthOf(runs[static_cast<size_t>(r)]);
        const int rowsToOpen = rows - static_cast<int>(out.size());
        const bool full = width + 0.5f * w > target;
        const bool mustOpen = n - r <= rowsToOpen;
        if (!out.back().empty() && rowsToOpen > 0 && (full || mustOpen)) {
            out.emplace_back();
            width = 0.0f;
        }
        out.back().insert(out.back().end(), runs[static_cast<size_t>(r)].begin(),
                          runs[static_cast<size_t>(r)].end());
        width += w;
    }
    return out;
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

// How the rows read from a viewer a little above: each row's height plus room for its labels.
float PictureAspect(const std::vector<GalleryLayout::Item>& items,
                    const std::vector<std::vector<int>>& rows) {
    float width = 0.0f, height = 0.0f;
    for (const auto& row : rows) {
        const RowShape s = Shape(items, row);
        width = std::max(width, s.width);
        height += s.height * 1.15f + 0.3f * s.depth;
    }
    return height > 0.0f ? width / height : 1.0f;
}
}  // namespace

GalleryLayout GalleryLayout::World(const std::vector<Item>& items, float aspect) {
    GalleryLayout out;
    if (items.empty()) return out;
    std::vector<std::vector<int>> best;
    float bestError = 0.0f;
    const int maxRows = std::min(4, static_cast<int>(Runs(items).size()));
    for (int rows = 1; rows <= maxRows; ++rows) {
        auto split = SplitRows(items, rows);
        // Each row behind the first hides a little of the one in front: one row more has to earn it.
        const float error =
            std::fabs(std::log(PictureAspect(items, split) / aspect)) + 0.35f * static_cast<float>(rows - 1);
        if (!best.empty() && error >= bestError) continue;
        best = std::move(split);
        bestError = error;
    }

    out.slots.resize(items.size());
    float z = 0.0f, rise = 0.0f, widest = 0.0f, top = 0.0f, front = 0.0f, back = 0.0f;
    std::vector<std::pair<float, float>> rowSpans;
    for (size_t r = 0; r < best.size(); ++r) {
        const RowShape s = Shape(items, best[r]);
        const float gap = std::max(1.0f, 0.35f * s.depth);
        if (r == 0) {
            front = -0.5f * s.depth - gap * 0.5f;
        } else {
            const RowShape before = Shape(items, best[r - 1]);
            z += 0.5f * before.depth + 0.5f * s.depth + gap;
            rise += 0.75f * before.height + 0.15f * before.depth;
        }
        float x = -0.5f * s.width;
        for (int i : best[r]) {
            const float w = SlotWidth(items[static_cast<size_t>(i)]);
            out.slots[static_cast<size_t>(i)] = {Vec3(x + 0.5f * w, rise, z), static_cast<int>(r), w};
            x += w;
        }
        rowSpans.emplace_back(z - 0.5f * s.depth - 0.5f * gap, rise);
        widest = std::max(widest, s.width);
        top = std::max(top, rise + s.height);
        back = z + 0.5f * s.depth + 0.5f * gap;
    }
    for (size_t r = 1; r < rowSpans.size(); ++r) {
        const float z0 = rowSpans[r].first;
        const float z1 = r + 1 < rowSpans.size() ? rowSpans[r + 1].first : back;
        const float h = rowSpans[r].second;
        out.steps.push_back({Vec3(0, 0.5f * h, 0.5f * (z0 + z1)), Vec3(widest + 1.0f, h, z1 - z0)});
    }
    out.bounds = Bounds(Vec3(0, 0.5f * top, 0.5f * (front + back)), Vec3(widest, top, back - front));
    return out;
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
        if (!rows.back().cells.empty() && rows.back().width + w > maxWidth) rows.emplace_back();
        rows.back().cells.push_back(i);
        rows.back().width += w;
        rows.back().height = std::max(rows.back().height, cells[i].y + labelRoom + kGap);
    }
    float total = 0.0f;
    for (const Row& row : rows)
        total += row.height;
    std::vector<Vec2> out(cells.size());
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
