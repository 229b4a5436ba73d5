/*
 * Pins down the conventions of the vector, quaternion and matrix types: left-handed axes, angles
 * in degrees, the order of Euler rotations, and the ranges of results. The tests use fixed inputs
 * and share no state. Most comparisons carry a tolerance, since the values pass through
 * trigonometry and float rounding.
 */
#include <gtest/gtest.h>

#include "math/Mat4.h"
#include "math/Mathf.h"
#include "math/Quat.h"
#include "math/Vec3.h"
#include "support/ExpectNear.h"

TEST(Math, HandednessAndAxesOfRotations) {
    // Left-handed: x cross y is z (forward).
    ExpectNear(Vec3::Cross(Vec3::right(), Vec3::up()), Vec3::forward());
    // A positive yaw turns forward toward right; a positive pitch turns it downward.
    ExpectNear(Quat::Euler(0, 90, 0) * Vec3::forward(), Vec3::right());
    ExpectNear(Quat::Euler(90, 0, 0) * Vec3::forward(), Vec3::down());
    ExpectNear(Quat::Euler(0, 0, 90) * Vec3::right(), Vec3::up());

    Quat q = Quat::Euler(0, 90, 0);
    ExpectNear(q.Forward(), Vec3::right());
    ExpectNear(q.Right(), Vec3::back());
    ExpectNear(q.Up(), Vec3::up());
}

TEST(Math, EulerAppliesRollThenPitchThenYaw) {
    Vec3 e{30, 40, 50};
    // The right-most factor acts on a vector first: 50 degrees about z, then 30 about x, then 40
    // about y.
    Quat composed = Quat::AngleAxis(e.y, Vec3::up()) * Quat::AngleAxis(e.x, Vec3::right()) *
                    Quat::AngleAxis(e.z, Vec3::forward());
    Quat q = Quat::Euler(e);
    // A quaternion and its negative are the same rotation, so a dot product of -1 is as good as 1.
    EXPECT_NEAR(std::fabs(Quat::Dot(q, composed)), 1.0f, 1e-6f);
}

TEST(Math, EulerReadsBackInZeroTo360) {
    // The pitches stay away from 90 degrees, where yaw and roll cannot be told apart and the
    // angles read back would not be unique. An input of -10 comes back as 350, and 370 as 10.
    struct Case {
        Vec3 in, out;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 0}},         {{10, 20, 30}, {10, 20, 30}},   {{-10, -20, -30}, {350, 340, 330}},
        {{0, 370, 0}, {0, 10, 0}},      {{45, 180, 0}, {45, 180, 0}},   {{0, -90, 0}, {0, 270, 0}},
    };
    for (auto& c : cases) {
        Vec3 back = Quat::Euler(c.in).EulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
        ExpectNear(back, c.out, 1e-2f);
    }
}

TEST(Math, LookRotationFacesTheDirectionWithUpKept) {
    Vec3 dir = Vec3(1, 0, 1).Normalized();
    Quat q = Quat::LookRotation(dir);
    ExpectNear(q.Forward(), dir);
    EXPECT_NEAR(q.Up().y, 1.0f, 1e-5f);
    EXPECT_NEAR(q.EulerAngles().y, 45.0f, 1e-3f);
    // Looking down: pitch 90.
    EXPECT_NEAR(Quat::LookRotation(Vec3::down(), Vec3::forward()).EulerAngles().x, 90.0f, 1e-2f);
}

TEST(Math, LerpTakesTheShortWayAndClamps) {
    // The two yaws are 20 degrees apart through 0 and 340 the other way, so the middle is 0, not
    // 180.
    Quat a = Quat::Euler(0, 10, 0);
    Quat b = Quat::Euler(0, 350, 0);
    Quat negB{-b.x, -b.y, -b.z, -b.w};  // the same rotation, the long way round in 4D
    EXPECT_NEAR(Quat::Lerp(a, negB, 0.5f).EulerAngles().y, 0.0f, 1e-2f);
    // A yaw just below 360 is as right as one just above 0: 359.995 + 180 wraps to 179.995, and
    // taking 180 off gives -0.005.
    EXPECT_NEAR(std::fmod(Quat::Lerp(a, b, 0.5f).EulerAngles().y + 180.0f, 360.0f) - 180.0f, 0.0f, 1e-2f);
    // A factor outside 0 to 1 acts as the nearer end, so 2 gives b and -1 gives a.
    EXPECT_NEAR(Quat::Angle(Quat::Lerp(a, b, 2.0f), b), 0.0f, 1e-2f);
    EXPECT_NEAR(Quat::Angle(Quat::Lerp(a, b, -1.0f), a), 0.0f, 1e-2f);
}

TEST(Math, AnglesAndDeltas) {
    EXPECT_NEAR(Vec3::Angle(Vec3::forward(), Vec3::right()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vec3::SignedAngle(Vec3::forward(), Vec3::right(), Vec3::up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vec3::SignedAngle(Vec3::forward(), Vec3::left(), Vec3::up()), -90.0f, 1e-4f);
    EXPECT_NEAR(Quat::Angle(Quat::Euler(0, 0, 0), Quat::Euler(0, 90, 0)), 90.0f, 1e-3f);
    // The result is the signed short turn from the first angle to the second: 10 - 350 is -340,
    // and adding 360 gives 20.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20.0f);
}

TEST(Math, NormalizedOfATinyVectorIsZero) {
    // Length 1e-6 counts as zero while 2e-5 below does not, so the cut-off lies between them.
    EXPECT_EQ(Vec3(1e-6f, 0, 0).Normalized(), Vec3::zero());
    EXPECT_EQ(Vec3(0, 0, 0).Normalized(), Vec3::zero());
    ExpectNear(Vec3(0, 2e-5f, 0).Normalized(), Vec3::up());
}

TEST(Math, MatrixInverseAndProjection) {
    Mat4 m = Mat4::TRS({1, 2, 3}, Quat::Euler(10, 20, 30), {2, 2, 2});
    ExpectNear(m.Inverse().MultiplyPoint3x4(m.MultiplyPoint3x4({4, 5, 6})), {4, 5, 6});
    // A point on the axis in front of a left-handed camera lands in the middle of clip space.
    Mat4 p = Mat4::Perspective(60, 16.0f / 9.0f, 0.3f, 1000);
    Vec3 ndc = p.MultiplyPoint({0, 0, 10});
    EXPECT_NEAR(ndc.x, 0, 1e-5f);
    EXPECT_GT(ndc.z, -1.0f);
    EXPECT_LT(ndc.z, 1.0f);
    // The near distance maps to depth -1 only after the division by w.
    EXPECT_NEAR(p.MultiplyPoint({0, 0, 0.3f}).z, -1.0f, 1e-4f);
}
