/*
 * Spawns the text template under this component and hands it the transform and value; without a
 * template it returns null.
 */
#include "game/enemies/ShowDamage.h"

#include "game/enemies/DamageTextScript.h"

DamageTextScript* ShowDamage::Show(const Transform& ShowPos, float value) {
    if (!t) return nullptr;
    SceneObject& obj = scene().Instantiate(t, Vec3::zero(), Quat::identity(), &transform());
    DamageTextScript* script = obj.GetComponent<DamageTextScript>();
    if (script) script->Initialize(ShowPos, value);
    return script;
}
