#include <algorithm>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "physics/Collision.h"
#include "physics/SphereCollider.h"

namespace {
struct Ear : Component {
    explicit Ear(std::vector<std::string>* j) : journal(j) {}
    void OnTriggerEnter(Collider& other) override { Note("enter", other); }
    void OnTriggerExit(Collider& other) override { Note("exit", other); }
    void OnCollisionEnter(Collision& c) override {
        Note("hit", *c.collider);
        lastCollision = c;
    }
    void Note(const std::string& what, Collider& other) {
        journal->push_back(sceneObject().name + ":" + what + ":" + other.sceneObject().name);
        if (!destroyOnEnter || what == "exit") return;
        RigidBody* body = other.attachedRigidbody();
        DestroyImmediate(body ? body->sceneObject() : other.sceneObject());
    }
    std::vector<std::string>* journal;
    bool destroyOnEnter = false;
    Collision lastCollision;
};
}  // namespace

class Contacts : public PhysicsScene {
protected:
    std::vector<std::string> journal;

    // The sides of one contact hear in no fixed order.
    std::vector<std::string> Heard() {
        std::vector<std::string> j = journal;
        std::sort(j.begin(), j.end());
        journal.clear();
        return j;
    }

    // A ball on a body whose collider sits on a child, so that both objects should hear.
    SceneObject& Ball(const Vec3& at, const std::string& name = "ball") {
        SceneObject& ball = scene.CreateObject(name);
        ball.transform().SetPosition(at);
        ball.AddComponent<RigidBody>().SetUseGravity(false);
        ball.AddComponent<Ear>(&journal);
        SceneObject& shell = ball.CreateChild(name == "ball" ? "shell" : name + "Shell");
        shell.AddComponent<SphereCollider>(0.25f);
        shell.AddComponent<Ear>(&journal);
        return ball;
    }
};

TEST_F(Contacts, TriggerEnterAndExitArriveOnceEachOnBothSides) {
    SceneObject& zone = Box("zone", Vec3(0, 0, 0), Vec3(2, 2, 2));
    zone.GetComponent<BoxCollider>()->SetIsTrigger(true);
    zone.AddComponent<Ear>(&journal);
    SceneObject& ball = Ball(Vec3(-3, 0, 0));
    ball.GetComponent<RigidBody>()->SetVelocity(Vec3(5, 0, 0));
    Run(0.4f);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"ball:enter:zone", "shell:enter:zone", "zone:enter:shell"}));
    Run(1.2f);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"ball:exit:zone", "shell:exit:zone", "zone:exit:shell"}));
    // Passing through did not slow it: triggers do not push.
    EXPECT_NEAR(ball.GetComponent<RigidBody>()->velocity().x, 5.0f, 1e-3f);
}

TEST_F(Contacts, CollisionEnterArrivesOnFirstContactOnly) {
    Ground();
    SceneObject& crate = scene.CreateObject("crate");
    crate.transform().SetPosition(Vec3(0, 2, 0));
    crate.AddComponent<BoxCollider>();
    auto& body = crate.AddComponent<RigidBody>();
    auto& ear = crate.AddComponent<Ear>(&journal);
    scene.Find("ground")->AddComponent<Ear>(&journal);
    Run(3.0f);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"crate:hit:ground", "ground:hit:crate"}));
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
    // It fell 1.5: about 5.4 per second the ground's way relative to the crate.
    EXPECT_NEAR(ear.lastCollision.relativeVelocity.y, std::sqrt(2 * 9.81f * 1.5f), 0.5f);
    ASSERT_FALSE(ear.lastCollision.contacts.empty());
    EXPECT_NEAR(ear.lastCollision.contacts[0].normal.y, 1.0f, 1e-2f);
    EXPECT_NEAR(ear.lastCollision.contacts[0].point.y, 0.0f, 0.1f);
    EXPECT_TRUE(body.IsSleeping());
    // Lifted and dropped again: a new contact.
    crate.transform().SetPosition(Vec3(0, 1.5f, 0));
    Run(2.0f);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"crate:hit:ground", "ground:hit:crate"}));
}

TEST_F(Contacts, DestroyingInsideACallbackEndsTheContactQuietly) {
    // The zone destroys the body of whatever enters. Listeners on the destroyed side may have
    // heard first, but nobody hears twice, and nobody hears after the destruction.
    SceneObject& zone = Box("zone", Vec3(0, 0, 0), Vec3(2, 2, 2));
    zone.GetComponent<BoxCollider>()->SetIsTrigger(true);
    zone.AddComponent<Ear>(&journal).destroyOnEnter = true;
    Ball(Vec3(0, 0, 0));
    Ball(Vec3(0.5f, 0, 0), "second");
    Run(1.0f);
    auto heard = Heard();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "zone:enter:shell"), 1);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "zone:enter:secondShell"), 1);
    for (const char* line :
         {"ball:enter:zone", "shell:enter:zone", "second:enter:zone", "secondShell:enter:zone"})
        EXPECT_LE(std::count(heard.begin(), heard.end(), line), 1) << line;
    EXPECT_EQ(std::count_if(heard.begin(), heard.end(),
                            [](auto& l) { return l.find("exit") != std::string::npos; }),
              0);
    EXPECT_EQ(scene.Find("ball"), nullptr);
    EXPECT_EQ(scene.Find("second"), nullptr);

    // Deactivating the body mid-contact: no exit later, and no second enter.
    SceneObject& gate = Box("gate", Vec3(10, 0, 0), Vec3(2, 2, 2));
    gate.GetComponent<BoxCollider>()->SetIsTrigger(true);
    gate.AddComponent<Ear>(&journal);
    SceneObject& ball = Ball(Vec3(10, 0, 0));
    Run(0.1f);
    EXPECT_EQ(Heard().size(), 3u);
    ball.SetActive(false);
    Run(0.5f);
    EXPECT_TRUE(Heard().empty());
}

TEST_F(Contacts, ExitsOfOneStepArriveInTheOrderTheCollidersJoined) {
    // Where the colliders happen to live in memory must not decide who hears first: a game
    // replayed with the same seed has to take the same turns.
    SceneObject& zone = Box("zone", Vec3(0, 0, 0), Vec3(4, 4, 4));
    zone.GetComponent<BoxCollider>()->SetIsTrigger(true);
    zone.AddComponent<Ear>(&journal);
    std::vector<std::string> joined;
    for (int i = 0; i < 12; ++i) {
        const std::string name = "b" + std::to_string(i);
        Ball(Vec3(-1.5f + 0.25f * i, 0, 0), name);
        joined.push_back("zone:exit:" + name + "Shell");
    }
    Run(0.1f);
    journal.clear();
    zone.transform().SetPosition(Vec3(100, 0, 0));
    Run(0.1f);
    std::vector<std::string> exits;
    for (const std::string& line : journal)
        if (line.rfind("zone:exit:", 0) == 0) exits.push_back(line);
    EXPECT_EQ(exits, joined);
}
