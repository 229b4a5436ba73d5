/*
 * Compares a HUD whose screen size changes while it runs with one started at the new size. Take
 * copies the scale, active flags and centres into a Placement, and ExpectSame holds two of them
 * against each other. Size changes are made both at rest and in the middle of a slide.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "support/HudFixture.h"

namespace {
const char* const kControls[] = {"Turn",  "GetOff", "Aim",  "Throw", "Attack", "Fire",    "Left",
                                 "Right", "Accel",  "Back", "Stop",  "Move",   "TankFire"};

struct Placed {
    bool active = false;
    Vec2 centre;
};

struct Placement {
    float scale = 0.0f;
    std::map<std::string, Placed> controls;
};

Placement Take(HudScene& hud) {
    Placement p;
    p.scale = hud.scale();
    for (const char* name : kControls) {
        SceneObject& c = hud.canvas->sceneObject().transform().Find(name)->sceneObject();
        // The centre is in screen pixels, so it reflects the scale as well as the layout.
        p.controls[name] = {c.activeSelf(), HudScene::Centre(c)};
    }
    return p;
}

void ExpectSame(const Placement& got, const Placement& fresh) {
    EXPECT_FLOAT_EQ(got.scale, fresh.scale);
    for (const auto& [name, want] : fresh.controls) {
        const Placed& p = got.controls.at(name);
        EXPECT_EQ(p.active, want.active) << name;
        // For a hidden control the flag is enough; its place is not compared.
        if (!want.active) continue;
        EXPECT_NEAR(p.centre.x, want.centre.x, 0.01f) << name;
        EXPECT_NEAR(p.centre.y, want.centre.y, 0.01f) << name;
    }
}

// Changes just the shared screen values; the HUD follows when frames are run.
void Resize(int w, int h) {
    Screen::width = w;
    Screen::height = h;
}

struct Sizes {
    int w0, h0, w1, h1;
};
const Sizes kSizes[] = {
    {1920, 1080, 2560, 1080},  // wider
    {1920, 1080, 1440, 1080},  // narrower
    {1280, 720, 1920, 1200},   // full screen on a taller display
    {2560, 1440, 1280, 720},   // back to a window
};
}  // namespace

TEST(Resize, ControlsLandWhereAFreshStartAtTheNewSizePutsThem) {
    for (const Sizes& s : kSizes) {
        Placement freshNoArm, freshFireArm;
        {
            // HudScene takes the height first and the width last, the reverse of Sizes. The
            // placements are plain copies and outlive this HUD, which is gone before the resized
            // one is built.
            HudScene fresh(s.h1, true, s.w1);
            freshNoArm = Take(fresh);
            fresh.Show(UIType::FireArm);
            freshFireArm = Take(fresh);
        }
        for (bool midSlide : {false, true}) {
            SCOPED_TRACE(::testing::Message() << s.w0 << "x" << s.h0 << " -> " << s.w1 << "x" << s.h1
                                              << (midSlide ? " during a slide" : " at rest"));
            HudScene hud(s.h0, true, s.w0);
            if (midSlide) {
                hud.layouts->ChangeUIType(UIType::FireArm);
                hud.Frames(6);
                // The new size arrives 6 frames into the slide, which must still end at the places
                // for that size.
                Resize(s.w1, s.h1);
                hud.Frames(40);
                ExpectSame(Take(hud), freshFireArm);
                // Going back shows that the other layout's places were adapted too, not just those
                // the slide was heading for.
                hud.Show(UIType::NoArm);
                ExpectSame(Take(hud), freshNoArm);
                continue;
            }
            Resize(s.w1, s.h1);
            hud.Frames(1);
            ExpectSame(Take(hud), freshNoArm);
            hud.Show(UIType::FireArm);
            ExpectSame(Take(hud), freshFireArm);
        }
    }
}
