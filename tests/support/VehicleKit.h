#pragma once

#include "physics/AeroplaneController.h"
#include "physics/BoxCollider.h"
#include "physics/RigidBody.h"
#include "physics/WheeledVehicleController.h"
#include "scene/Engine.h"

// Small real vehicles for tests: a box chassis on four wheels (or an aeroplane's box on its
// belly), a ramming trigger reaching well ahead of and behind the body (a fast vehicle meets
// the enemy with it before the body strikes and stops), the camera point, the drop point for
// arms and Dizor's seated figure, hidden until he gets in.
template <class T>
Template VehicleKitTemplate(bool flies = false) {
    return Template("Vehicle", [flies](SceneObject& root) {
        RigidBody& body = root.AddComponent<RigidBody>();
        body.SetMass(flies ? 400.0f : 600.0f);
        root.AddComponent<BoxCollider>(Vec3(1.6f, 0.6f, 3.0f), Vec3(0, 0.3f, 0));
        SceneObject& trigger = root.CreateChild("Ram");
        trigger.AddComponent<BoxCollider>(Vec3(1.8f, 1.0f, 6.0f), Vec3(0, 0.5f, 0)).SetIsTrigger(true);
        if (flies) {
            root.AddComponent<AeroplaneController>();
        } else {
            auto& wheels = root.AddComponent<WheeledVehicleController>();
            for (float side : {-0.7f, 0.7f})
                for (float end : {1.1f, -1.1f}) {
                    SceneObject& wheel = root.CreateChild("Wheel");
                    wheel.transform().SetLocalPosition(Vec3(side, -0.05f, end));
                    wheels.AddWheel(wheel, 0.35f, end > 0);
                }
        }
        SceneObject& cameraPos = root.CreateChild("CameraPos");
        cameraPos.transform().SetLocalPosition(Vec3(0, 1.0f, 0));
        SceneObject& letGo = root.CreateChild("LetGoPos");
        letGo.transform().SetLocalPosition(Vec3(2.0f, 1.0f, 0));
        SceneObject& riding = root.CreateChild("RidingDizor");
        riding.SetActive(false);
        T& vehicle = root.AddComponent<T>();
        vehicle.rigid = Ref<RigidBody>(body);
        vehicle.CameraPos = Ref<Transform>(cameraPos.transform());
        vehicle.LetGoPos = Ref<Transform>(letGo.transform());
        vehicle.RidingDizor = Ref<SceneObject>(riding);
    });
}

template <class T>
T& PlaceVehicle(Scene& scene, const Vec3& at, bool flies = false) {
    return *scene.Instantiate(VehicleKitTemplate<T>(flies), at).template GetComponent<T>();
}
