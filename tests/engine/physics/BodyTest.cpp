/*
 * Steps rigid bodies through simulated frames and checks what reaches their transforms, velocities
 * and event logs. Each test builds a scene with the fixture's helpers, steps the world, then
 * changes a body between steps, by a force, a kinematic switch, a parent, constraints or a plain
 * transform write. Frame counts read as time, 60 to the second. An object needs its Log before the
 * contact that is checked, since only logged receivers write lines.
 */
#include "PhysicsFixture.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace fftest {
namespace {

using Lines = std::vector<std::string>;

TEST_F(PhysicsTest, BoxDroppedFromTwentyUnitsComesToRestOnTheFloor) {
    Log(Floor());
    ff::GameObject* box = Box("box", {0.f, 20.f, 0.f}, glm::vec3(1.f));
    auto* rb = box->AddComponent<ff::Rigidbody>();
    Log(box);
    Frames(60);
    // With gravity at 9.81 the closed form gives a drop of 4.905, and adding gravity to the speed
    // before each of 60 moves gives about 4.99; the tolerance admits both.
    EXPECT_NEAR(box->transform().position().y, 20.f - 4.95f, 0.1f)
        << "a second of free fall reaches the transform";
    Frames(240);
    // The centre of a unit box rests half an edge above the floor. The fall takes about 2 of the 5
    // seconds simulated so far, which leaves the rest for settling.
    EXPECT_NEAR(box->transform().position().y, 0.5f, 0.03f);
    EXPECT_LT(glm::length(rb->velocity()), 0.05f);
    EXPECT_GT(glm::dot(box->transform().up(), glm::vec3(0.f, 1.f, 0.f)), 0.999f);
    // The whole list is compared in order, so losing the contact and landing again would add lines
    // and fail the test.
    EXPECT_EQ(lines, (Lines{"floor collide box", "box collide floor"})) << "one landing";
}

// One row of the force table. velocityAtOnce is compared right after AddForce, before a step runs;
// velocityAfterFrame is compared after one step and again after a second.
struct ForceCase {
    const char* name;
    ff::ForceMode mode;
    glm::vec3 force;
    bool kinematic;
    glm::vec3 velocityAtOnce;
    glm::vec3 velocityAfterFrame;
};

class Forces : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(Forces, ChangeVelocityByMode) {
    const ForceCase& c = GetParam();
    ff::GameObject* o = Object("ball", {0.f, 5.f, 0.f});
    o->AddComponent<ff::SphereCollider>(0.5f);
    auto* rb = o->AddComponent<ff::Rigidbody>();
    // A mass other than 1 tells the modes apart: Impulse and Force are divided by it,
    // VelocityChange and Acceleration are not.
    rb->SetMass(2.f);
    rb->SetUseGravity(false);
    rb->SetKinematic(c.kinematic);
    Frames(1);
    rb->AddForce(c.force, c.mode);
    EXPECT_EQ(rb->velocity(), c.velocityAtOnce);
    Frames(1);
    EXPECT_NEAR(glm::length(rb->velocity() - c.velocityAfterFrame), 0.f, 1e-4f);
    // The step that applies a force must also move the body with the new speed: the Force row
    // expects 1 * 1/60, about 0.0167, where moving first would leave x at 0.
    EXPECT_NEAR(o->transform().position().x, c.velocityAfterFrame.x * kFrame, 1e-4f);
    Frames(1);
    EXPECT_NEAR(glm::length(rb->velocity() - c.velocityAfterFrame), 0.f, 1e-4f)
        << "a force lasts one frame";
}

// With mass 2, Impulse gives 10 / 2 = 5 at once. Force gives 120 / 2 / 60 = 1 and Acceleration 60
// / 60 = 1, both only once a step has run.
INSTANTIATE_TEST_SUITE_P(Physics, Forces,
                         ::testing::Values(ForceCase{"Impulse",
                                                     ff::ForceMode::Impulse,
                                                     {10.f, 0.f, 0.f},
                                                     false,
                                                     {5.f, 0.f, 0.f},
                                                     {5.f, 0.f, 0.f}},
                                           ForceCase{"VelocityChange",
                                                     ff::ForceMode::VelocityChange,
                                                     {10.f, 0.f, 0.f},
                                                     false,
                                                     {10.f, 0.f, 0.f},
                                                     {10.f, 0.f, 0.f}},
                                           ForceCase{"Force",
                                                     ff::ForceMode::Force,
                                                     {120.f, 0.f, 0.f},
                                                     false,
                                                     glm::vec3(0.f),
                                                     {1.f, 0.f, 0.f}},
                                           ForceCase{"Acceleration",
                                                     ff::ForceMode::Acceleration,
                                                     {60.f, 0.f, 0.f},
                                                     false,
                                                     glm::vec3(0.f),
                                                     {1.f, 0.f, 0.f}},
                                           ForceCase{"KinematicIgnoresIt",
                                                     ff::ForceMode::Impulse,
                                                     {10.f, 0.f, 0.f},
                                                     true,
                                                     glm::vec3(0.f),
                                                     glm::vec3(0.f)}),
                         [](const auto& p) { return std::string(p.param.name); });

// A weapon lies on the floor, is held in a hand (kinematic, parented) and thrown.
TEST_F(PhysicsTest, KinematicSwitchHoldsAndReleasesABody) {
    Floor();
    ff::GameObject* weapon = Box("weapon", {0.f, 0.1f, 0.f}, {1.f, 0.2f, 0.2f});
    auto* rb = weapon->AddComponent<ff::Rigidbody>();
    ff::GameObject* hand = Object("hand", {0.f, 2.f, 3.f});
    Frames(30);
    EXPECT_NEAR(weapon->transform().position().y, 0.1f, 0.03f);

    rb->SetKinematic(true);
    weapon->transform().SetParent(&hand->transform(), false);
    weapon->transform().SetLocalPosition(glm::vec3(0.f));
    Frames(30);
    hand->transform().SetPosition({1.f, 2.f, 3.f});
    Frames(1);
    EXPECT_EQ(weapon->transform().position(), glm::vec3(1.f, 2.f, 3.f)) << "held, not falling";

    // This has to come before the impulse, because a kinematic body ignores it, as the
    // KinematicIgnoresIt row shows.
    rb->SetKinematic(false);
    rb->AddForce({10.f, 0.f, 0.f}, ff::ForceMode::Impulse);
    weapon->transform().SetParent(nullptr);
    Frames(1);
    EXPECT_NEAR(rb->velocity().x, 10.f, 1e-3f);
    // From the hand's x = 1, one frame at 10 units per second leads to about 1.167. A weapon that
    // lost its world position on leaving the hand would start near 0 and fail.
    EXPECT_GT(weapon->transform().position().x, 1.1f);
    Frames(120);
    EXPECT_GT(weapon->transform().position().x, 4.f);
    EXPECT_NEAR(weapon->transform().position().y, 0.1f, 0.05f) << "landed";
}

// Weapons have come to rest; a fighter moved by game code (a kinematic body) and a player
// (a mover) walk into them.
TEST_F(PhysicsTest, FightersWalkingIntoRestingBodiesAreTold) {
    Floor();
    for (float z : {0.f, 6.f}) {
        ff::GameObject* w = Box(z == 0.f ? "blade" : "club", {0.f, 0.1f, z}, {1.f, 0.2f, 0.2f}, 9);
        w->AddComponent<ff::Rigidbody>();
        Log(w);
    }
    ff::GameObject* bot = Object("bot", {-3.f, 1.f, 0.f}, 8);
    bot->AddComponent<ff::CapsuleCollider>(0.5f, 2.f);
    bot->AddComponent<ff::Rigidbody>()->SetKinematic(true);
    Log(bot);
    ff::CharacterController* walker = Mover("walker", {0.f, 0.f, 9.f}, 7);
    Log(&walker->gameObject());
    Frames(120);
    lines.clear();

    // The bot goes from x = -3 towards the blade, whose near end is at -0.5, and the walker from z
    // = 9 towards the club at z = 6. Unhindered, both would cover 3 units, enough to reach their
    // weapon.
    for (int i = 0; i < 30; ++i) {
        bot->transform().Translate({0.1f, 0.f, 0.f});
        walker->Move({0.f, -0.25f, -0.1f});
        world.Step(kFrame);
    }
    // Searches instead of comparing the whole list, because other events, such as the walker's
    // floor hits, may be logged too.
    const auto has = [this](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    EXPECT_TRUE(has("blade collide bot"));
    EXPECT_TRUE(has("bot collide blade"));
    EXPECT_TRUE(has("walker hit club"));
    EXPECT_LT(walker->transform().position().z, 7.f) << "got to the club";
}

TEST_F(PhysicsTest, MovingASimulatedBodyTeleportsItAndKeepsItsVelocity) {
    ff::GameObject* o = Object("ball", glm::vec3(0.f));
    o->AddComponent<ff::SphereCollider>(0.5f);
    auto* rb = o->AddComponent<ff::Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetVelocity({1.f, 0.f, 0.f});
    Frames(1);
    o->transform().SetPosition({10.f, 0.f, 0.f});
    Frames(1);
    // The step must start from the written position: one frame at speed 1 adds 1/60 to 10, while
    // ignoring the write would end near 0.033.
    EXPECT_NEAR(o->transform().position().x, 10.f + kFrame, 1e-4f);
    EXPECT_NEAR(rb->velocity().x, 1.f, 1e-4f);
}

TEST_F(PhysicsTest, FrozenAxesAndAStoppedClockHoldBodiesStill) {
    ff::GameObject* o = Object("ball", {0.f, 5.f, 0.f});
    o->AddComponent<ff::SphereCollider>(0.5f);
    auto* rb = o->AddComponent<ff::Rigidbody>();
    rb->SetConstraints(ff::RigidbodyConstraints::FreezePositionY);
    rb->SetVelocity({1.f, 0.f, 0.f});
    Frames(60);
    EXPECT_NEAR(o->transform().position().y, 5.f, 1e-4f);
    EXPECT_NEAR(o->transform().position().x, 1.f, 1e-3f);

    // Freeing the y axis first leaves the stopped clock as the only thing that can hold the ball
    // up against gravity.
    rb->SetConstraints(ff::RigidbodyConstraints::None);
    world.time().timeScale = 0.f;
    Frames(60);
    EXPECT_NEAR(o->transform().position().y, 5.f, 1e-4f);
    EXPECT_NEAR(o->transform().position().x, 1.f, 1e-3f);
}

TEST_F(PhysicsTest, ABodyTakesOverItsObjectsCollidersAndHandsThemBack) {
    ff::GameObject* crate = Box("crate", {0.f, 5.f, 0.f}, glm::vec3(1.f));
    auto* rb = crate->AddComponent<ff::Rigidbody>();
    Frames(30);
    const float y = crate->transform().position().y;
    EXPECT_LT(y, 4.5f);
    rb->SetEnabled(false);
    Frames(30);
    EXPECT_EQ(crate->transform().position().y, y) << "without its body it stays put";
    // Nothing else is in the scene, so the ray can only meet the crate. A top at y + 0.5 shows
    // that its collider stays where the body left it, not at the starting height of 5.
    const auto hit = physics.Raycast({0.f, 10.f, 0.f}, {0.f, -1.f, 0.f});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object, crate);
    EXPECT_NEAR(hit->point.y, y + 0.5f, 1e-3f);
    rb->SetEnabled(true);
    Frames(30);
    EXPECT_LT(crate->transform().position().y, y - 1.f) << "falls again with it";
}

}  // namespace
}  // namespace fftest
