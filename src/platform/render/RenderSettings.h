#pragma once

#include "math/Color.h"

enum class ShadowQuality { Disable, HardOnly, All };
enum class ShadowResolution { Low, Medium, High, VeryHigh };

// Process-wide look of the 3D view: fog, ambient light, the sky's colours and the shadow quality
// the settings choose. Read by the renderer every frame, so a change shows on the next frame.
struct RenderSettings {
    static inline bool fog = false;
    static inline Color fogColor = Color::Hex(0xCFE0EA);
    static inline float fogStartDistance = 0.0f;
    static inline float fogEndDistance = 300.0f;

    static inline Color ambientLight = Color(0.52f, 0.55f, 0.6f);

    static inline Color skyZenithColor = Color::Hex(0x4F9BE0);
    static inline Color skyHorizonColor = Color::Hex(0xCFE0EA);

    static inline ShadowQuality shadows = ShadowQuality::Disable;
    static inline float shadowDistance = 50.0f;
    static inline ShadowResolution shadowResolution = ShadowResolution::Low;

    static int ShadowMapSize() {
        switch (shadowResolution) {
            case ShadowResolution::Low:
                return 1024;
            case ShadowResolution::Medium:
                return 2048;
            case ShadowResolution::High:
                return 3072;
            case ShadowResolution::VeryHigh:
                return 4096;
        }
        return 1024;
    }

    static void Reset() {
        fog = false;
        fogColor = Color::Hex(0xCFE0EA);
        fogStartDistance = 0.0f;
        fogEndDistance = 300.0f;
        ambientLight = Color(0.52f, 0.55f, 0.6f);
        skyZenithColor = Color::Hex(0x4F9BE0);
        skyHorizonColor = Color::Hex(0xCFE0EA);
        shadows = ShadowQuality::Disable;
        shadowDistance = 50.0f;
        shadowResolution = ShadowResolution::Low;
    }
};
