#include <gtest/gtest.h>

#include <string>

#include "game/enemies/EnemyDefine.h"
#include "game/items/ItemDefine.h"
#include "game/ui/Lang.h"
#include "game/ui/LangText.h"
#include "scene/Engine.h"
#include "support/QuietMain.h"

namespace {
// A thing's floating label reads its name in Japanese from the scene's own field, not the table:
// a template must fill it, or a Japanese device shows only " Lv0".
void ExpectJapaneseName(const Template* tmpl, const std::string& what) {
    SCOPED_TRACE(what);
    ASSERT_TRUE(tmpl && *tmpl);
    Scene scene;
    SceneObject& obj = scene.Instantiate(*tmpl, Vec3::zero());
    const LangText* name = obj.GetComponent<LangText>();
    ASSERT_NE(name, nullptr);
    EXPECT_FALSE(name->Japanese.empty());
    EXPECT_EQ(name->Japanese, Lang::GetLang(name->Default, DeviceLanguage::Japanese));
}
}  // namespace

TEST(ThingNames, EveryArmVehicleAndEnemyTemplateCarriesItsJapaneseName) {
    QuietMain game;
    const ItemDefine* items = game.scene->FindSingle<ItemDefine>();
    const EnemyDefine* enemies = game.scene->FindSingle<EnemyDefine>();
    ASSERT_TRUE(items && enemies);
    for (int k = 0; k < ItemTypeCount; ++k)
        ExpectJapaneseName(items->GetTemplate(static_cast<ItemType>(k)),
                           ItemTypeName(static_cast<ItemType>(k)));
    for (int k = 0; k < EnemyTypeCount; ++k)
        ExpectJapaneseName(&enemies->GetTemplate(static_cast<EnemyType>(k)), "enemy " + std::to_string(k));
}
