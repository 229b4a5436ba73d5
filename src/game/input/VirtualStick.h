#pragma once

#include "game/input/BaseInputDrag.h"

// A virtual stick: the knob follows the finger within 150 canvas units of the ring, and the
// knob's offset from the ring, in units of that radius, is the output.
class VirtualStick : public BaseInputDrag {
public:
    void SetDraggedPositionContinue(PointerEventData& data, bool first, RectTransform& plane) override;
};
