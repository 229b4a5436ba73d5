#include "app/HeadlessRunner.h"

#include <gtest/gtest.h>

#include <utility>

#include "scene/Screen.h"

// What the scene reads of the screen while it is made must be the size the run plays at, or a
// resolution chosen by the player scales from a size the screen never had.
TEST(HeadlessRunner, TheSceneIsMadeOnceTheScreenHasTheRunsSize) {
    Options options;
    options.headless = true;
    options.frames = 0;
    for (const auto& [w, h] : {std::pair{640, 360}, std::pair{1024, 768}}) {
        options.width = w;
        options.height = h;
        std::pair<int, int> seen;
        const int code = HeadlessRunner::Run(options, [&] {
            seen = {Screen::width, Screen::height};
            return true;
        });
        EXPECT_EQ(code, 0);
        EXPECT_EQ(seen, std::pair(w, h));
    }
    EXPECT_EQ(HeadlessRunner::Run(options, [] { return false; }), 1);
}
