#pragma once

#include "game/input/BaseInputDrag.h"

// A relative drag (the aim and throw areas): each event reports the finger's movement since
// the previous one, in stick units (150 canvas units = 1).
class UseInput : public BaseInputDrag {
public:
    Vec3 offSet;

    void SetDraggedPositionContinue(PointerEventData& data, bool first, RectTransform& plane) override;
};
