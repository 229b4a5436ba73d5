#pragma once

class Scene;

// "Demo": a small sunny square by the sea that shows what the renderer does — lit and shadowed
// low-poly shapes, fog, the sky, detailed and simple water, a fountain of particles, a trail, a
// line and a highlighted object.
void BuildDemoScene(Scene& scene);
