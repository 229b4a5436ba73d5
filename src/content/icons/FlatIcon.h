#pragma once

#include <memory>

#include "math/Quat.h"

class Mesh;
class Texture2D;

// A shop picture of a model: the mesh turned by `turn`, then seen from +x (its +z to the right,
// +y up), flat shaded as the sun lights the game, on a clear background, filling a square of
// `size` pixels with a small margin.
std::shared_ptr<Texture2D> FlatIcon(const Mesh& mesh, const Quat& turn, int size);
