#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "device/AdTypes.h"
#include "scene/FrameLoop.h"
#include "support/TempFolder.h"

class Scene;

// The main scene as a scripted start makes it (`--place` points, `--spawn off`), stepped at 60
// frames per second with the device clock on game time: the advertisement network answers after
// the same frames on every machine. Taps go where the state dump says a control is.
class MainSceneRun {
public:
    MainSceneRun(const std::vector<std::string>& places, AdFill fill);
    ~MainSceneRun();
    MainSceneRun(const MainSceneRun&) = delete;
    MainSceneRun& operator=(const MainSceneRun&) = delete;

    nlohmann::json Dump() const;
    void Frames(int n);
    // Steps until `done` holds or `seconds` have passed; false on the time-out.
    template <class Done>
    bool RunUntil(Done done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    // Presses and releases the control named in the dump's `controls`; false when it is not there.
    bool Tap(const std::string& control);

    // The playing scene, a reloaded one included.
    Scene& scene() const;

private:
    TempFolder data;
    FrameLoop loop;
};
