#include "game/dev/StateDump.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "animation/Animator.h"
#include "game/arms/Arm.h"
#include "game/input/InputUIManager.h"
#include "game/player/ArmManager.h"
#include "game/player/DizorController.h"
#include "game/player/LerpCamera.h"
#include "game/player/RagController.h"
#include "game/vehicles/Vehicle.h"
#include "render/Camera.h"
#include "scene/Engine.h"

namespace {
const char* const kLayoutNames[] = {"NoArm",  "ThrowArm", "AttackArm", "FireArm", "NoAimFireArm",
                                    "Sniper", "Car",      "Tank",      "AirPlane"};
const char* const kControls[] = {"Turn",  "GetOff", "Aim",  "Throw", "Attack", "Fire",    "Left",
                                 "Right", "Accel",  "Back", "Stop",  "Move",   "TankFire"};

std::string Num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof(buf), "%.6g", v);
    return buf;
}

std::string Str(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        if (static_cast<unsigned char>(c) >= 0x20) out += c;
    }
    return out + "\"";
}

std::string Vec(const Vec3& v) {
    return "[" + Num(v.x) + ", " + Num(v.y) + ", " + Num(v.z) + "]";
}

const char* Bool(bool b) {
    return b ? "true" : "false";
}

template <class T>
T* Find(const Scene& scene) {
    return scene.FindObjectOfType<T>();
}

std::string Dizor(const Scene& scene) {
    const DizorController* dizor = Find<DizorController>(scene);
    if (!dizor) return "null";
    const RagController* rag = Find<RagController>(scene);
    const ArmManager* arms = Find<ArmManager>(scene);
    const Arm* arm = arms ? arms->currentArm.get() : nullptr;
    const Vehicle* vehicle = dizor->currentVehicle.get();
    const bool onGround = dizor->Anim ? dizor->Anim->GetBool("onGround") : true;
    std::ostringstream o;
    o << "{\"position\": " << Vec(dizor->transform().position())
      << ", \"heading\": " << Num(dizor->transform().eulerAngles().y) << ", \"hp\": " << Num(dizor->Hp)
      << ", \"dead\": " << Bool(dizor->Dead) << ", \"rag\": " << Bool(rag && rag->IsRag)
      << ", \"onGround\": " << Bool(onGround)
      << ", \"vehicle\": " << (vehicle ? Str(vehicle->sceneObject().name) : "null") << ", \"arm\": "
      << (arm ? Str(arm->InfoText.empty() ? arm->sceneObject().name : arm->InfoText) : "null") << "}";
    return o.str();
}

std::string CameraState(const Scene& scene) {
    const LerpCamera* lerp = Find<LerpCamera>(scene);
    const Camera* cam = lerp && lerp->thisCamera ? lerp->thisCamera.get() : Find<Camera>(scene);
    if (!cam) return "null";
    return "{\"position\": " + Vec(cam->transform().position()) + ", \"fov\": " + Num(cam->fieldOfView) + "}";
}

bool Shown(const InputUIManager& layouts, const char* control) {
    const Ref<SceneObject>* fields[] = {&layouts.Turn,    &layouts.GetOff, &layouts.Aim,  &layouts.Throw,
                                        &layouts.Attack,  &layouts.Fire,   &layouts.Left, &layouts.Right,
                                        &layouts.Accel,   &layouts.Back,   &layouts.Stop, &layouts.Move,
                                        &layouts.TankFire};
    for (size_t i = 0; i < std::size(kControls); ++i)
        if (std::string_view(kControls[i]) == control) return *fields[i] && (*fields[i])->activeInHierarchy();
    return false;
}

// The layout whose controls are exactly those on screen. Two layouts show the same controls; the
// held arm's own layout decides between them.
std::string Layout(const Scene& scene, const InputUIManager& layouts) {
    const ArmManager* arms = Find<ArmManager>(scene);
    const int preferred = arms && arms->currentArm ? static_cast<int>(arms->currentArm->uiType) : -1;
    int match = -1;
    for (int t = 0; t < static_cast<int>(std::size(kLayoutNames)); ++t) {
        bool same = true;
        for (const char* c : kControls)
            same = same && InputUIManager::Shows(static_cast<UIType>(t), c) == Shown(layouts, c);
        if (same && (match < 0 || t == preferred)) match = t;
    }
    return match < 0 ? "null" : Str(kLayoutNames[match]);
}

std::string Hud(const Scene& scene) {
    const InputUIManager* layouts = Find<InputUIManager>(scene);
    if (!layouts) return "null";
    std::string visible;
    for (const char* c : kControls) {
        if (!Shown(*layouts, c)) continue;
        visible += (visible.empty() ? "" : ", ") + Str(c);
    }
    return "{\"layout\": " + Layout(scene, *layouts) + ", \"visible\": [" + visible + "]}";
}
}  // namespace

std::string StateDump::ToJson(const Scene& scene) {
    std::ostringstream o;
    o << "{\n  \"frame\": " << Time::frameCount << ",\n  \"time\": " << Num(Time::time)
      << ",\n  \"dizor\": " << Dizor(scene) << ",\n  \"camera\": " << CameraState(scene)
      << ",\n  \"hud\": " << Hud(scene) << ",\n  \"coins\": 0\n}\n";
    return o.str();
}

bool StateDump::Write(const Scene& scene, const std::string& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out << ToJson(scene);
    if (out) return true;
    Log::Error("cannot write the state dump ", path);
    return false;
}
