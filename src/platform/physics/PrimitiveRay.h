#pragma once

// Internal to the physics folder: exact ray tests against boxes, spheres and capsules, the shapes
// most of a city and its traffic are made of. They answer in a few dozen operations where the
// library's general cast iterates towards the surface, and they answer exactly.

#include <btBulletCollisionCommon.h>

enum class RayOutcome { Miss, Hit, Unsupported };

// The ray runs from `from` to `to` in world space; on a hit `fraction` is how far along it the ray
// enters the shape and `normal` the world-space surface normal there. A ray that starts inside
// the shape misses it.
RayOutcome RayPrimitive(const btCollisionShape& shape, const btTransform& pose, const btVector3& from,
                        const btVector3& to, float& fraction, btVector3& normal);
// Whether RayPrimitive answers for this shape.
bool IsPrimitive(const btCollisionShape& shape);
