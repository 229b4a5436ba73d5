/*
 * Writes Hp to the HUD each frame before regenerating it, so the text trails by one frame's gain.
 */
#include "game/player/HPManager.h"

#include <cstdio>

#include "game/player/DizorController.h"
#include "game/ui/Lang.h"
#include "ui/Text.h"

namespace {
constexpr float kRegenPerSecond = 0.5f;
}  // namespace

void HPManager::Update() {
    DizorController* dizor = DizorController::Ins(scene());
    if (!dizor) return;
    char value[32];
    std::snprintf(value, sizeof(value), "%.1f", static_cast<double>(dizor->Hp));
    if (HpText) HpText->text = Lang::GetLang("Health ") + value;
    // Frame time scales the gain, so 10 points take 20 seconds; the dead get none.
    if (!dizor->Dead) dizor->Hp = std::min(dizor->Hp + kRegenPerSecond * Time::deltaTime, DizorController::MaxHp);
}
