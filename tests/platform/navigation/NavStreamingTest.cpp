#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include "NavTestWorld.h"

namespace {
// A long road, so that the focus can travel far from where it started.
struct Road : NavTestWorld {
    explicit Road(const NavMeshSettings& s = SmallTiles()) : NavTestWorld(s) { Floor(-60, 420, -30, 30); }
};

// Small tiles sent every `framesPerTile` frames, in use `handOverFrames` later.
NavMeshSettings Schedule(int framesPerTile, int handOverFrames, int buildThreads = 2) {
    NavMeshSettings s = SmallTiles();
    s.framesPerTile = framesPerTile;
    s.handOverFrames = handOverFrames;
    s.buildThreads = buildThreads;
    return s;
}

struct TempFile {
    TempFile()
        : path(std::filesystem::temp_directory_path() / ("nav_tiles_" + std::to_string(getpid()) + ".bin")) {
        std::filesystem::remove(path);
    }
    ~TempFile() { std::filesystem::remove(path); }
    std::filesystem::path path;
};

struct LogLines {
    LogLines() : id(Log::AddSink([this](LogLevel, const std::string& l) { text += l + "\n"; })) {}
    ~LogLines() { Log::RemoveSink(id); }
    std::string text;
    int id;
};
}  // namespace

TEST(NavStreaming, TilesAppearAroundTheFocusAndGoFarBehindIt) {
    Road w(Schedule(1, 4));
    SceneObject& player = w.scene.CreateObject("player");
    w.nav.SetFocus(&player);

    // Start-up waits for nothing: the first frame sends the tile under the player, nearest
    // first, and it is in use four frames on.
    w.Run(4.0f / 60);
    EXPECT_EQ(w.nav.TileCount(), 0);
    w.loop.Step(w.scene, 1.0f / 60);
    EXPECT_EQ(w.nav.TileCount(), 1);
    EXPECT_TRUE(w.nav.HasTileAt(Vec3::zero()));
    EXPECT_FALSE(w.nav.IsComplete(Vec3::zero()));
    w.Run(2.0f);
    EXPECT_TRUE(w.nav.IsComplete(Vec3::zero()));
    EXPECT_TRUE(w.nav.HasTileAt({30, 0, 20}));
    EXPECT_FALSE(w.nav.HasTileAt({60, 0, 0})) << "beyond the build radius";
    const int around = w.nav.TileCount();
    const int firstBuild = w.nav.stats().tilesBuilt;

    player.transform().SetPosition({300, 0, 0});
    w.loop.Step(w.scene, 1.0f / 60);
    EXPECT_FALSE(w.nav.HasTileAt(Vec3::zero())) << "dropped beyond the drop radius";
    w.Run(4.0f / 60);
    EXPECT_TRUE(w.nav.HasTileAt({300, 0, 0}));
    w.Run(2.0f);
    EXPECT_TRUE(w.nav.IsComplete({300, 0, 0}));
    EXPECT_TRUE(w.nav.SamplePosition({330, 0, 0}, 1).has_value());
    EXPECT_FALSE(w.nav.SamplePosition({10, 0, 0}, 1).has_value());
    EXPECT_EQ(w.nav.TileCount(), around);
    EXPECT_EQ(w.nav.stats().tilesDropped, around);

    // Walking back a little keeps what is still within the drop radius.
    player.transform().SetPosition({250, 0, 0});
    const int built = w.nav.stats().tilesBuilt;
    w.Run(2.0f);
    EXPECT_TRUE(w.nav.IsComplete({250, 0, 0}));
    // Only the three columns of tiles between x = 208 and 256 were missing.
    EXPECT_LT(w.nav.stats().tilesBuilt - built, firstBuild * 6 / 10);
}

// A tile sent on frame f is in use from frame f + 5, never sooner even when built long before;
// sends are at least three frames apart. Tiles whose copied geometry is empty are settled when
// found.
TEST(NavStreaming, TilesComeIntoUseOnTheFrameSetAfterTheyAreSent) {
    Road w(Schedule(3, 5));
    const Vec3 sample(3, 0, 4);
    std::vector<int> sent, handedOver;
    for (int frame = 1; frame <= 200 && !w.nav.IsComplete(Vec3::zero()); ++frame) {
        // The builders are done with everything sent, yet nothing shows before its frame.
        w.nav.WaitForBuilds();
        if (frame <= 5) {
            EXPECT_FALSE(w.nav.SamplePosition(sample, 1).has_value()) << frame;
        }
        const int inFlight = w.nav.TilesInFlight();
        const int added = w.nav.Stream(Vec3::zero());
        EXPECT_LE(added, 1);
        if (added) handedOver.push_back(frame);
        if (w.nav.TilesInFlight() + added > inFlight) sent.push_back(frame);
    }
    ASSERT_TRUE(w.nav.IsComplete(Vec3::zero()));
    ASSERT_GT(handedOver.size(), 5u);
    ASSERT_EQ(sent.size(), handedOver.size());
    EXPECT_EQ(sent[0], 1);
    for (size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(handedOver[i], sent[i] + 5);
        if (i > 0) {
            EXPECT_GE(sent[i] - sent[i - 1], 3);
        }
    }
    EXPECT_TRUE(w.nav.SamplePosition(sample, 1).has_value());
    EXPECT_GT(w.nav.stats().tilesBuilt, static_cast<int>(handedOver.size())) << "empty ones settled early";
    EXPECT_EQ(w.nav.Stream(Vec3::zero()), 0) << "nothing left to do";
    EXPECT_EQ(w.nav.TilesInFlight(), 0);
}

TEST(NavStreaming, SavedTilesAreReusedWhileTheKeyHoldsAndRebuiltWhenItChanges) {
    TempFile file;
    int built = 0;
    std::optional<Vec3> sampled;
    {
        Road w;
        ASSERT_TRUE(w.nav.UseTileFile(file.path.string(), 42));
        built = w.nav.BuildAround(Vec3::zero(), 40);
        sampled = w.nav.SamplePosition({3, 2, 4}, 3);
        EXPECT_EQ(w.nav.stats().tilesBuilt, built);
    }
    ASSERT_TRUE(sampled);
    {
        Road w;
        ASSERT_TRUE(w.nav.UseTileFile(file.path.string(), 42));
        EXPECT_EQ(w.nav.BuildAround(Vec3::zero(), 40), built);
        EXPECT_EQ(w.nav.stats().tilesBuilt, 0);
        EXPECT_EQ(w.nav.stats().tilesLoaded, built);
        std::optional<Vec3> again = w.nav.SamplePosition({3, 2, 4}, 3);
        ASSERT_TRUE(again);
        EXPECT_EQ(*again, *sampled);
        // Tiles not in the file yet are built and added to it.
        w.nav.BuildAround({200, 0, 0}, 20);
        EXPECT_GT(w.nav.stats().tilesBuilt, 0);
    }
    {
        Road w;
        ASSERT_TRUE(w.nav.UseTileFile(file.path.string(), 43));
        w.nav.BuildAround(Vec3::zero(), 40);
        EXPECT_EQ(w.nav.stats().tilesLoaded, 0);
        EXPECT_EQ(w.nav.stats().tilesBuilt, built);
    }
}

TEST(NavStreaming, ADamagedTileFileIsReportedAndRebuiltWithoutLosingTheMesh) {
    TempFile file;
    int built = 0, withPolygons = 0;
    {
        Road w;
        ASSERT_TRUE(w.nav.UseTileFile(file.path.string(), 7));
        built = w.nav.BuildAround(Vec3::zero(), 40);
        withPolygons = w.nav.TileCount();
    }
    const auto size = std::filesystem::file_size(file.path);
    struct Damage {
        const char* what;
        void (*apply)(const std::filesystem::path&, uintmax_t);
        bool someLoaded;
    };
    const Damage damages[] = {
        {"cut mid-record",
         [](const std::filesystem::path& p, uintmax_t n) { std::filesystem::resize_file(p, n - 100); }, true},
        {"a flipped byte in the last tile",
         [](const std::filesystem::path& p, uintmax_t n) {
             std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(static_cast<std::streamoff>(n - 200));
             f.put('\x5a');
         },
         true},
        {"not a tile file",
         [](const std::filesystem::path& p, uintmax_t) {
             std::ofstream(p, std::ios::binary) << "garbage, not tiles";
         },
         false},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        {
            Road w;
            ASSERT_TRUE(w.nav.UseTileFile(file.path.string(), 7));
            w.nav.BuildAround(Vec3::zero(), 40);
        }
        d.apply(file.path, std::filesystem::file_size(file.path));
        LogLines log;
        Road w;
        ASSERT_TRUE(w.nav.UseTileFile(file.path.string(), 7));
        EXPECT_EQ(w.nav.BuildAround(Vec3::zero(), 40), built);
        EXPECT_EQ(w.nav.TileCount(), withPolygons);
        EXPECT_EQ(w.nav.stats().tilesLoaded + w.nav.stats().tilesBuilt, built);
        EXPECT_EQ(w.nav.stats().tilesLoaded > 0, d.someLoaded);
        EXPECT_GE(w.nav.stats().tilesBuilt, 1);
        EXPECT_NE(log.text.find("Navigation tiles"), std::string::npos) << log.text;
        EXPECT_TRUE(w.nav.SamplePosition({3, 0, 4}, 1).has_value());
    }
    EXPECT_GT(size, 0u);
}

TEST(NavStreaming, AnUnwritableTileFileOnlyCostsTheSaving) {
    LogLines log;
    Road w;
    EXPECT_FALSE(w.nav.UseTileFile("/nonexistent-dir/tiles.bin", 1));
    EXPECT_NE(log.text.find("cannot write"), std::string::npos);
    EXPECT_GT(w.nav.BuildAround(Vec3::zero(), 20), 0);
    EXPECT_TRUE(w.nav.SamplePosition(Vec3::zero(), 1).has_value());
}

TEST(NavStreaming, InvalidatedTilesAreRebuiltFromTheChangedGeometry) {
    Road w;
    w.nav.BuildAround(Vec3::zero(), 20);
    EXPECT_TRUE(w.nav.SamplePosition({4, 0, 4}, 0.3f).has_value());
    w.source->AddBox({4, 1.5f, 4}, {4, 3, 4});
    w.nav.Invalidate(Bounds({4, 1.5f, 4}, {4, 3, 4}));
    EXPECT_FALSE(w.nav.HasTileAt({4, 0, 4}));
    w.nav.BuildAround(Vec3::zero(), 20);
    EXPECT_FALSE(w.nav.SamplePosition({4, 0, 4}, 0.3f).has_value());
}

namespace {
// What streaming along the road shows after each frame: the mesh's version and tile count, and
// where sampling finds ground near the focus.
std::vector<std::string> StreamedTrace(const NavMeshSettings& s, bool buildersAhead,
                                       const std::string& file) {
    Road w(s);
    if (!file.empty()) w.nav.UseTileFile(file, 5);
    std::vector<std::string> trace;
    for (int frame = 0; frame < 240; ++frame) {
        const Vec3 focus(frame * 1.2f, 0, 0);
        w.nav.Stream(focus);
        if (buildersAhead) w.nav.WaitForBuilds();
        std::optional<Vec3> ground = w.nav.SamplePosition(focus + Vec3(20, 0, 10), 2);
        trace.push_back(std::to_string(w.nav.version()) + " " + std::to_string(w.nav.TileCount()) + " " +
                        (ground ? std::to_string(ground->x) + "," + std::to_string(ground->z) : "-"));
    }
    return trace;
}
}  // namespace

// Builders that are always late (none: the frame thread builds each tile when due), always
// ahead, free-running, or a tile file that skips them: the same tiles on the same frames.
TEST(NavStreaming, TheSameFramesBringTheSameTilesHoweverFastTheBuildersAre) {
    TempFile file;
    NavMeshSettings s = Schedule(2, 6, 0);
    const std::vector<std::string> late = StreamedTrace(s, false, "");
    ASSERT_NE(late.front(), late.back());
    EXPECT_NE(late.back().back(), '-') << "ground found near the focus by the end";
    s.buildThreads = 3;
    EXPECT_EQ(StreamedTrace(s, true, ""), late) << "builders ahead";
    EXPECT_EQ(StreamedTrace(s, false, ""), late) << "free-running builders";
    StreamedTrace(s, true, file.path.string());
    const std::vector<std::string> loaded = StreamedTrace(s, false, file.path.string());
    EXPECT_EQ(loaded, late) << "tiles from the file";
}

// An agent placed before any tile waits, joins when its tile comes into use, and walks across
// tiles that arrive while it goes.
TEST(NavStreaming, AnAgentWalksAcrossTilesStreamedAroundIt) {
    Road w(Schedule(1, 3));
    SceneObject& player = w.scene.CreateObject("player");
    w.nav.SetFocus(&player);
    NavAgent& agent = w.Agent({2, 0, 2}, 6.0f);
    w.loop.Step(w.scene, 1.0f / 60);
    EXPECT_FALSE(agent.isOnNavMesh());
    // In use from the end of the fourth frame; the agent joins in the next one.
    w.Run(4.0f / 60);
    ASSERT_TRUE(agent.isOnNavMesh());
    // Far beyond the tiles in use at first; the focus runs ahead with the agent.
    const Vec3 goal(150, 0, 0);
    EXPECT_FALSE(w.nav.SamplePosition(goal, 1).has_value());
    w.Run(0.5f);
    // Each leg ends at ground sampled 25 units on, as far as the tiles in use reach.
    w.Run(40.0f, [&] {
        player.transform().SetPosition(agent.transform().position() + Vec3(30, 0, 0));
        const Vec3 next(std::fmin(agent.transform().position().x + 25.0f, goal.x), 0, 0);
        if (std::optional<Vec3> p = w.nav.SamplePosition(next, 1); p && !agent.hasPath())
            agent.SetDestination(*p);
    });
    EXPECT_LT(FlatDistance(agent.transform().position(), goal), 0.5f);
}

// The scene goes while builders are at work on tiles and more are queued: it closes without
// waiting for the queue and leaves nothing behind.
TEST(NavStreaming, ASceneClosedWhileTilesAreBuildingStopsItsBuilders) {
    std::promise<void> started, release;
    std::shared_future<void> go = release.get_future().share();
    std::atomic<int> builds = 0;
    {
        Road w(Schedule(1, 1000, 1));
        w.nav.SetBuildHook([&](int, int) {
            if (builds++ == 0) {
                started.set_value();
                go.wait();
            }
        });
        for (int i = 0; i < 20; ++i)
            w.nav.Stream(Vec3::zero());
        EXPECT_GE(w.nav.TilesInFlight(), 10);
        started.get_future().wait();
        release.set_value();
    }
    EXPECT_GE(builds.load(), 1);
    EXPECT_LT(builds.load(), 10) << "the queue was dropped, not worked off";
}

TEST(NavStreaming, TilesNearTheFocusAreReadyOnTheFirstFrameAndAfterAJump) {
    NavMeshSettings s = Schedule(12, 120);
    s.readyRadius = 30.0f;
    Road w(s);
    SceneObject& player = w.scene.CreateObject("player");
    w.nav.SetFocus(&player);
    auto readyAround = [&](const Vec3& at) {
        for (float x = -30; x <= 30; x += 4)
            for (float z = -28; z <= 28; z += 4)
                if (Vec3(x, 0, z).Magnitude() <= 30 && !w.nav.SamplePosition(at + Vec3(x, 0, z), 1.0f))
                    return false;
        return true;
    };
    w.loop.Step(w.scene, 1.0f / 60);
    EXPECT_TRUE(readyAround(Vec3::zero()));
    // Beyond the ready ring only streaming builds, a tile at a time.
    EXPECT_FALSE(w.nav.HasTileAt(Vec3(60, 0, 0)));

    player.transform().SetPosition(Vec3(300, 0, 0));
    w.loop.Step(w.scene, 1.0f / 60);
    EXPECT_TRUE(readyAround(Vec3(300, 0, 0)));
}

TEST(NavStreaming, ALoadingSceneHasItsReadyRingBeforeItsFirstFrameAndThenOnlyStreams) {
    NavMeshSettings s = Schedule(12, 120);
    s.readyRadius = 30.0f;
    Road w(s);
    SceneObject& player = w.scene.CreateObject("player");
    w.nav.SetFocus(&player);
    w.nav.OnLoaded(w.scene);
    for (float x = -28; x <= 28; x += 4)
        EXPECT_TRUE(w.nav.SamplePosition(Vec3(x, 0, 0), 1.0f)) << x;
    EXPECT_EQ(w.nav.stats().readyRings, 1);
    // Walking on, the ring keeps up through streaming alone: no frame makes it at once again.
    for (int frame = 0; frame < 600; ++frame) {
        player.transform().SetPosition(Vec3(0.05f * static_cast<float>(frame), 0, 0));
        w.loop.Step(w.scene, 1.0f / 60);
    }
    EXPECT_EQ(w.nav.stats().readyRings, 1);
    EXPECT_TRUE(w.nav.SamplePosition(Vec3(30, 0, 0) + Vec3(20, 0, 0), 1.0f)) << "streaming followed him";
    // A jump leaves him without a tile: the ring is made at once there.
    player.transform().SetPosition(Vec3(300, 0, 0));
    w.loop.Step(w.scene, 1.0f / 60);
    EXPECT_EQ(w.nav.stats().readyRings, 2);
    EXPECT_TRUE(w.nav.SamplePosition(Vec3(320, 0, 0), 1.0f));
}
