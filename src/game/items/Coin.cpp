/*
 * Drops a coin label at the screen place of a world point and flies it to the coin counter. Drop
 * builds the object; Initialize sets its text and place and starts Move, which pays the value out
 * on arrival. The coins are therefore credited at the end of the flight, not at the drop.
 */
#include "game/core/PlayCounts.h"
#include "game/items/Coin.h"

#include <string>

#include "game/core/InfoCanvas.h"
#include "game/core/TemplateManager.h"
#include "game/items/CoinHolder.h"
#include "game/player/LerpCamera.h"
#include "render/Camera.h"
#include "ui/Text.h"

void Coin::Initialize(int _value, const Vec3& FirstPos) {
    CoinText = Ref<Text>(GetComponent<Text>());
    transform().SetAsFirstSibling();
    value = _value;
    if (CoinText) CoinText->text = "+" + std::to_string(value);
    transform().SetPosition(FirstPos);
    StartRoutine(Move());
}

Coin* Coin::Drop(Scene& scene, int _value, const Vec3& worldPos) {
    TemplateManager* templates = TemplateManager::Ins(scene);
    InfoCanvas* canvas = InfoCanvas::Ins(scene);
    if (!templates || !templates->Coin || !canvas) return nullptr;
    SceneObject& obj = scene.Instantiate(templates->Coin, Vec3::zero(), Quat::identity());
    Coin* coin = obj.GetComponent<Coin>();
    if (!coin) coin = &obj.AddComponent<Coin>();
    const LerpCamera* lerp = LerpCamera::Ins(scene);
    const Camera* cam = lerp ? lerp->thisCamera.get() : nullptr;
    coin->Initialize(_value, cam ? cam->WorldToScreenPoint(worldPos) : Vec3::zero());
    obj.transform().SetParent(&canvas->transform());
    obj.transform().SetLocalScale(Vec3::one());
    return coin;
}

Routine Coin::Move() {
    CoinHolder* holder = CoinHolder::Ins(scene());
    // Without a holder the coin stays where it is until fraction reaches 1, then still counts in
    // coinsEarned.
    const Vec3 target = holder ? holder->TargetPos : transform().position();
    const Vec3 first = transform().position();
    float fraction = 0.0f;
    float speed = 0.01f + Random::value() * 0.01f;
    for (;;) {
        if (fraction >= 1.0f) {
            // Looked up again, as the holder may have gone during the flight.
            if (CoinHolder* arrived = CoinHolder::Ins(scene())) arrived->ChangedCoin(value);
            PlayCounts::coinsEarned += value;
            Destroy(sceneObject());
            co_return;
        }
        // Speed grows with the share already covered, so the coin starts slowly and rushes at the
        // end.
        speed += fraction * 1.1f;
        fraction = Mathf::Clamp01(fraction + Time::deltaTime * speed);
        transform().SetPosition(first + (target - first) * fraction);
        co_await NextFrame();
    }
}
