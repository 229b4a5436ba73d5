#pragma once

#include <memory>

#include "game/input/SiteInfo.h"
#include "game/input/UIType.h"
#include "scene/Engine.h"

class RigidBody;
class WheeledVehicleController;
class AeroplaneController;

// Base of the four vehicles: what Dizor needs to get in, drive and get out.
class Vehicle : public Component {
public:
    UIType uiType = UIType::Car;
    Ref<Transform> LetGoPos;
    Ref<SceneObject> RidingDizor;
    Ref<WheeledVehicleController> carController;
    Ref<AeroplaneController> airController;
    Ref<Transform> CameraPos;
    Ref<RigidBody> rigid;
    float VehiclePower = 0.0f;
    std::shared_ptr<SiteInfo> VehicleSite;
    float UsePower = 0.0f;

    virtual void HoldingFire() {}
};
