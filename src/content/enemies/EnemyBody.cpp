/*
 * Looks a bone up by name in list order; the first match wins.
 */
#include "content/enemies/EnemyBody.h"

int EnemyBody::BoneIndex(const std::string& name) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == name) return static_cast<int>(i);
    return -1;
}
