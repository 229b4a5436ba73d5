#pragma once

#include <functional>

#include "content/gallery/GalleryEntry.h"

class Animator;

// Gallery entries of Dizor, each built on the slot given, facing the viewer turned by `yaw`.
namespace GalleryDizor {
// His animated body, held in the pose his animator reaches `seconds` after `setUp` set it going.
GalleryEntry::Build Posed(std::function<void(Animator&)> setUp, float seconds, float yaw = 30.0f);
// His body in the lying pose (the hidden "FFpose" or "FBpose" copy), resting on the floor.
GalleryEntry::Build Lying(bool faceDown, float yaw = 0.0f);
// "RagPref" dropped from just above the floor onto its back.
GalleryEntry::Build RagDoll();
// "RidingDizor" on a stool.
GalleryEntry::Build Riding(float yaw = 60.0f);
}  // namespace GalleryDizor
