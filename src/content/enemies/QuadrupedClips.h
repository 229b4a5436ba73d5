#pragma once

#include <string>

#include "content/enemies/EnemyBody.h"
#include "content/enemies/QuadrupedKit.h"

// The beasts' animations from their shape: a walk with each foot in turn, a gallop that gathers
// and stretches (or a trot, or a biped's striding run), an idle that breathes and looks about, a
// bite that rears and lunges, a hit that throws the head up and the body back.
namespace QuadrupedKit {
// `bone` on side 0 (left) or 1 (right): "Thigh_L".
std::string Named(const char* bone, int side);
// The clips for `body`, whose bones are already laid out.
EnemyClips BuildClips(const Shape& shape, const EnemyBody& body);
}  // namespace QuadrupedKit
