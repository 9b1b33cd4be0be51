/*
 * Moves character controllers through small scenes and checks where their feet end up, which flags
 * a move returns and which hits are logged. Walk is the common driver: it adds the downward press
 * to the wanted velocity, calls Move and then steps the world, once per frame. WalledIn adds a
 * wall to walk into, Terrain compares ledges and ramps, and Standing changes the scene around a
 * mover that repeats one and the same move. Tests walk or stand for a few frames first, so that
 * the mover is on the ground before the part that is checked.
 */
#include "PhysicsFixture.h"

#include <glm/trigonometric.hpp>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace fftest {
namespace {

using ff::CollisionFlags;
using ff::HasFlag;
using Lines = std::vector<std::string>;

// The game presses its movers to the ground with this vertical speed.
constexpr float kPressDown = -15.f;

// Inside this class and those derived from it, the plain name Mover means the class and hides the
// fixture's helper function. Calls that create a mover therefore have to be written
// PhysicsTest::Mover.
class Mover : public PhysicsTest {
  protected:
    // Walks at `velocity` (units per second) for `frames` frames, pressed to the ground.
    CollisionFlags Walk(ff::CharacterController* cc, glm::vec3 velocity, int frames) {
        // Overwritten on each pass, so the caller gets the flags of the last move, or None when
        // frames is 0.
        CollisionFlags flags = CollisionFlags::None;
        for (int i = 0; i < frames; ++i) {
            flags = cc->Move((velocity + glm::vec3(0.f, kPressDown, 0.f)) * kFrame);
            world.Step(kFrame);
        }
        return flags;
    }
    glm::vec3 Feet(ff::CharacterController* cc) { return cc->transform().position(); }
};

TEST_F(Mover, FallsOntoTheFloorAndStaysGrounded) {
    Floor();
    ff::CharacterController* cc = PhysicsTest::Mover("walker", {0.f, 3.f, 0.f});
    Log(&cc->gameObject());
    // The first move only brings the feet from 3 to 2.75. The 30 pressed moves after it cover up
    // to 7.5 units, more than enough to land.
    EXPECT_FALSE(HasFlag(cc->Move({0.f, -0.25f, 0.f}), CollisionFlags::Below));
    Walk(cc, glm::vec3(0.f), 30);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(Feet(cc).y, cc->skinWidth, 0.01f) << "rests a skin width above the floor";
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "walker hit floor");
    // No step follows, so isGrounded has to reflect the latest move by itself.
    cc->Move({0.f, 0.5f, 0.f});
    EXPECT_FALSE(cc->isGrounded()) << "a jump leaves the ground";
}

class WalledIn : public Mover {
  protected:
    // A wall whose near face is at x = 4.5, and a mover standing at the origin.
    void SetUp() override {
        // The wall reaches from x = 4.5 to 5.5. It is on layer 9 and the mover on layer 7, so a
        // test can switch off that pair and keep the floor on layer 0 solid.
        Floor();
        wall = Box("wall", {5.f, 2.f, 0.f}, {1.f, 4.f, 40.f}, 9);
        cc = PhysicsTest::Mover("walker", {0.f, 0.f, 0.f}, 7);
        log = Log(&cc->gameObject());
        Walk(cc, glm::vec3(0.f), 2);
    }
    // The x of the feet when a capsule of this radius is stopped by the near face: the gap of a
    // skin width remains between them.
    float Stop(float radius) const { return 4.5f - radius - cc->skinWidth; }
    ff::GameObject* wall = nullptr;
    ff::CharacterController* cc = nullptr;
    EventLog* log = nullptr;
};

TEST_F(WalledIn, StopsAtAWall) {
    const CollisionFlags flags = Walk(cc, {5.f, 0.f, 0.f}, 120);
    EXPECT_NEAR(Feet(cc).x, Stop(0.5f), 0.01f);
    EXPECT_TRUE(HasFlag(flags, CollisionFlags::Sides));
    EXPECT_TRUE(HasFlag(flags, CollisionFlags::Below));
    EXPECT_NEAR(cc->velocity().x, 0.f, 1e-3f);
    // Each move reports the wall, then the floor it stays pressed to.
    ASSERT_GE(log->hits.size(), 2u);
    const ff::ControllerHit& h = log->hits[log->hits.size() - 2];
    EXPECT_EQ(h.other, wall);
    EXPECT_NEAR(h.normal.x, -1.f, 1e-3f);
    EXPECT_NEAR(h.point.x, 4.5f, 1e-2f);
    // The direction is that of the requested move, with the downward press included: (5, -15) has
    // length sqrt(250), so x is about 0.316.
    EXPECT_NEAR(h.moveDirection.x, 5.f / std::sqrt(25.f + 225.f), 1e-3f);
    EXPECT_EQ(log->hits.back().other->name(), "floor");
}

TEST_F(WalledIn, SlidesAlongAWallWhenWalkingDiagonally) {
    // Splits a speed of 5 evenly over x and z, about 3.54 each, so two seconds of sliding should
    // cover 7.07 along z.
    const float s = 5.f / std::sqrt(2.f);
    Walk(cc, {s, 0.f, s}, 120);
    EXPECT_NEAR(Feet(cc).x, Stop(0.5f), 0.01f);
    EXPECT_NEAR(Feet(cc).z, 2.f * s, 0.05f) << "the wall takes only the part that runs into it";
    EXPECT_NEAR(cc->velocity().z, s, 0.01f);
}

TEST_F(WalledIn, RadiusChangesTakeEffectAtTheNextMove) {
    Walk(cc, {5.f, 0.f, 0.f}, 120);
    // The mover stands with its old radius against the wall, so the larger capsule overlaps it by
    // about 0.5. The next move, though it asks for no sideways motion, has to resolve that.
    cc->SetRadius(1.f);
    Walk(cc, glm::vec3(0.f), 1);
    EXPECT_NEAR(Feet(cc).x, Stop(1.f), 0.02f) << "a grown capsule is pushed out of the wall";
    Walk(cc, {5.f, 0.f, 0.f}, 30);
    EXPECT_NEAR(Feet(cc).x, Stop(1.f), 0.01f);
    cc->SetRadius(0.25f);
    Walk(cc, {5.f, 0.f, 0.f}, 30);
    EXPECT_NEAR(Feet(cc).x, Stop(0.25f), 0.01f);
}

TEST_F(WalledIn, IgnoredLayersLetItThroughUntilTheyCollideAgain) {
    // 90 frames at 5 units per second cover 7.5 units, which takes the capsule right through and
    // clear of the far face. The pair is switched on again only then, so the way back ends in a
    // stop at x = 5.5 plus radius and skin.
    physics.IgnoreLayerCollision(7, 9);
    Walk(cc, {5.f, 0.f, 0.f}, 90);
    EXPECT_GT(Feet(cc).x, 7.f);
    physics.IgnoreLayerCollision(7, 9, false);
    Walk(cc, {-5.f, 0.f, 0.f}, 90);
    EXPECT_NEAR(Feet(cc).x, 5.5f + 0.5f + cc->skinWidth, 0.01f);
}

TEST_F(WalledIn, PushedOutOfAVolumeThatMovedIntoIt) {
    ff::GameObject* gate = Box("gate", {3.f, 2.f, 0.f}, {1.f, 4.f, 4.f});
    Frames(1);
    // Written straight to the transform, the gate arrives overlapping the capsule by 0.4 instead
    // of sweeping into it. The shortest way out is towards negative x.
    gate->transform().SetPosition({0.6f, 2.f, 0.f});  // its face now at x = 0.1
    Frames(1);
    Walk(cc, glm::vec3(0.f), 1);
    EXPECT_NEAR(Feet(cc).x, 0.1f - 0.5f - cc->skinWidth, 0.02f);
}

struct TerrainCase {
    const char* name;
    float stepHeight;   // a ledge of this height, or
    float rampDegrees;  // a ramp this steep, starting at x = 2
    bool climbs;
};

class Terrain : public Mover, public ::testing::WithParamInterface<TerrainCase> {};

TEST_P(Terrain, ClimbsLowLedgesAndGentleSlopesOnly) {
    const TerrainCase& c = GetParam();
    Floor();
    if (c.stepHeight > 0.f) {
        // Centre 7 and length 10 put the front edge at x = 2; half the height as centre lifts the
        // top to exactly stepHeight.
        Box("ledge", {7.f, 0.5f * c.stepHeight, 0.f}, {10.f, c.stepHeight, 10.f});
    } else {
        const float a = glm::radians(c.rampDegrees);
        // The box turns about its centre, so the centre is placed where the lower end of the top
        // face lands on (2, 0). At 30 degrees that is about (10.91, 4.57).
        ff::GameObject* ramp = Box("ramp",
                                   {2.f + 10.f * std::cos(a) + 0.5f * std::sin(a),
                                    10.f * std::sin(a) - 0.5f * std::cos(a), 0.f},
                                   {20.f, 1.f, 10.f});
        ramp->transform().SetEulerAngles({0.f, 0.f, c.rampDegrees});
    }
    ff::CharacterController* cc = PhysicsTest::Mover("walker", {0.f, 0.f, 0.f});
    Walk(cc, glm::vec3(0.f), 2);
    Walk(cc, {5.f, 0.f, 0.f}, 120);
    if (c.climbs) {
        // Three units past the start of the obstacle, the gentle ramp is about 1.73 high and the
        // low ledge 0.2, so a height above 0.15 holds for both.
        EXPECT_GT(Feet(cc).x, 5.f);
        EXPECT_GT(Feet(cc).y, 0.15f);
        EXPECT_TRUE(cc->isGrounded());
    } else {
        EXPECT_LT(Feet(cc).x, 2.f);
        EXPECT_NEAR(Feet(cc).y, cc->skinWidth, 0.01f);
    }
}

INSTANTIATE_TEST_SUITE_P(Physics, Terrain,
                         ::testing::Values(TerrainCase{"LowLedge", 0.2f, 0.f, true},
                                           TerrainCase{"HighLedge", 0.6f, 0.f, false},
                                           TerrainCase{"GentleRamp", 0.f, 30.f, true},
                                           TerrainCase{"SteepRamp", 0.f, 60.f, false}),
                         [](const auto& p) { return std::string(p.param.name); });

// A mover standing still is asked for the same move every frame; whatever changes around it
// (or to it) must show in what that move does.
struct StandingCase {
    const char* name;
    std::function<void(ff::PhysicsWorld&, ff::GameObject& floor, ff::CharacterController&)> change;
    float feetAfter;  // height of the feet once it settled again (below -1: it fell through)
    bool fallsAtOnce = false;  // the first move after the change already leaves the ground
};

// Stands the mover a few more frames, so that its resting move holds again.
void Settle(ff::GameObject& floor, ff::CharacterController& cc) {
    // Repeats the same move as Walk with zero velocity. Cases that need preparation call this
    // before their last change, so that this change alone has to be noticed.
    for (int i = 0; i < 3; ++i) {
        cc.Move(glm::vec3(0.f, kPressDown * kFrame, 0.f));
        floor.world().Step(kFrame);
    }
}

class Standing : public Mover, public ::testing::WithParamInterface<StandingCase> {};

TEST_P(Standing, AStillMoverSeesWhatChangesAroundIt) {
    const StandingCase& c = GetParam();
    ff::GameObject* floor = Floor();
    ff::CharacterController* cc = PhysicsTest::Mover("walker", {0.f, 0.f, 0.f}, 7);
    Log(&cc->gameObject());
    Walk(cc, glm::vec3(0.f), 10);
    lines.clear();
    Walk(cc, glm::vec3(0.f), 10);
    EXPECT_EQ(lines, Lines(10, "walker hit floor")) << "one floor hit per standing move";

    c.change(physics, *floor, *cc);
    if (c.fallsAtOnce) {
        // A mover that still answered from its earlier contact would report Below here. The later
        // 40 moves would not show such a delay, as they allow a fall of up to 10 units.
        EXPECT_FALSE(
            HasFlag(cc->Move(glm::vec3(0.f, kPressDown * kFrame, 0.f)), CollisionFlags::Below));
    }
    Walk(cc, glm::vec3(0.f), 40);
    if (c.feetAfter < -1.f) {
        EXPECT_LT(Feet(cc).y, -1.f);
    } else {
        EXPECT_NEAR(Feet(cc).y, c.feetAfter, 0.02f);
        EXPECT_TRUE(cc->isGrounded());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Physics, Standing,
    ::testing::Values(
        StandingCase{"FloorTakenAway",
                     [](ff::PhysicsWorld&, ff::GameObject& floor, ff::CharacterController&) {
                         floor.SetActive(false);
                     },
                     -2.f, true},
        StandingCase{"FloorRaised",
                     [](ff::PhysicsWorld&, ff::GameObject& floor, ff::CharacterController&) {
                         // The top rises to 0.2; the expected 0.22 adds the skin gap.
                         floor.transform().Translate({0.f, 0.2f, 0.f});
                     },
                     0.22f},
        StandingCase{"FloorGrown",
                     [](ff::PhysicsWorld&, ff::GameObject& floor, ff::CharacterController&) {
                         // The centre stays at -0.5, so a thickness of 1.3 puts the top at 0.15.
                         floor.GetComponent<ff::BoxCollider>()->SetSize({100.f, 1.3f, 100.f});
                     },
                     0.17f},
        StandingCase{"FloorLayerIgnored",
                     [](ff::PhysicsWorld& physics, ff::GameObject&, ff::CharacterController&) {
                         physics.IgnoreLayerCollision(7, 0);
                     },
                     -2.f, true},
        StandingCase{
            "MoverMovedToAnIgnoredLayer",
            [](ff::PhysicsWorld& physics, ff::GameObject& floor, ff::CharacterController& cc) {
                // Has no effect yet, since the mover is still on layer 7. Only the layer change
                // after settling takes the floor away.
                physics.IgnoreLayerCollision(3, 0);
                Settle(floor, cc);
                cc.gameObject().SetLayer(3);
            },
            -2.f, true},
        StandingCase{"FloorsHolderPutUnderTheMover",
                     [](ff::PhysicsWorld&, ff::GameObject& floor, ff::CharacterController& cc) {
                         // Its own parent stays: only its ancestry now runs through the mover.
                         ff::GameObject* holder = floor.world().CreateObject("holder");
                         floor.transform().SetParent(&holder->transform());
                         Settle(floor, cc);
                         // Makes the floor a descendant of the mover, and a mover is not held up
                         // by colliders below it in the hierarchy.
                         holder->transform().SetParent(&cc.transform());
                     },
                     -2.f, true},
        StandingCase{
            "FloorOnAnIgnoredLayer",
            [](ff::PhysicsWorld& physics, ff::GameObject& floor, ff::CharacterController&) {
                physics.IgnoreLayerCollision(7, 4);
                floor.SetLayer(4);
            },
            -2.f},
        StandingCase{"LiftedByGameCode",
                     [](ff::PhysicsWorld&, ff::GameObject&, ff::CharacterController& cc) {
                         // The lift is smaller than one press of 0.25, so the mover comes back
                         // down to its skin gap.
                         cc.transform().SetPosition({0.f, 0.05f, 0.f});
                     },
                     0.02f},
        StandingCase{"BoxDroppedOnIt",
                     [](ff::PhysicsWorld&, ff::GameObject& floor, ff::CharacterController&) {
                         // A slab the mover ends up standing in: it is pushed up on top.
                         ff::GameObject* slab = floor.world().CreateObject("slab");
                         // The slab spans y from 0 to 0.2, around the mover's feet.
                         slab->transform().SetPosition({0.f, 0.1f, 0.f});
                         slab->AddComponent<ff::BoxCollider>(glm::vec3(4.f, 0.2f, 4.f));
                     },
                     0.22f}),
    [](const auto& p) { return std::string(p.param.name); });

// No PhysicsWorld is created here, so a move goes to the transform in full, with nothing to stop
// it. An inactive object must stay where it is even then.
TEST(MoverWithoutPhysics, MovesFreelyUnlessHidden) {
    ff::World world;
    ff::GameObject* o = world.CreateObject("walker");
    auto* cc = o->AddComponent<ff::CharacterController>();
    cc->Move({1.f, 2.f, 3.f});
    EXPECT_EQ(o->transform().position(), glm::vec3(1.f, 2.f, 3.f));
    o->SetActive(false);
    cc->Move({1.f, 0.f, 0.f});
    EXPECT_EQ(o->transform().position(), glm::vec3(1.f, 2.f, 3.f));
}

}  // namespace
}  // namespace fftest
