#include "content/arms/ArmIcon.h"

#include <array>

#include "content/arms/ArmShape.h"
#include "content/icons/FlatIcon.h"
#include "render/Texture2D.h"

namespace {
// Seen from +x: the barrel runs to the right, up is up; a blade turns 45 degrees onto the diagonal.
std::shared_ptr<Texture2D> Draw(const ArmShape& shape, int size) {
    const bool diagonal = shape.kind == ItemType::GolfClub || shape.kind == ItemType::Katana;
    const Quat turn =
        diagonal ? Quat::FromToRotation(Vec3(0, 1, 0), Vec3(0, 1, 1).Normalized()) : Quat::identity();
    return FlatIcon(*shape.mesh, turn, size);
}
}  // namespace

std::shared_ptr<Texture2D> ArmIcon(ItemType kind, int size) {
    const ArmShape* shape = ArmShapeOf(kind);
    if (!shape || !shape->mesh || size <= 0) return nullptr;
    static std::array<std::shared_ptr<Texture2D>, ArmKindCount> made;
    auto& icon = made[static_cast<size_t>(kind)];
    if (!icon || icon->width() != size) icon = Draw(*shape, size);
    return icon;
}
