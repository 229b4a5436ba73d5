#pragma once

// The animator's notices about an enemy's attack and hit states.
class IRecieveMessage {
public:
    virtual ~IRecieveMessage() = default;
    virtual void AttackEnter() = 0;
    virtual void AttackExit() = 0;
    virtual void HitEnter() = 0;
    virtual void HitExit() = 0;
};
