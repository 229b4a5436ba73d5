#include "ui/UiSystem.h"

#include "ui/FontLibrary.h"

#include "render/RenderSystem.h"
#include "render/UiDrawList.h"
#include "scene/Scene.h"
#include "ui/Graphic.h"
#include "ui/UiTree.h"

// The renderer's system is made here, not during a frame's walk over the systems.
UiSystem::UiSystem(Scene& scene)
    : tree(scene), events(tree), drawList(&scene.GetSystem<RenderSystem>().UiList()) {}

// A resized window is seen here first, before any touch is tested against the elements.
void UiSystem::OnInput(Scene&) {
    tree.Layout();
    events.Process(PointerQueue::Drain());
}

void UiSystem::OnLateFrame(Scene& scene) {
    // A control the frame's logic switched off lets go of its finger in the frame it went away.
    events.ReleaseSwitchedOff();
    Draw(scene);
}

void UiSystem::OnLoaded(Scene& scene) {
    Draw(scene);
    FontLibrary::Get().WarmPrintable();
}

void UiSystem::Draw(Scene&) {
    tree.Layout();
    drawList->Clear();
    for (const UiTree::Item& item : tree.Graphics())
        item.graphic->Populate(*drawList, item.canvasScale);
}
