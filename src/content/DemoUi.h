#pragma once

class Scene;

// The demo's user interface (text in several scripts, a button, a draggable element), built by the
// user-interface toolkit's side into the scene that BuildDemoScene has made.
void BuildDemoUi(Scene& scene);
