#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "NavTestWorld.h"

namespace {
// A long road, so that the focus can travel far from where it started.
struct Road : NavTestWorld {
    Road() { Floor(-60, 420, -30, 30); }
};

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
    Road w;
    SceneObject& player = w.scene.CreateObject("player");
    w.nav.SetFocus(&player);
    NavMeshSettings s = w.nav.settings();
    s.frameBudgetMs = 0.0f;  // one tile a frame, whatever the machine
    w.nav.Configure(s);

    // Start-up waits for nothing: the first frame brings the tile under the player, nearest first.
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
    EXPECT_TRUE(w.nav.HasTileAt({300, 0, 0}));
    EXPECT_FALSE(w.nav.HasTileAt(Vec3::zero())) << "dropped beyond the drop radius";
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

TEST(NavStreaming, AFrameBudgetSpreadsTheWorkOverFrames) {
    Road w;
    int frames = 0;
    while (!w.nav.IsComplete(Vec3::zero()) && frames < 200) {
        EXPECT_GE(w.nav.Stream(Vec3::zero(), 0.0f), 1);
        ++frames;
    }
    EXPECT_EQ(frames, w.nav.stats().tilesBuilt);
    EXPECT_GT(frames, 10);
    EXPECT_EQ(w.nav.Stream(Vec3::zero(), 0.0f), 0) << "nothing left to do";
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
