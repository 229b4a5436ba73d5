/*
 * Fixes an object at one level of detail, through a Lod component by activating one variant, or,
 * when no Lod with levels is found, through SimpleLods by swapping the mesh.
 */
#include "content/gallery/GalleryLod.h"

#include <algorithm>

#include "game/city/Lod.h"
#include "game/city/SimpleLods.h"
#include "render/MeshRenderer.h"

namespace {
// Clamps to a valid index: of 3 levels, -1 gives 0 and 7 gives 2. `count` must be at least 1,
// which both callers check first.
size_t Pick(int lod, size_t count) {
    return static_cast<size_t>(std::clamp(lod, 0, static_cast<int>(count) - 1));
}
}  // namespace

int HoldGalleryLod(SceneObject& object, int lod) {
    if (Lod* switcher = object.GetComponentInChildren<Lod>(true); switcher && !switcher->Lods.empty()) {
        switcher->SetEnabled(false);
        const size_t chosen = Pick(lod, switcher->Lods.size());
        for (size_t i = 0; i < switcher->Lods.size(); ++i)
            if (SceneObject* variant = switcher->Lods[i].go.get()) variant->SetActive(i == chosen);
        return static_cast<int>(switcher->Lods.size());
    }
    if (SimpleLods* swapper = object.GetComponentInChildren<SimpleLods>(true);
        swapper && !swapper->lods.empty()) {
        swapper->SetEnabled(false);
        if (MeshRenderer* renderer = swapper->GetComponent<MeshRenderer>())
            renderer->mesh = swapper->lods[Pick(lod, swapper->lods.size())].mesh;
        return static_cast<int>(swapper->lods.size());
    }
    return 1;
}
