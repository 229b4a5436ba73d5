#pragma once

class SceneObject;

// Holds a city object at one of its levels of detail, whatever the camera's distance: the switching
// component on it (or below it) is switched off and the chosen variant shown. Returns the number of
// levels the object has (1 when it has no switching).
int HoldGalleryLod(SceneObject& object, int lod);
