/*
 * Drives trigger and collision events through world steps and compares what was logged with exact,
 * ordered lists. Objects passed to Log add their events to the shared lines, which the tests clear
 * between phases so that each comparison covers one change. Changes to positions, layers, the
 * matrix or a collider are made first and judged after the next step. Because the lists are exact,
 * a repeated, missing or reordered event fails a test just as a wrong one does.
 */
#include "PhysicsFixture.h"

#include <functional>

namespace fftest {
namespace {

using Lines = std::vector<std::string>;

// One full pass: both sides hear of the entry and of the exit. The pickup comes first each time
// because it is created first.
const Lines kPassThrough = {"pickup enter visitor", "visitor enter pickup", "pickup exit visitor",
                            "visitor exit pickup"};

// Decides how the visitor travels: a mover goes through its character controller, the other two
// have their transform shifted. What separates those two is the rigidbody.
enum class Visitor { Mover, KinematicBody, PlainVolume };

struct PassCase {
    const char* name;
    Visitor visitor;
    bool pickupIsTrigger;
    // Read only for visitors that are not movers; the mover branch adds no collider of its own.
    bool visitorIsTrigger;
    int visitorLayer;
    bool ignorePickupLayer;  // the matrix keeps the visitor's layer and the pickup's apart
    Lines expected;
};

class TriggerPass : public PhysicsTest, public ::testing::WithParamInterface<PassCase> {};

// A visitor crosses a volume on layer 3 from x = -3 to x = 3.
TEST_P(TriggerPass, EventsFollowTheMatrixAndWhoMoves) {
    const PassCase& c = GetParam();
    // Placed at height 1 so that it meets the body of a mover whose position is at height 0. The
    // other visitors are placed at height 1 themselves.
    ff::GameObject* pickup = Object("pickup", {0.f, 1.f, 0.f}, 3);
    pickup->AddComponent<ff::SphereCollider>(0.5f, glm::vec3(0.f), c.pickupIsTrigger);
    Log(pickup);
    ff::CharacterController* mover = nullptr;
    ff::GameObject* visitor = nullptr;
    if (c.visitor == Visitor::Mover) {
        mover = Mover("visitor", {-3.f, 0.f, 0.f}, c.visitorLayer);
        visitor = &mover->gameObject();
    } else {
        visitor = Object("visitor", {-3.f, 1.f, 0.f}, c.visitorLayer);
        visitor->AddComponent<ff::SphereCollider>(0.5f, glm::vec3(0.f), c.visitorIsTrigger);
        if (c.visitor == Visitor::KinematicBody) {
            visitor->AddComponent<ff::Rigidbody>()->SetKinematic(true);
        }
    }
    Log(visitor);
    // Set for each case, also when the value is false, and before the first step, so no pair can
    // begin under another setting.
    physics.IgnoreLayerCollision(3, c.visitorLayer, c.ignorePickupLayer);

    // 60 moves of 0.1 cover the 6 units from -3 to 3. Two spheres of radius 0.5 overlap while
    // their centres are less than 1 apart, about 20 frames, so small steps cannot jump over the
    // pickup.
    for (int i = 0; i < 60; ++i) {
        if (mover != nullptr) {
            mover->Move({0.1f, 0.f, 0.f});
        } else {
            visitor->transform().Translate({0.1f, 0.f, 0.f});
        }
        // One step per move: overlaps are found during a step, so moving the whole way before
        // stepping would miss the pass.
        world.Step(kFrame);
    }
    EXPECT_EQ(lines, c.expected);
    EXPECT_NEAR(visitor->transform().position().x, 3.f, 1e-3f) << "triggers never block";
}

// Different layers alone do not stop events; the matrix entry does. One trigger on either side is
// enough, and in the cases that report something the visitor is a mover or has a body.
INSTANTIATE_TEST_SUITE_P(
    Physics, TriggerPass,
    ::testing::Values(
        PassCase{"MoverSameLayer", Visitor::Mover, true, false, 3, false, kPassThrough},
        PassCase{"MoverOtherLayer", Visitor::Mover, true, false, 8, false, kPassThrough},
        PassCase{"MoverIgnoredLayers", Visitor::Mover, true, false, 8, true, {}},
        PassCase{"KinematicOtherLayer", Visitor::KinematicBody, true, false, 8, false,
                 kPassThrough},
        PassCase{"KinematicIgnoredLayers", Visitor::KinematicBody, true, false, 8, true, {}},
        PassCase{"TriggerOnBodyMeetsPlainVolume", Visitor::KinematicBody, false, true, 0, false,
                 kPassThrough},
        PassCase{"TwoTriggersOnBodies", Visitor::KinematicBody, true, true, 0, false, kPassThrough},
        // Neither side rides a body or a mover: game code moving plain volumes reports nothing.
        PassCase{"PlainVolumes", Visitor::PlainVolume, true, false, 3, false, {}}),
    [](const auto& p) { return std::string(p.param.name); });

class Triggers : public PhysicsTest {
  protected:
    // A pickup trigger at the origin and a mover standing inside it.
    void SetUp() override {
        pickup = Object("pickup", {0.f, 1.f, 0.f}, 3);
        zone = pickup->AddComponent<ff::SphereCollider>(0.5f, glm::vec3(0.f), true);
        Log(pickup);
        // No layer is given, so the walker gets the default one, which the matrix tests below
        // address as layer 0.
        walker = Mover("walker", {0.f, 0.f, 0.f});
        Log(&walker->gameObject());
    }
    // These three point at things that live in the world; the fixture does not delete them, and
    // they must not be used once their object has been destroyed.
    ff::GameObject* pickup = nullptr;
    ff::SphereCollider* zone = nullptr;
    ff::CharacterController* walker = nullptr;
};

TEST_F(Triggers, LeavingTheWorldEndsPairsSilentlyAndComingBackReenters) {
    // Events come in the order the volumes (re)joined the world.
    const Lines enter = {"pickup enter walker", "walker enter pickup"};
    // Disabling and enabling the zone makes it join again after the walker, which turns the order
    // round. Hiding and showing the walker later makes the walker the last to join, so the first
    // order returns.
    const Lines reenter = {"walker enter pickup", "pickup enter walker"};
    Frames(1);
    EXPECT_EQ(lines, enter);

    lines.clear();
    zone->SetEnabled(false);
    // Two frames, so that an exit that came a step late would be caught too.
    Frames(2);
    EXPECT_TRUE(lines.empty()) << "no exit when the trigger is disabled";
    zone->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(lines, reenter);

    lines.clear();
    walker->gameObject().SetActive(false);
    Frames(2);
    EXPECT_TRUE(lines.empty()) << "no exit when the mover is hidden";
    walker->gameObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(lines, enter);

    lines.clear();
    // Kept for the end, because the earlier phases still need the pickup.
    world.Destroy(pickup);
    Frames(3);
    EXPECT_TRUE(lines.empty()) << "no exit when the trigger is destroyed";
}

TEST_F(Triggers, MatrixChangeWhileOverlappingEndsAndRestartsThePair) {
    Frames(1);
    lines.clear();
    // Set as (3, 0), read as (0, 3) and undone as (0, 3): the matrix must treat both orders as one
    // entry.
    physics.IgnoreLayerCollision(3, 0);
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(0, 3));
    Frames(1);
    EXPECT_EQ(lines, (Lines{"pickup exit walker", "walker exit pickup"}));
    lines.clear();
    physics.IgnoreLayerCollision(0, 3, false);
    Frames(1);
    EXPECT_EQ(lines, (Lines{"pickup enter walker", "walker enter pickup"}));
}

TEST_F(Triggers, LayerChangeWhileOverlappingEndsThePair) {
    // Has no effect yet, since the pickup is still on layer 3 and the pair begins normally. The
    // later move to layer 11 is what brings this entry into play.
    physics.IgnoreLayerCollision(0, 11);
    Frames(1);
    lines.clear();
    pickup->SetLayer(11);
    Frames(1);
    EXPECT_EQ(lines, (Lines{"pickup exit walker", "walker exit pickup"}));
}

TEST_F(Triggers, StillFramesKeepThePairUntilOneSideMoves) {
    Frames(1);
    lines.clear();
    // A long still stretch: an overlap has to last without being reported again and without either
    // side moving to renew it.
    Frames(120);
    EXPECT_TRUE(lines.empty()) << "nothing moved, nothing changes";
    walker->Move({3.f, 0.f, 0.f});
    Frames(1);
    EXPECT_EQ(lines, (Lines{"pickup exit walker", "walker exit pickup"}));
    lines.clear();
    // Both sides rest again, apart this time, so that the next entry comes from moving the trigger
    // and not the mover.
    Frames(60);
    pickup->transform().SetPosition({3.f, 1.f, 0.f});  // onto the mover standing still
    Frames(1);
    EXPECT_EQ(lines, (Lines{"pickup enter walker", "walker enter pickup"}));
}

TEST_F(Triggers, SettingsTakeEffectAtTheNextStep) {
    // Moved away before any step has run, so the pair that SetUp prepared never begins.
    pickup->transform().SetPosition({0.f, 1.f, 2.f});
    Frames(1);
    lines.clear();
    // The sphere is 2 units from the walker's axis along z. Radius 0.5 falls short of it, radius 2
    // reaches it.
    zone->SetRadius(2.f);
    Frames(1);
    EXPECT_EQ(lines, (Lines{"pickup enter walker", "walker enter pickup"}));
    lines.clear();
    // The centre is relative to the object at z = 2: 5 puts the sphere at z = 7, where even radius
    // 2 leaves it clear, and -2 below brings it back to z = 0, onto the walker.
    zone->SetCenter({0.f, 0.f, 5.f});
    Frames(1);
    EXPECT_EQ(lines, (Lines{"pickup exit walker", "walker exit pickup"}));
    lines.clear();
    zone->SetCenter({0.f, 0.f, -2.f});
    Frames(1);
    zone->SetTrigger(false);
    Frames(1);
    EXPECT_EQ(lines, (Lines{"pickup enter walker", "walker enter pickup", "pickup exit walker",
                            "walker exit pickup"}))
        << "a volume that stops being a trigger ends its pair";
}

TEST_F(Triggers, TurningMovesAVolumeOnlyWhereItsCentreGoes) {
    Frames(1);
    lines.clear();
    pickup->transform().SetEulerAngles({30.f, 60.f, 10.f});
    Frames(2);
    EXPECT_TRUE(lines.empty()) << "a centred sphere that turns stays where it was";

    // Off its object's centre, 1.2 along the object's forward: clear of the mover until the
    // object turns its forward up over the mover's head.
    zone->SetCenter({0.f, 0.f, 1.2f});
    // Undoes the earlier turn, so that the object's forward is +z again and the offset centre lies
    // beside the walker at z = 1.2. GLM takes w first, so this is the identity rotation.
    pickup->transform().SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    Frames(1);
    EXPECT_EQ(lines, (Lines{"pickup exit walker", "walker exit pickup"}));
    lines.clear();
    pickup->transform().SetEulerAngles({-90.f, 0.f, 0.f});
    // Pins down the sign of the pitch. With forward pointing up, the sphere's centre rises to 1 +
    // 1.2 = 2.2 and its lowest point to 1.7, which the walker still reaches.
    ASSERT_NEAR(pickup->transform().forward().y, 1.f, 1e-5f);
    Frames(1);
    EXPECT_EQ(lines, (Lines{"pickup enter walker", "walker enter pickup"}));
}

TEST_F(Triggers, AVolumeFollowsEveryMoveOfItsAncestorsAfterStillFrames) {
    // The pickup hangs two levels below a rig; nothing moves for a while between the moves.
    ff::GameObject* rig = Object("rig", {0.f, 0.f, 0.f});
    ff::GameObject* arm = world.CreateObject("arm", rig);
    pickup->transform().SetParent(&arm->transform());
    // Lets the first entry happen, so the clear below removes it, and then leaves the hierarchy at
    // rest.
    Frames(30);
    lines.clear();
    const Lines exit = {"pickup exit walker", "walker exit pickup"};
    const Lines enter = {"pickup enter walker", "walker enter pickup"};
    rig->transform().SetPosition({3.f, 0.f, 0.f});
    Frames(30);
    EXPECT_EQ(lines, exit) << "the rig moved";
    lines.clear();
    // A world position: with the rig at x = 3 the arm's local x becomes -3, which puts the pickup
    // back over the walker.
    arm->transform().SetPosition({0.f, 0.f, 0.f});
    Frames(30);
    EXPECT_EQ(lines, enter) << "the arm moved back under the rig's move";
    lines.clear();
    // The rig goes to z = 5 and the arm to -5 relative to it, so the pickup ends where it was. No
    // step runs in between, so the position halfway must not be noticed.
    rig->transform().SetPosition({0.f, 0.f, 5.f});
    arm->transform().SetLocalPosition({0.f, 0.f, -5.f});
    Frames(1);
    EXPECT_TRUE(lines.empty()) << "two moves that cancel out in one frame";
    // The arm keeps its local offset of -5, so the pickup lands at x = -3, z = -10, far from the
    // walker.
    rig->transform().SetPosition({-3.f, 0.f, -5.f});
    Frames(1);
    EXPECT_EQ(lines, exit) << "the rig moved again";
}

// Takes what it walks into off the map, the way the player eats a pickup.
class Collector : public ff::Component {
  public:
    // The counter is borrowed and must outlive the steps that can call this component.
    Collector(int* collected, std::function<void(ff::GameObject&)> takeAway)
        : collected_(collected), takeAway_(std::move(takeAway)) {}
    // Counts before handing the object over, so the count does not depend on what is left of it
    // afterwards. The removal happens inside the event itself, while the step is still reporting.
    void OnTriggerEnter(ff::GameObject& other) override {
        ++*collected_;
        takeAway_(other);
    }

  private:
    int* collected_;
    std::function<void(ff::GameObject&)> takeAway_;
};

struct TakeAwayCase {
    const char* name;
    std::function<void(ff::World&, ff::GameObject&)> takeAway;
};

class TakenAway : public PhysicsTest, public ::testing::WithParamInterface<TakeAwayCase> {};

TEST_P(TakenAway, TwoMoversReachingOnePickupInOneStepCollectItOnce) {
    ff::GameObject* pickup = Object("pickup", {0.f, 1.f, 0.f}, 3);
    pickup->AddComponent<ff::SphereCollider>(0.5f, glm::vec3(0.f), true);
    int collected = 0;
    // Both start 0.3 from the pickup's centre, so the first step finds two overlaps. The first
    // collector to be told removes the pickup, and the second must then hear nothing.
    for (float x : {-0.3f, 0.3f}) {
        ff::CharacterController* m = Mover("collector", {x, 0.f, 0.f});
        m->gameObject().AddComponent<Collector>(
            &collected, [this](ff::GameObject& o) { GetParam().takeAway(world, o); });
    }
    // The frames after the first would show a collection that was only delayed.
    Frames(3);
    EXPECT_EQ(collected, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, TakenAway,
    ::testing::Values(
        TakeAwayCase{"Hidden", [](ff::World&, ff::GameObject& o) { o.SetActive(false); }},
        TakeAwayCase{"Destroyed", [](ff::World& w, ff::GameObject& o) { w.Destroy(&o); }}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(PhysicsTest, FallingBodyCrossesAZoneAndLandsOnce) {
    Log(Floor());
    // The zone fills y 2 to 3. A ball of radius 0.5 enters it with its centre at 3.5 and leaves at
    // 1.5, so both zone events come before the landing.
    Log(Box("zone", {0.f, 2.5f, 0.f}, {10.f, 1.f, 10.f}, 0, true));
    ff::GameObject* ball = Object("ball", {0.f, 5.f, 0.f});
    ball->AddComponent<ff::SphereCollider>(0.5f);
    ball->AddComponent<ff::Rigidbody>();
    EventLog* ballLog = Log(ball);
    // Runs on after the landing, so a second collide report from a bounce or from resting contact
    // would make the list too long.
    Frames(180);
    EXPECT_EQ(lines, (Lines{"zone enter ball", "ball enter zone", "zone exit ball",
                            "ball exit zone", "floor collide ball", "ball collide floor"}));
    EXPECT_GT(ballLog->lastCollision.normal.y, 0.99f) << "the normal points at the receiver";
    // Positive while the ball falls, so the velocity is the other object's as seen from the
    // receiver: a still floor minus a falling ball points up.
    EXPECT_GT(ballLog->lastCollision.relativeVelocity.y, 5.f) << "the floor rushes up at it";
}

}  // namespace
}  // namespace fftest
