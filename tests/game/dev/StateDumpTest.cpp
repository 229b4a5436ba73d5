/*
 * Checks the JSON that StateDump makes of a scene, field by field in several tests and byte for
 * byte in one. DumpWorld supplies a small world with Dizor and the HUD; a test changes it, runs
 * frames where layouts or fades have to follow, then dumps and reads the parsed text. A dump is a
 * picture of one moment, so a later change needs a new one. Dumped control positions count from
 * the top of the window, but the interface and the pointer queue count from the bottom.
 */
#include <gtest/gtest.h>

#include "game/arms/TankAmmo.h"

#include <nlohmann/json.hpp>

#include "content/hud/Hud.h"
#include "game/arms/Arm.h"
#include "game/arms/SniperMask.h"
#include "game/core/TemplateManager.h"
#include "game/core/Thing.h"
#include "game/dev/StateDump.h"
#include "game/input/InputUIManager.h"
#include "game/input/RotateInput.h"
#include "game/items/CoinHolder.h"
#include "support/HudFixture.h"
#include "support/PlayerWorld.h"

namespace {
using Json = nlohmann::json;

// Dizor's small world with the real HUD on it.
struct DumpWorld : PlayerWorld {
    // The base is constructed first, so the scene is there to build on; the forty frames let the
    // HUD settle into its first layout before a test looks.
    DumpWorld() {
        scene.CreateObject("TemplateManager").AddComponent<TemplateManager>();
        BuildHud(scene);
        Frames(40);
    }
    // Parsing throws on malformed text, so each call also proves that the output is JSON.
    Json Dump() { return Json::parse(StateDump::ToJson(scene)); }
};

// Walks down one key at a time and gives a null value when a key is absent or its parent is no
// object. A null result therefore does not tell an absent key from a written null; the byte
// comparison further down does. The reference points into j, or at the static null, so j must
// outlive its use.
const Json& At(const Json& j, std::initializer_list<const char*> path) {
    static const Json missing;
    const Json* v = &j;
    for (const char* key : path) {
        if (!v->is_object() || !v->contains(key)) return missing;
        v = &(*v)[key];
    }
    return *v;
}

// A failed ASSERT leaves only this helper and the caller runs on; here it keeps the indexing off
// anything but a three-element array.
void ExpectVec3(const Json& v, const Vec3& expected) {
    ASSERT_TRUE(v.is_array());
    ASSERT_EQ(v.size(), 3u);
    EXPECT_NEAR(v[0].get<double>(), expected.x, 1e-3);
    EXPECT_NEAR(v[1].get<double>(), expected.y, 1e-3);
    EXPECT_NEAR(v[2].get<double>(), expected.z, 1e-3);
}

std::vector<std::string> Strings(const Json& v) {
    std::vector<std::string> out;
    for (const Json& s : v)
        out.push_back(s.get<std::string>());
    return out;
}
}  // namespace

TEST(StateDump, TellsWhatThePlayerSeesOnFootWithEmptyHands) {
    DumpWorld w;
    const Json j = w.Dump();
    EXPECT_EQ(At(j, {"frame"}).get<double>(), Time::frameCount);
    EXPECT_NEAR(At(j, {"time"}).get<double>(), Time::time, 1e-3);
    ExpectVec3(At(j, {"dizor", "position"}), w.dizor->transform().position());
    EXPECT_TRUE(At(j, {"dizor", "heading"}).is_number());
    EXPECT_EQ(At(j, {"dizor", "hp"}).get<double>(), 100.0);
    for (const char* flag : {"dead", "rag", "onGround"})
        EXPECT_TRUE(At(j, {"dizor", flag}).is_boolean()) << flag;
    EXPECT_FALSE(At(j, {"dizor", "dead"}).get<bool>());
    EXPECT_TRUE(At(j, {"dizor", "vehicle"}).is_null());
    EXPECT_TRUE(At(j, {"dizor", "arm"}).is_null());
    ExpectVec3(At(j, {"camera", "position"}), w.camera->thisCamera->transform().position());
    EXPECT_EQ(At(j, {"camera", "fov"}).get<double>(), 60.0);
    EXPECT_EQ(At(j, {"hud", "layout"}).get<std::string>(), "NoArm");
    EXPECT_EQ(Strings(At(j, {"hud", "visible"})), (std::vector<std::string>{"Turn", "Attack", "Move"}));
    EXPECT_EQ(At(j, {"coins"}).get<double>(), 0.0);
}

TEST(StateDump, NamesTheHeldArmAndItsLayoutAndTheDeath) {
    DumpWorld w;
    // The arm is put in the hand by setting fields, not by picking it up, so the matching layout
    // has to be asked for as well.
    Arm& arm = w.scene.CreateObject("Katana").AddComponent<Arm>();
    arm.uiType = UIType::AttackArm;
    arm.itemType = ItemType::Katana;
    arm.level = 1;
    w.arms->currentArm = Ref<Arm>(arm);
    InputUIManager::Ins(w.scene)->ChangeUIType(UIType::AttackArm);
    w.dizor->Hp = 0.0f;
    w.dizor->Dead = true;
    w.Frames(40);
    const Json j = w.Dump();
    EXPECT_EQ(At(j, {"dizor", "arm", "kind"}).get<std::string>(), "Katana");
    EXPECT_EQ(At(j, {"dizor", "arm", "level"}).get<int>(), 1);
    // Every arm in the world is listed, the held one marked.
    Arm& lying = w.scene.CreateObject("Handgun").AddComponent<Arm>();
    lying.ThingId = "lying";
    lying.transform().SetPosition(Vec3(2, 0, 4));
    // The first dump was taken before the second arm existed; only this new one can list both.
    const Json all = w.Dump();
    ASSERT_EQ(At(all, {"arms"}).size(), 2u);
    for (const Json& a : At(all, {"arms"})) {
        const bool isLying = a["id"] == "lying";
        EXPECT_EQ(a["held"].get<bool>(), !isLying);
        EXPECT_EQ(a["kind"].get<std::string>(), isLying ? "Handgun" : "Katana");
        if (isLying) ExpectVec3(a["position"], Vec3(2, 0, 4));
    }
    EXPECT_TRUE(At(j, {"dizor", "dead"}).get<bool>());
    // ThrowArm shows the same controls; the held arm's own layout is the one named.
    EXPECT_EQ(At(j, {"hud", "layout"}).get<std::string>(), "AttackArm");
    EXPECT_EQ(Strings(At(j, {"hud", "visible"})),
              (std::vector<std::string>{"Turn", "Throw", "Attack", "Move"}));
}

TEST(StateDump, AnEmptySceneGivesNullsAndAnUnwritablePathFails) {
    Log::SetQuiet(true);
    Scene scene;
    const Json j = Json::parse(StateDump::ToJson(scene));
    EXPECT_TRUE(At(j, {"dizor"}).is_null());
    EXPECT_TRUE(At(j, {"hud"}).is_null());
    EXPECT_TRUE(At(j, {"frame"}).is_number_integer());
    EXPECT_FALSE(StateDump::Write(scene, ::testing::TempDir() + "no/such/dir/state.json"));
    // The device can be opened but refuses the bytes, so Write must look at the outcome of
    // writing, not just of opening.
    EXPECT_FALSE(StateDump::Write(scene, "/dev/full")) << "a full disk is a failed write";
    Log::SetQuiet(false);
}

TEST(StateDump, KeepsItsKeyOrderAndNumberFormSoEqualStatesGiveEqualBytes) {
    // Time is global, so it is reset here to start from zero and again at the end to leave nothing
    // behind. Advance moves time by 0.1 but leaves frameCount at the 3 set by hand.
    Time::Reset();
    Time::frameCount = 3;
    Time::Advance(0.1f);
    Scene scene;
    Camera& camera = scene.CreateObject("Camera").AddComponent<Camera>();
    // Floats come out with six significant digits: a third becomes 0.333333 and 1234567 becomes
    // 1234570.0, while -2.5 gets no padding. A whole float keeps its .0, as fov 60.0 does, and a
    // count has none.
    camera.transform().SetPosition(Vec3(1.0f / 3.0f, -2.5f, 1234567.0f));
    // Key order and indentation are compared too, so adding or moving a key means changing this
    // text. The lone camera object gives objects 1 and components 1; its transform is not counted.
    EXPECT_EQ(StateDump::ToJson(scene),
              "{\n"
              "  \"frame\": 3,\n"
              "  \"time\": 0.1,\n"
              "  \"dizor\": null,\n"
              "  \"camera\": {\n"
              "    \"position\": [\n"
              "      0.333333,\n"
              "      -2.5,\n"
              "      1234570.0\n"
              "    ],\n"
              "    \"fov\": 60.0\n"
              "  },\n"
              "  \"hud\": null,\n"
              "  \"enemies\": [],\n"
              "  \"arms\": [],\n"
              "  \"corpses\": 0,\n"
              "  \"things\": 0,\n"
              "  \"sight\": null,\n"
              "  \"scope\": null,\n"
              "  \"rockets\": 0,\n"
              "  \"vehicles\": [],\n"
              "  \"shells\": 0,\n"
              "  \"coins\": 0,\n"
              "  \"coinsShown\": 0,\n"
              "  \"items\": {},\n"
              "  \"panels\": {\n"
              "    \"shop\": \"closed\",\n"
              "    \"settings\": null,\n"
              "    \"dead\": false,\n"
              "    \"reset\": 0.0,\n"
              "    \"dev\": false\n"
              "  },\n"
              "  \"itemsInWorld\": {\n"
              "    \"arms\": 0,\n"
              "    \"vehicles\": 0\n"
              "  },\n"
              "  \"settings\": null,\n"
              "  \"ads\": null,\n"
              "  \"banner\": null,\n"
              "  \"live\": {\n"
              "    \"things\": 0,\n"
              "    \"enemies\": 0,\n"
              "    \"items\": 0,\n"
              "    \"corpses\": 0,\n"
              "    \"shells\": 0,\n"
              "    \"rockets\": 0,\n"
              "    \"routines\": 0,\n"
              "    \"bodies\": 0,\n"
              "    \"agents\": 0,\n"
              "    \"objects\": 1,\n"
              "    \"components\": 1,\n"
              "    \"cells\": 0\n"
              "  },\n"
              "  \"controls\": []\n"
              "}\n");
    Time::Reset();
}

namespace {
struct Takeable : Thing {};
}  // namespace

TEST(StateDump, ListsEveryTouchableControlWhereAReplayTapsItAndTheCoins) {
    DumpWorld world;
    SceneObject& obj = world.scene.CreateObject("Club");
    obj.transform().SetPosition(world.dizor->transform().position() + Vec3(0, 0.5f, 4));
    Takeable& club = obj.AddComponent<Takeable>();
    club.thingType = ThingType::Arm;
    club.InSitePosList.emplace_back(obj.transform());
    club.Initialize();
    CoinHolder::Ins(world.scene)->ChangedCoin(300);
    // Long enough for the take button to appear and for coinsShown, which is dumped apart from
    // coins, to reach 300.
    world.Frames(100);
    ASSERT_TRUE(club.TakeImage && club.TakeImage->sceneObject().activeSelf());

    const Json j = world.Dump();
    std::vector<std::string> names;
    for (const Json& c : j["controls"]) {
        names.push_back(c["name"].get<std::string>());
        const InputUIManager& layouts = *InputUIManager::Ins(world.scene);
        const std::string& name = names.back();
        if (name == "View") continue;  // a point on the camera's area, not a control's centre
        // A name not told apart here is measured against the club's button; whether it belongs at
        // all is settled by the list of names below.
        SceneObject* control = name == "Turn"       ? layouts.Turn.get()
                               : name == "Attack"   ? layouts.Attack.get()
                               : name == "Move"     ? layouts.Move.get()
                               : name == "ShopOpen" ? world.scene.Find("ShopOpen")
                                                    : &club.TakeImage->sceneObject();
        ASSERT_NE(control, nullptr) << names.back();
        const Vec2 centre = HudScene::Centre(*control);
        EXPECT_NEAR(c["at"][0].get<double>(), centre.x, 0.01) << names.back();
        // A centre 100 above the bottom edge is expected as Screen::height - 100.
        EXPECT_NEAR(c["at"][1].get<double>(), Screen::height - centre.y, 0.01)
            << "from the top, " << names.back();
    }
    EXPECT_EQ(names,
              (std::vector<std::string>{"Turn", "Attack", "Move", "View", "Take:" + club.ThingId, "ShopOpen"}));
    EXPECT_EQ(j["things"], 1);
    EXPECT_EQ(j["coins"], 300);
    EXPECT_EQ(j["coinsShown"], 300);
    EXPECT_EQ(j["sight"]["distance"], 20.0);
    EXPECT_EQ(j["sight"]["maxLockOn"], 2);
    EXPECT_TRUE(j["sight"]["locked"].empty());
}

TEST(StateDump, CountsTheRocketsInFlight) {
    DumpWorld w;
    for (int i = 0; i < 2; ++i)
        w.scene.CreateObject("Rocket").AddComponent<TankAmmo>();
    EXPECT_EQ(w.Dump()["rockets"], 2);
}

TEST(StateDump, GivesTheScopeOverlaysOpacityAsItFades) {
    DumpWorld w;
    EXPECT_EQ(At(w.Dump(), {"scope", "opacity"}).get<double>(), 0.0);
    // SetShow only starts the fade: one frame later the opacity lies strictly between 0 and 1, and
    // after forty more it is exactly 1.
    SniperMask::Ins(w.scene)->SetShow(true);
    w.Frames(1);
    const double fading = At(w.Dump(), {"scope", "opacity"}).get<double>();
    EXPECT_GT(fading, 0.0);
    EXPECT_LT(fading, 1.0);
    w.Frames(40);
    EXPECT_EQ(At(w.Dump(), {"scope", "opacity"}).get<double>(), 1.0);
}

// A finger can only land inside the window: a button carried past its edge (a panel sliding away)
// is no longer listed, and "View" is a point of the camera's area where a drag turns the view.
TEST(StateDump, ListsOnlyWhatAFingerCanReachAndAPointThatTurnsTheView) {
    DumpWorld world;
    // The static keeps the dump alive for the returned pointer. The next call overwrites it, so an
    // earlier pointer must not be used after that.
    const auto listed = [&world](const std::string& name) -> const Json* {
        static Json j;
        j = world.Dump();
        for (const Json& c : j["controls"])
            if (c["name"] == name) return &c;
        return nullptr;
    };
    RectTransform& shop = *world.scene.Find("ShopOpen")->GetComponent<RectTransform>();
    const Vec2 home = shop.anchoredPosition();
    ASSERT_TRUE(listed("ShopOpen"));
    shop.SetAnchoredPosition(home + Vec2(0, 2000));
    world.Frames(1);
    EXPECT_FALSE(listed("ShopOpen")) << "above the window";
    shop.SetAnchoredPosition(home);
    world.Frames(1);
    EXPECT_TRUE(listed("ShopOpen"));

    const Json* view = listed("View");
    ASSERT_TRUE(view);
    // Copied out while the pointer still holds, and turned over to count from the bottom as the
    // pointer queue does.
    const Vec2 at((*view)["at"][0].get<float>(), Screen::height - (*view)["at"][1].get<float>());
    EXPECT_GT(at.x, Screen::width * 0.5f) << "the right half turns the camera";
    PointerQueue::Down(7, at);
    world.Frames(1);
    // Each offset is from the touch point, not from the last move, so the finger ends 70 to the
    // right. A frame runs after each move, so the drag arrives in steps and not as one jump.
    for (float dx : {12.0f, 40.0f, 70.0f}) {
        PointerQueue::Move(7, at + Vec2(dx, 0));
        world.Frames(1);
    }
    // Whichever area took the drag, the largest rightward value counts, and it is read while the
    // finger is still down.
    float turned = 0.0f;
    for (const RotateInput* area : world.scene.FindObjectsOfType<RotateInput>())
        turned = std::max(turned, area->currentDir.x);
    EXPECT_GT(turned, 0.3f);
    PointerQueue::Up(7, at + Vec2(70, 0));
    world.Frames(1);
}
