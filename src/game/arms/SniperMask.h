#pragma once

#include "game/core/SingletonComponent.h"

class Image;

// The scope overlay: two full-screen images that fade together; `D` can also fade alone.
class SniperMask : public SingletonComponent<SniperMask> {
public:
    Ref<Image> A;
    Ref<Image> D;
    RoutineHandle current;

    void SetShow(bool show);
    void SetShowOnlyD(bool show);

private:
    Routine Fade(bool show, bool both);
};
