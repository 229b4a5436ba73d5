#pragma once

class Scene;

// Every graphics group at one level, chosen through the settings groups as the player chooses them:
// the 3D view's resolution (the screen's height over a divisor), the city's detail, the sea, the
// shadows and the sky. Benchmarks, screenshots and `--graphics` use it; the stored record keeps the
// levels it chose, as it keeps those the player chooses.
enum class GraphicsLevel { Low, High };

const char* GraphicsLevelName(GraphicsLevel level);

// Call once the main scene is built (it initializes the settings if they have not yet); a scene
// without some of the groups keeps what those govern.
void ApplyGraphicsLevel(const Scene& scene, GraphicsLevel level);
