#pragma once

#include "game/core/SingletonComponent.h"

// The camera's place behind and above the rig's centre; walls pull it in.
class CameraOffset : public SingletonComponent<CameraOffset> {
public:
    Vec3 LocalDefaultPos;

    void Start() override { LocalDefaultPos = transform().localPosition(); }
    void SetDefaultPos() { transform().SetLocalPosition(LocalDefaultPos); }
    void SetWallPos(const Vec3& pos) { transform().SetPosition(pos); }
    void SetOffcetPos(float x, float y, float z) { transform().SetLocalPosition(LocalDefaultPos + Vec3(x, y, z)); }
};
