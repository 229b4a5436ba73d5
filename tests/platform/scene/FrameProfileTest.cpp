/*
 * Steps a small scene with a FrameProfile attached and checks which entries it collects, how their
 * times relate, and that detaching it ends the counting. Entries are looked up by readable label,
 * since a component's raw label comes from its type.
 */
#include <gtest/gtest.h>

#include <string>

#include "scene/Engine.h"
#include "scene/FrameLoop.h"
#include "scene/FrameProfile.h"

namespace {
struct Ticker : Component {
    int updates = 0;
    void Update() override { ++updates; }
};

// Gives null when no label matches, so callers check the result before reading times from it.
const FrameProfile::Entry* Find(const FrameProfile& profile, const std::string& readable) {
    for (const FrameProfile::Entry& e : profile.Entries())
        if (FrameProfile::Readable(e.label) == readable) return &e;
    return nullptr;
}
}  // namespace

TEST(FrameProfile, NamesEachSeamAndEachComponentTypeTheFrameRan) {
    Scene scene("profiled");
    Ticker& ticker = scene.CreateObject("ticker").AddComponent<Ticker>();
    FrameProfile profile;
    FrameLoop loop;
    loop.SetProfile(&profile);
    for (int i = 0; i < 3; ++i)
        loop.Step(scene, 1.0f / 60.0f);

    EXPECT_EQ(profile.Frames(), 3);
    EXPECT_EQ(ticker.updates, 3);
    for (const char* seam : {"services", "Start", "Update", "routines", "LateUpdate", "destroy"})
        EXPECT_TRUE(Find(profile, seam)) << seam;
    // Ticker sits in an unnamed namespace, which the demangled label spells out.
    const FrameProfile::Entry* mine = Find(profile, "(anonymous namespace)::Ticker");
    ASSERT_TRUE(mine);
    const FrameProfile::Entry* update = Find(profile, "Update");
    // The component's own time is part of its seam's, and the totals run over every frame.
    EXPECT_LE(mine->lastMs, update->lastMs);
    // The total includes the last frame, and the longest frame is at least as long as the last.
    EXPECT_GE(mine->totalMs, mine->lastMs);
    EXPECT_GE(mine->longestMs, mine->lastMs);

    // Without a profile the loop times nothing more.
    loop.SetProfile(nullptr);
    loop.Step(scene, 1.0f / 60.0f);
    EXPECT_EQ(profile.Frames(), 3);
}

TEST(FrameProfile, ReadableLabelsDemangleTypesAndKeepLiterals) {
    // On common Unix compilers typeid gives a mangled name such as 9FrameLoop, which has to be
    // turned back.
    EXPECT_EQ(FrameProfile::Readable(typeid(FrameLoop).name()), "FrameLoop");
    EXPECT_EQ(FrameProfile::Readable("routines"), "routines");
}
