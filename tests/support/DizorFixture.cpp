/*
 * Builds Dizor with an event log and steps the scene in fixed frames.
 */
#include "support/DizorFixture.h"

#include "scene/Log.h"
#include "scene/SceneObject.h"
#include "scene/Transform.h"

void DizorFixture::SetUp() {
    Log::SetQuiet(true);
    dizor = &scene.CreateObject("Dizor");
    body = BuildDizorBody(*dizor);
    log = &dizor->AddComponent<DizorEventLog>();
}

void DizorFixture::Run(float seconds) {
    // Rounds to the nearest frame: 0.33 s is 19.8 frames and runs 20.
    const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
    for (int i = 0; i < frames; ++i)
        loop.Step(scene, 1.0f / 60.0f);
}

Vec3 DizorFixture::BoneWorld(const char* name) const {
    // `name` has to be an existing bone.
    return dizor->FindDeep(name, true)->transform().position();
}
