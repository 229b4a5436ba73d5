/*
 * Gives an enemy, arm or vehicle its identity, its durability arithmetic and two widgets on the
 * info canvas, a label and a take button. Initialize sets the starting values, queues the
 * component with ThingManager and builds the widgets. Tick then picks each frame which of them
 * show, from the distance, InCamera and InSite values that the manager's walk last wrote, and
 * PlaceInfo projects the world position onto the screen. The widgets are parented to the canvas,
 * not to this object, so OnDestroy has to remove them.
 */
#include "game/core/Thing.h"

#include <cstdint>

#include "game/arms/Arm.h"
#include "game/core/InfoCanvas.h"
#include "game/core/TemplateManager.h"
#include "game/core/ThingManager.h"
#include "game/player/ArmManager.h"
#include "game/player/DizorController.h"
#include "game/player/LerpCamera.h"
#include "game/ui/LangText.h"
#include "game/vehicles/Vehicle.h"
#include "render/Camera.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace {
constexpr float kLabelRange = 18.0f;
constexpr float kButtonRange = 12.0f;

void SetActive(SceneObject* obj, bool active) {
    if (obj && obj->activeSelf() != active) obj->SetActive(active);
}

// SplitMix64: every step gives a different 64-bit word, so ids never repeat within a run.
uint64_t NextWord() {
    static uint64_t state = 0x5D1A0E7C3B9F2461ull;
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

std::string Thing::NewThingId() {
    uint8_t bytes[16];
    for (int half = 0; half < 2; ++half) {
        const uint64_t w = NextWord();
        // Taking the low byte first by shifting keeps the text the same whatever the machine's
        // byte order.
        for (int i = 0; i < 8; ++i)
            bytes[half * 8 + i] = static_cast<uint8_t>(w >> (8 * i));
    }
    // The GUID version and variant bits: a byte 0xb7 here becomes 0x47, so the third group starts
    // with 4 and the fourth with 8, 9, a or b.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0f) | 0x40);
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3f) | 0x80);
    constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (int i = 0; i < 16; ++i) {
        // Hyphens before these bytes give groups of 8-4-4-4-12 digits, 36 characters in all, as
        // reserved.
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0x0f];
    }
    return text;
}

void Thing::Initialize() {
    DistanceWIthDizor = 10.0f;
    ThingId = NewThingId();
    MaxDurability = 100.0f;
    Durability = 100.0f;
    // Only queues this component; the registry files it under ThingId when a pass of its walk
    // ends.
    if (ThingManager* manager = ThingManager::Ins(scene())) manager->AddThing(*this);
    InitializeInfo();
}

void Thing::InitializeInfo() {
    langText = Ref<LangText>(GetComponent<LangText>());
    InfoCanvas* canvas = InfoCanvas::Ins(scene());
    TemplateManager* templates = TemplateManager::Ins(scene());
    if (!canvas || !templates) return;
    if (templates->InfoText) {
        SceneObject& label = scene().Instantiate(templates->InfoText, Vec3::zero(), Quat::identity());
        label.transform().SetParent(&canvas->transform(), false);
        label.transform().SetAsFirstSibling();
        label.transform().SetLocalScale(Vec3::one());
        InfoText = Ref<Text>(label.GetComponent<Text>());
    }
    if (langText) {
        langText->targetText = InfoText;
        langText->ChangeLang();
    }
    // An enemy keeps TakeImage empty, which PlaceInfo and OnDestroy accept.
    if (thingType == ThingType::Enemy || !templates->TakeImage) return;
    SceneObject& button = scene().Instantiate(templates->TakeImage, Vec3::zero(), Quat::identity());
    button.transform().SetParent(&canvas->transform(), false);
    button.transform().SetAsLastSibling();
    button.transform().SetLocalScale(Vec3::one());
    TakeImage = Ref<Image>(button.GetComponent<Image>());
    Button* click = button.GetComponent<Button>();
    if (!click) click = &button.AddComponent<Button>();
    // Starting from an empty list makes one tap call TapThis once, whatever listeners the button
    // had.
    click->onClick.RemoveAllListeners();
    // The listener holds a Ref, not a bare this, and tests it because the button is a separate
    // object.
    click->onClick.AddListener([self = Ref<Thing>(*this)] {
        if (self) self->TapThis();
    });
}

// Damage is negative and repair positive: at 90 of 100, +20 stops at 100, while -120 stops at 0
// and returns true.
bool Thing::ChangeDurability(float value) {
    Durability += value;
    if (Durability <= 0.0f) {
        Durability = 0.0f;
        return true;
    }
    if (Durability > MaxDurability) Durability = MaxDurability;
    return false;
}

// Compares scene objects, not component pointers, so it holds for whichever component of the
// object is the current arm or vehicle.
bool Thing::HeldOrDriven() const {
    if (thingType == ThingType::Arm) {
        const ArmManager* arms = scene().FindSingle<ArmManager>();
        const Arm* held = arms ? arms->currentArm.get() : nullptr;
        return held && &held->sceneObject() == &sceneObject();
    }
    const DizorController* dizor = scene().FindSingle<DizorController>();
    const Vehicle* driven = dizor ? dizor->currentVehicle.get() : nullptr;
    return driven && &driven->sceneObject() == &sceneObject();
}

void Thing::PlaceInfo(bool showLabel, bool showButton) {
    SceneObject* label = InfoText ? &InfoText->sceneObject() : nullptr;
    SceneObject* button = TakeImage ? &TakeImage->sceneObject() : nullptr;
    SetActive(label, showLabel);
    SetActive(button, showButton);
    // With nothing to show, the camera lookup and projection are skipped.
    if (!(showLabel && label) && !(showButton && button)) return;
    const LerpCamera* lerp = scene().FindSingle<LerpCamera>();
    const Camera* cam = lerp ? lerp->thisCamera.get() : nullptr;
    if (!cam) return;
    const Vec3 at = ShowInfoPos ? ShowInfoPos->position() : transform().position();
    const Vec3 screen = cam->WorldToScreenPoint(at);
    // Depth is dropped so that the widgets lie flat on the canvas.
    const Vec3 place(screen.x, screen.y, 0.0f);
    if (showLabel && label) {
        label->transform().SetPosition(place);
        InfoText->SetEnabled(true);
    }
    if (showButton && button) button->transform().SetPosition(place);
}

void Thing::Tick() {
    if (thingType == ThingType::Enemy) {
        PlaceInfo(InSite, false);
        return;
    }
    if (HeldOrDriven()) {
        PlaceInfo(false, false);
        return;
    }
    // Both limits are exclusive: in view at distance 15 only the label shows, at 10 the button
    // joins it, and at 18 neither does.
    const bool near = InCamera && DistanceWIthDizor < kLabelRange;
    PlaceInfo(near, near && DistanceWIthDizor < kButtonRange);
}

void Thing::OnDestroy() {
    if (InfoText) Destroy(InfoText->sceneObject());
    if (TakeImage) Destroy(TakeImage->sceneObject());
}
