#pragma once

#include <string>
#include <vector>

#include "game/core/ThingType.h"
#include "scene/Engine.h"

class Text;
class Image;
class LangText;

// Base of every enemy, arm and vehicle: identity, kind, durability, the floating name label and
// take button, and what the registry's walk measured of it (the only writer of the four values
// below, apart from an enemy clearing its ReachRay when it initializes).
class Thing : public Component {
public:
    std::string nameLevel;
    std::string ThingId;
    ThingType thingType = ThingType::Enemy;
    float MaxDurability = 100.0f;
    float Durability = 100.0f;
    Ref<Text> InfoText;
    Ref<Image> TakeImage;
    Ref<Transform> ShowInfoPos;
    bool Initialized = false;
    float DistanceWIthDizor = 10.0f;
    bool ReachRay = false;
    bool InSite = false;
    bool InCamera = false;
    Ref<LangText> langText;
    std::vector<Ref<Transform>> InSitePosList;

    virtual void Initialize();
    virtual void TapThis() {}
    virtual void Tick();

    void InitializeInfo();
    // True when the Thing is destroyed (durability reached 0).
    bool ChangeDurability(float value);

    void Update() override { Tick(); }
    void OnDestroy() override;

    // Fresh identities in the GUID text form, from a fixed sequence: the same run gives the same
    // ids, so two runs of one replay dump the same bytes.
    static std::string NewThingId();

private:
    // Whether Dizor holds this arm or drives this vehicle.
    bool HeldOrDriven() const;
    void PlaceInfo(bool showLabel, bool showButton);
};
