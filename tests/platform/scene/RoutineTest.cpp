/*
 * Drives coroutine routines through a frame loop in steps of 0.1 s and checks where they resume,
 * how they are stopped and when the scene lets go of them. One routine logs its stages to a list,
 * from which order and timing are read; the endless ones count their resumes instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene/Engine.h"
#include "scene/FrameLoop.h"

namespace {
struct FakeRequest {
    bool done = false;
    bool IsDone() const { return done; }
};

struct Runner : Component {
    std::vector<std::string> steps;
    FakeRequest request;

    Routine Child() {
        steps.push_back("child-begin");
        co_await NextFrame();
        steps.push_back("child-end");
    }
    Routine Main() {
        steps.push_back("first");  // runs at once
        co_await NextFrame();
        steps.push_back("next-frame");
        co_await Child();
        steps.push_back("after-child");
        co_await Seconds(0.5f);
        steps.push_back("after-seconds");
        co_await Done(request);
        steps.push_back("after-request");
    }
    // The coroutine holds a reference to the counter, not a copy, so the counter must outlive the
    // last resume.
    Routine Forever(int& ticks) {
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    }
};

class Routines : public ::testing::Test {
protected:
    Scene scene;
    FrameLoop loop;
    Runner& runner = scene.CreateObject("r").AddComponent<Runner>();
    void Frames(int n) {
        for (int i = 0; i < n; ++i) loop.Step(scene, 0.1f);
    }
};
}  // namespace

TEST_F(Routines, WaitsInOrder) {
    runner.StartRoutine(runner.Main());
    EXPECT_EQ(runner.steps, (std::vector<std::string>{"first"}));
    Frames(1);
    EXPECT_EQ(runner.steps, (std::vector<std::string>{"first", "next-frame", "child-begin"}));
    Frames(1);
    EXPECT_EQ(runner.steps.back(), "after-child");
    // The wait starts in the frame that finished the child, and that frame's own 0.1 s does not
    // count towards it.
    Frames(4);
    EXPECT_EQ(runner.steps.back(), "after-child");  // 0.4 s of the 0.5 s
    Frames(1);
    EXPECT_EQ(runner.steps.back(), "after-seconds");
    Frames(3);
    EXPECT_EQ(runner.steps.back(), "after-seconds");
    runner.request.done = true;
    Frames(1);
    EXPECT_EQ(runner.steps.back(), "after-request");
    EXPECT_EQ(scene.RoutineCount(), 0u);
}

TEST_F(Routines, StopByHandleAndByDestruction) {
    int a = 0, b = 0;
    RoutineHandle ha = runner.StartRoutine(runner.Forever(a));
    runner.StartRoutine(runner.Forever(b));
    EXPECT_TRUE(ha);
    Frames(2);
    runner.StopRoutine(ha);
    EXPECT_FALSE(ha);
    runner.StopRoutine(ha);  // a second stop is harmless
    Frames(2);
    // One tick at the start plus two frames makes 3; the other routine runs two frames longer and
    // gets 5.
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 5);
    Destroy(runner.sceneObject());
    Frames(2);
    // Destruction takes effect late: the routine resumes once more in the next frame and is gone
    // by the one after.
    EXPECT_EQ(b, 6);
    EXPECT_EQ(scene.RoutineCount(), 0u);
}

TEST_F(Routines, ARoutineThatNeverWaitsEndsAtOnce) {
    struct Quick : Component {
        int n = 0;
        Routine Run() {
            ++n;
            co_return;
        }
    };
    Quick& q = scene.CreateObject("q").AddComponent<Quick>();
    RoutineHandle h = q.StartRoutine(q.Run());
    EXPECT_EQ(q.n, 1);
    EXPECT_FALSE(h);
    EXPECT_EQ(scene.RoutineCount(), 0u);
}
