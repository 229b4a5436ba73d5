#pragma once

class Transform;

// Setters that replace one component of a pose and keep the others.
struct TransformExtension {
    static void SetPositionY(Transform& t, float y);
    static void SetLocalPosition(Transform& t, float x, float y, float z);
    // Keeps the local x and z angles but writes the result as world angles.
    static void SetEulerAnglesY(Transform& t, float y);
    static void SetLocalEulerAnglesX(Transform& t, float x);
    static void SetLocalEulerAnglesY(Transform& t, float y);
    static void SetLocalEulerAnglesZ(Transform& t, float z);
};
