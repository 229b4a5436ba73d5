/*
 * Checks values given on the command line and stores them for scenes that are built later. The
 * named handlers return an empty string when they accept a value and a message when they refuse
 * it. The camera and graphics choices go to MainScene, which reads them in Build, so they must be
 * set before that scene is built. The gallery and bot handlers also choose which scene opens.
 */
#include "content/ContentOptions.h"

#include <array>

#include "app/CommandLine.h"
#include "app/CommandLineValue.h"
#include "content/MainScene.h"
#include "content/gallery/GalleryScene.h"
#include "game/ads/AdsOptions.h"
#include "game/bot/BotDriver.h"
#include "game/dev/ScriptedStart.h"
#include "game/dev/SoakReport.h"
#include "game/dev/WorldAmounts.h"

namespace {
// Far past the city's edge and the aeroplane's ceiling, and still a size a float holds well.
constexpr float kMaxCameraValue = 100000.0f;

// The numbers fill the viewpoint in order, so 0,50,0,90,30 stands 50 up with yaw 90 and pitch 30.
// Nothing is stored when parsing fails. A stored viewpoint also makes MainScene::Build give the
// player no camera to move.
std::string Camera(const std::string& v) {
    std::array<float, 5> pose{};
    if (auto why = CommandLineValue::Floats(v, pose, kMaxCameraValue); !why.empty()) return why;
    MainScene::SetViewpoint(Viewpoint{Vec3(pose[0], pose[1], pose[2]), pose[3], pose[4]});
    return "";
}

// The match is exact, so "High" is refused.
std::string Graphics(const std::string& v) {
    if (v == "low" || v == "high") {
        MainScene::SetGraphics(v == "high" ? GraphicsLevel::High : GraphicsLevel::Low);
        return "";
    }
    return "'" + v + "' is not low or high";
}

// Serves both gallery options. It replaces a scene chosen earlier, and an empty page leaves the
// start page alone.
std::string Gallery(Options& o, const std::string& page) {
    o.scene = GalleryScene::kName;
    if (page.empty()) return "";
    int first = 1;
    if (auto why = CommandLineValue::Int(page, first, 1, 1'000'000); !why.empty()) return why;
    GalleryScene::SetStartPage(first);
    return "";
}

// The seed is parsed first, so a refused one changes neither the scene nor the bot. A scene
// already named is kept: after the gallery handler has run, the gallery stays chosen. The upper
// bound fits a signed 32-bit int, and with no negatives the cast to unsigned keeps the value.
std::string Bot(Options& o, const std::string& v) {
    int seed = 0;
    if (auto why = CommandLineValue::Int(v, seed, 0, 2'000'000'000); !why.empty()) return why;
    if (o.scene.empty()) o.scene = MainScene::kName;
    BotDriver::Requested() = static_cast<uint32_t>(seed);
    return "";
}
}  // namespace

void RegisterGameOptions(CommandLine& commandLine) {
    RegisterAdsOptions(commandLine);
    commandLine.Add({"--camera", "X,Y,Z,YAW,PITCH",
                     "place the main scene's camera (degrees), e.g. to take a screenshot of the city",
                     [](Options&, const std::string& v) { return Camera(v); }});
    commandLine.Add({"--graphics", "low|high",
                     "draw the main scene with every graphics setting at its Low or High level",
                     [](Options&, const std::string& v) { return Graphics(v); }});
    commandLine.Add({"--gallery", "",
                     "show every template, a page at a time (--gallery=K opens page K; arrows turn pages)",
                     Gallery});
    commandLine.Add({"--gallery-page", "K",
                     "the page the gallery opens on, counting from 1 (implies --gallery)", Gallery});
    // The help text is joined here, so it holds the names KnownNames returns at registration.
    commandLine.Add({"--place", "NAME[:LEVEL]@X,Y,Z",
                     "put a template (an enemy, arm or vehicle kind: " + ScriptedStart::KnownNames() +
                         ") at a point when the main scene starts, at LEVEL (default 1 for an enemy, 0 for "
                         "an arm or a vehicle); repeatable",
                     [](Options&, const std::string& v) { return ScriptedStart::AddPlacement(v); }});
    commandLine.Add({"--coins", "N",
                     "give N more coins when the main scene starts, as the developer tools do",
                     [](Options&, const std::string& v) {
                         // The number is parsed straight into ScriptedStart's own variable.
                         return CommandLineValue::Int(v, ScriptedStart::Coins(), 0, 100'000'000);
                     }});
    commandLine.Add({"--spawn", "on|off", "switch the enemy spawner (default on)",
                     [](Options&, const std::string& v) { return ScriptedStart::SetSpawn(v); }});
    commandLine.Add({"--bot", "SEED",
                     "let a seeded player play the main scene through the on-screen controls, headless or "
                     "in a window",
                     Bot});
    commandLine.Add({"--amounts", "low|middle|high",
                     "set the enemy and item amounts to this level when the main scene starts (the stored "
                     "progress keeps it)",
                     [](Options&, const std::string& v) { return WorldAmounts::Choose(v); }});
    SoakReport::RegisterOptions(commandLine);
}
