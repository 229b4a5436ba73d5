#pragma once

class Scene;

// Every graphics group at one level, applied through the engine the way the settings apply them:
// the 3D view's resolution (the screen's height over a divisor), the city's detail, the sea, the
// shadows and the sky. Benchmarks, screenshots and `--graphics` use it until a player's own settings
// take over.
enum class GraphicsLevel { Low, High };

const char* GraphicsLevelName(GraphicsLevel level);

// Call once the main scene is loaded, before it settles; a scene without the city's parts keeps
// the parts it has.
void ApplyGraphicsLevel(const Scene& scene, GraphicsLevel level);
