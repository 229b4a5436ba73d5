#include "game/settings/SkyBoxSetting.h"

#include "game/player/LerpCamera.h"
#include "render/Camera.h"

void SkyBoxSetting::Apply() {
    if (currentSettingType != SettingType::Low && currentSettingType != SettingType::High) return;
    // The game camera; until the camera rig has taken one, the scene's main camera is the same.
    const LerpCamera* rig = scene().FindSingle<LerpCamera>();
    Camera* camera = rig && rig->thisCamera ? rig->thisCamera.get() : Camera::main(scene());
    if (!camera) return;
    camera->clearFlags =
        currentSettingType == SettingType::High ? CameraClearFlags::Skybox : CameraClearFlags::SolidColor;
}
