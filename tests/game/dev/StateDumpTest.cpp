#include <gtest/gtest.h>

#include "app/ReplayJson.h"
#include "content/hud/Hud.h"
#include "game/arms/Arm.h"
#include "game/core/TemplateManager.h"
#include "game/dev/StateDump.h"
#include "game/input/InputUIManager.h"
#include "support/PlayerWorld.h"

namespace {
using Json = ReplayJson::Value;
using Type = ReplayJson::Type;

// Dizor's small world with the real HUD on it.
struct DumpWorld : PlayerWorld {
    DumpWorld() {
        scene.CreateObject("TemplateManager").AddComponent<TemplateManager>();
        BuildHud(scene);
        Frames(40);
    }
    Json Dump() {
        std::string error;
        auto json = ReplayJson::Parse(StateDump::ToJson(scene), error);
        EXPECT_TRUE(json) << error;
        return json ? *json : Json{};
    }
};

const Json& At(const Json& j, std::initializer_list<const char*> path) {
    static const Json missing;
    const Json* v = &j;
    for (const char* key : path) {
        v = v->Find(key);
        if (!v) return missing;
    }
    return *v;
}

void ExpectVec3(const Json& v, const Vec3& expected) {
    ASSERT_EQ(v.type, Type::Array);
    ASSERT_EQ(v.array.size(), 3u);
    EXPECT_NEAR(v.array[0].number, expected.x, 1e-3);
    EXPECT_NEAR(v.array[1].number, expected.y, 1e-3);
    EXPECT_NEAR(v.array[2].number, expected.z, 1e-3);
}

std::vector<std::string> Strings(const Json& v) {
    std::vector<std::string> out;
    for (const Json& s : v.array)
        out.push_back(s.string);
    return out;
}
}  // namespace

TEST(StateDump, TellsWhatThePlayerSeesOnFootWithEmptyHands) {
    DumpWorld w;
    const Json j = w.Dump();
    EXPECT_EQ(At(j, {"frame"}).number, Time::frameCount);
    EXPECT_NEAR(At(j, {"time"}).number, Time::time, 1e-3);
    ExpectVec3(At(j, {"dizor", "position"}), w.dizor->transform().position());
    EXPECT_EQ(At(j, {"dizor", "heading"}).type, Type::Number);
    EXPECT_EQ(At(j, {"dizor", "hp"}).number, 100.0);
    for (const char* flag : {"dead", "rag", "onGround"})
        EXPECT_EQ(At(j, {"dizor", flag}).type, Type::Bool) << flag;
    EXPECT_FALSE(At(j, {"dizor", "dead"}).boolean);
    EXPECT_EQ(At(j, {"dizor", "vehicle"}).type, Type::Null);
    EXPECT_EQ(At(j, {"dizor", "arm"}).type, Type::Null);
    ExpectVec3(At(j, {"camera", "position"}), w.camera->thisCamera->transform().position());
    EXPECT_EQ(At(j, {"camera", "fov"}).number, 60.0);
    EXPECT_EQ(At(j, {"hud", "layout"}).string, "NoArm");
    EXPECT_EQ(Strings(At(j, {"hud", "visible"})), (std::vector<std::string>{"Turn", "Attack", "Move"}));
    EXPECT_EQ(At(j, {"coins"}).number, 0.0);
}

TEST(StateDump, NamesTheHeldArmAndItsLayoutAndTheDeath) {
    DumpWorld w;
    Arm& arm = w.scene.CreateObject("Katana").AddComponent<Arm>();
    arm.uiType = UIType::AttackArm;
    arm.InfoText = "Katana Lv1";
    w.arms->currentArm = Ref<Arm>(arm);
    InputUIManager::Ins()->ChangeUIType(UIType::AttackArm);
    w.dizor->Hp = 0.0f;
    w.dizor->Dead = true;
    w.Frames(40);
    const Json j = w.Dump();
    EXPECT_EQ(At(j, {"dizor", "arm"}).string, "Katana Lv1");
    EXPECT_TRUE(At(j, {"dizor", "dead"}).boolean);
    // ThrowArm shows the same controls; the held arm's own layout is the one named.
    EXPECT_EQ(At(j, {"hud", "layout"}).string, "AttackArm");
    EXPECT_EQ(Strings(At(j, {"hud", "visible"})),
              (std::vector<std::string>{"Turn", "Throw", "Attack", "Move"}));
}

TEST(StateDump, AnEmptySceneGivesNullsAndAnUnwritablePathFails) {
    Log::SetQuiet(true);
    Scene scene;
    std::string error;
    auto j = ReplayJson::Parse(StateDump::ToJson(scene), error);
    ASSERT_TRUE(j) << error;
    EXPECT_EQ(At(*j, {"dizor"}).type, Type::Null);
    EXPECT_EQ(At(*j, {"hud"}).type, Type::Null);
    EXPECT_FALSE(StateDump::Write(scene, ::testing::TempDir() + "no/such/dir/state.json"));
    Log::SetQuiet(false);
}
