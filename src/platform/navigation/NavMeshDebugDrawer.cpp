/*
 * Awake hands an empty mesh to a renderer, and LateUpdate refills that same shared mesh whenever
 * the navigation mesh's version differs from the one last drawn.
 */
#include "navigation/NavMeshDebugDrawer.h"

#include "geometry/Mesh.h"
#include "navigation/NavMesh.h"
#include "navigation/NavMeshDebugView.h"
#include "render/Material.h"
#include "render/MeshRenderer.h"
#include "scene/Scene.h"

namespace {
bool shown = false;
}

void NavMeshDebugDrawer::SetShown(bool s) { shown = s; }
bool NavMeshDebugDrawer::Shown() { return shown; }

void NavMeshDebugDrawer::Awake() {
    mesh = std::make_shared<Mesh>();
    auto material = Material::Create(Color::white(), false);
    material->transparent = true;
    material->castShadows = false;
    material->receiveShadows = false;
    sceneObject().AddComponent<MeshRenderer>(mesh, material).castShadows = false;
}

void NavMeshDebugDrawer::LateUpdate() {
    NavMesh* nav = scene().FindSystem<NavMesh>();
    // drawnVersion starts at 0, so a navigation mesh still at version 0 leaves the overlay empty.
    if (!nav || nav->version() == drawnVersion) return;
    drawnVersion = nav->version();
    NavMeshDebugView::FillSurface(*nav, *mesh);
    mesh->RecalculateBounds();
    mesh->MarkChanged();
}
