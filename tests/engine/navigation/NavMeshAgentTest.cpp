/*
 * Steps a World frame by frame and checks that a NavMeshAgent and the object carrying it stay in
 * agreement. The fixture loads a mesh before each test; a test then spawns an agent, gives it a
 * destination or disturbs its transform, steps the world, and reads the transform and the crowd's
 * count back. Outside writes to the transform count as commands, so several tests change it
 * between frames and look at the next frame's outcome. The last two tests do without the fixture,
 * to cover a world that has no navigation system and one whose system is destroyed before its
 * agent.
 */
#include "engine/navigation/NavMeshAgent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/World.h"
#include "engine/navigation/NavigationSystem.h"
#include "tests/engine/core/FrameHelpers.h"
#include "tests/engine/navigation/NavScenes.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <memory>

namespace {

using ff::GameObject;
using ff::NavigationSystem;
using ff::NavMeshAgent;
using ff::World;
using fftest::Advance;
using fftest::kFrame;

class AgentScene : public ::testing::Test {
  protected:
    // A fatal failure here keeps the test body from running, so the tests may take a loaded mesh
    // for granted.
    void SetUp() override { ASSERT_TRUE(nav.Load(navtest::WalledFloor(), {}, "test level").ok()); }

    // The position is set before the component is added, because the agent is placed from wherever
    // the object stands at that moment. The returned pointer is only good while the object lives.
    NavMeshAgent* Spawn(glm::vec3 at, float stoppingDistance = 0.f) {
        GameObject* o = world.CreateObject("bot");
        o->transform().SetPosition(at);
        ff::NavAgentParams params;
        params.stoppingDistance = stoppingDistance;
        return o->AddComponent<NavMeshAgent>(params);
    }

    // Declared before nav, which is constructed with a reference to it. Members are destroyed in
    // reverse, so the system goes before its world.
    World world;
    NavigationSystem nav{world};
};

TEST_F(AgentScene, ObjectFollowsItsAgentAndFacesItsWay) {
    // Starts 0.3 above the floor, so the height check below can only pass if placement pulls the
    // object down onto the mesh.
    NavMeshAgent* agent = Spawn({-5.f, 0.3f, -8.f}, 0.5f);
    ASSERT_TRUE(agent->isOnNavMesh());
    EXPECT_NEAR(agent->transform().position().y, 0.f, 1e-3f) << "placed on the mesh";
    const glm::vec3 target(5.f, 0.f, -8.f);
    ASSERT_TRUE(agent->SetDestination(target));
    Advance(world, 1.5f);
    EXPECT_GT(agent->transform().position().x, -3.f);
    const glm::vec3 v = agent->velocity();
    // Fatal, because normalizing a zero velocity below would give NaN. A dot product above 0.95
    // allows about 18 degrees between facing and motion.
    ASSERT_GT(glm::length(v), 1.f);
    EXPECT_GT(glm::dot(agent->transform().forward(), glm::normalize(v)), 0.95f);

    Advance(world, 5.f);
    EXPECT_LE(agent->remainingDistance(), agent->stoppingDistance());
    EXPECT_FALSE(agent->pathPending());
    // The stopping distance of 0.5 plus 0.05 of slack: the agent halts short of the target and
    // does not stand on it.
    EXPECT_LT(glm::distance(agent->transform().position(), target), 0.55f);
    EXPECT_EQ(glm::length(agent->velocity()), 0.f);
}

TEST_F(AgentScene, TurningIsLimitedByAngularSpeed) {
    NavMeshAgent* agent = Spawn({0.f, 0.f, -8.f});
    agent->SetAngularSpeed(90.f);
    agent->SetDestination({0.f, 0.f, -9.f});  // straight behind it
    world.Step(kFrame);
    world.Step(kFrame);
    // The clamp keeps acos within its domain, since rounding can push the dot product of two unit
    // vectors just past 1 and the result would be NaN.
    const float turned = glm::degrees(std::acos(
        std::clamp(glm::dot(agent->transform().forward(), glm::vec3(0.f, 0.f, 1.f)), -1.f, 1.f)));
    EXPECT_GT(turned, 0.f);
    // Two steps at 90 degrees per second bound the turn, with 0.01 for rounding. The check above
    // rules out an agent that does not turn at all.
    EXPECT_LE(turned, 2.f * 90.f * kFrame + 0.01f);
}

TEST_F(AgentScene, TurningStartsFromARotationWrittenFromElsewhere) {
    NavMeshAgent* agent = Spawn({-5.f, 0.f, -8.f});
    agent->SetDestination({5.f, 0.f, -8.f});
    Advance(world, 1.f);
    ASSERT_GT(glm::dot(agent->transform().forward(), ff::kRight), 0.99f) << "faces its way";
    ASSERT_GT(glm::length(agent->velocity()), 1.f);

    agent->transform().SetRotation(ff::QuatFromEuler(glm::vec3(0.f)));
    world.Step(kFrame);
    // Above 0.99 means within about 8 degrees of the rotation just written. An agent that turned
    // from a heading it remembered would still face right, and the dot product would be near 0.
    EXPECT_GT(glm::dot(agent->transform().forward(), ff::kForward), 0.99f)
        << "one frame's turn from where it was put";
}

TEST_F(AgentScene, DisablingTakesTheAgentOutAndEnablingPlacesItAgain) {
    NavMeshAgent* agent = Spawn({-5.f, 0.f, -8.f});
    agent->SetDestination({5.f, 0.f, -8.f});
    Advance(world, 0.5f);
    agent->SetEnabled(false);
    EXPECT_EQ(nav.crowd()->agentCount(), 0);
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->remainingDistance(), 0.f);

    // A warp while disabled moves the object; the agent comes back there.
    EXPECT_TRUE(agent->Warp({6.f, 0.f, 7.f}));
    // This point is beyond the floor, so the warp is refused even though no agent is in the crowd.
    // The warp after it shows that a refusal does not block later ones.
    EXPECT_FALSE(agent->Warp({40.f, 0.f, 7.f}));
    EXPECT_TRUE(agent->Warp({6.f, 0.f, 7.f}));
    Advance(world, 0.5f);
    // Compared exactly: while the component is disabled, no frame may touch the transform.
    EXPECT_EQ(agent->transform().position(), glm::vec3(6.f, 0.f, 7.f));
    agent->SetEnabled(true);
    ASSERT_TRUE(agent->isOnNavMesh());
    EXPECT_EQ(nav.crowd()->agentCount(), 1);
    EXPECT_FALSE(agent->hasPath()) << "a fresh agent";
    // The agent has no destination after being enabled, so a step must leave it where the warp put
    // it.
    world.Step(kFrame);
    EXPECT_LT(glm::distance(agent->transform().position(), glm::vec3(6.f, 0.f, 7.f)), 1e-3f);

    agent->gameObject().SetActive(false);
    EXPECT_EQ(nav.crowd()->agentCount(), 0);
    agent->gameObject().SetActive(true);
    EXPECT_EQ(nav.crowd()->agentCount(), 1);
    world.Destroy(&agent->gameObject());
    // The counts are read after a step, so the test does not require Destroy to act at once. The
    // agent pointer must not be used from here on.
    world.Step(kFrame);
    EXPECT_EQ(nav.crowd()->agentCount(), 0);
    EXPECT_EQ(nav.agentCount(), 0u);
}

TEST_F(AgentScene, MovingTheObjectWarpsTheAgent) {
    NavMeshAgent* agent = Spawn({-5.f, 0.f, -8.f});
    agent->SetDestination({5.f, 0.f, -8.f});
    Advance(world, 0.5f);
    agent->transform().SetPosition({-7.f, 0.f, 7.f});
    // The write to the transform is only noticed during a step. Losing the path tells a warp apart
    // from an agent that walked there.
    world.Step(kFrame);
    EXPECT_LT(glm::distance(agent->transform().position(), glm::vec3(-7.f, 0.f, 7.f)), 1e-3f);
    EXPECT_FALSE(agent->hasPath());

    // Off the mesh the move is refused and the object is put back on its agent.
    agent->transform().SetPosition({-7.f, 0.f, 30.f});
    world.Step(kFrame);
    EXPECT_LT(glm::distance(agent->transform().position(), glm::vec3(-7.f, 0.f, 7.f)), 1e-3f);
}

// Under a parent that moves or turns between frames the object reads where it is and where it
// faces afresh: a move warps the agent (or, off the mesh, the object is put back on it) and a
// turn is where the next frame's turn starts from.
TEST_F(AgentScene, AParentMovedOrTurnedFromElsewhereIsSeen) {
    GameObject* group = world.CreateObject("group");
    group->transform().SetPosition({1.f, 0.f, 0.f});
    GameObject* o = world.CreateObject("bot");
    o->transform().SetParent(&group->transform());
    o->transform().SetPosition({-5.f, 0.f, -8.f});
    NavMeshAgent* agent = o->AddComponent<NavMeshAgent>();
    ff::Transform& parent = group->transform();

    Advance(world, 0.5f);
    const glm::vec3 stood = o->transform().position();
    // Carries the child 40 units along z, off the floor. Its own local position was not written,
    // so the change shows only in its world position.
    parent.SetPosition({1.f, 0.f, 40.f});
    world.Step(kFrame);
    EXPECT_LT(glm::distance(o->transform().position(), stood), 1e-3f) << "put back on its agent";

    agent->SetDestination({5.f, 0.f, -8.f});
    Advance(world, 1.f);
    ASSERT_GT(glm::dot(o->transform().forward(), ff::kRight), 0.99f) << "faces its way";
    // Turned about the object, which stays where it is.
    const glm::quat quarter = ff::QuatFromEuler(glm::vec3(0.f, 90.f, 0.f));
    // A child's world position is the parent's position plus the rotated local offset. Subtracting
    // that offset from the object's current position makes the sum come out unchanged, so only the
    // facing differs and no warp may follow.
    parent.SetPositionAndRotation(
        o->transform().position() - quarter * o->transform().localPosition(), quarter);
    world.Step(kFrame);
    ASSERT_TRUE(agent->hasPath()) << "not warped";
    EXPECT_LT(glm::dot(o->transform().forward(), ff::kRight), 0.1f)
        << "one frame's turn from where the parent turned it";

    // One unit along z keeps the object over the floor, so this time the move is accepted as a
    // warp and the path is dropped.
    parent.SetPosition(parent.position() + glm::vec3(0.f, 0.f, 1.f));
    world.Step(kFrame);
    EXPECT_FALSE(agent->hasPath()) << "warped";
}

TEST_F(AgentScene, StoppingHoldsTheObjectInPlace) {
    NavMeshAgent* agent = Spawn({-5.f, 0.f, -8.f});
    agent->SetDestination({5.f, 0.f, -8.f});
    Advance(world, 0.5f);
    agent->SetStopped(true);
    // Read with no step in between, so the stop has to hold from the very next frame, without
    // coasting.
    const glm::vec3 held = agent->transform().position();
    Advance(world, 0.5f);
    EXPECT_LT(glm::distance(agent->transform().position(), held), 1e-4f);
    // The flag outlives a disable, and a new destination does not start a stopped agent.
    agent->SetEnabled(false);
    agent->SetEnabled(true);
    EXPECT_TRUE(agent->isStopped());
    agent->SetDestination({5.f, 0.f, -8.f});
    Advance(world, 0.5f);
    EXPECT_LT(glm::distance(agent->transform().position(), held), 1e-4f);
    // Disabling dropped the first path, so the walk that follows comes from the destination given
    // while the agent was stopped.
    agent->SetStopped(false);
    Advance(world, 0.5f);
    EXPECT_GT(glm::distance(agent->transform().position(), held), 0.5f);
}

TEST_F(AgentScene, NewMeshPlacesAgentsAgainAndAFailedLoadKeepsTheOld) {
    NavMeshAgent* agent = Spawn({3.f, 0.f, 3.f});
    const ff::NavMesh* before = nav.mesh();
    auto capture = std::make_shared<ff::CaptureSink>();
    ff::Log::AddSink(capture);
    const ff::NavMeshBuildResult failed = nav.Load(ff::NavGeometry{}, {}, "broken level");
    ff::Log::RemoveSink(capture);
    EXPECT_FALSE(failed.ok());
    EXPECT_TRUE(capture->Contains("navigation mesh for broken level: no walkable geometry"));
    EXPECT_EQ(nav.mesh(), before);
    EXPECT_TRUE(agent->isOnNavMesh());

    ff::NavGeometry raised;
    // Centre height 0.5 plus half height 0.5 puts the top at y = 1, the height the agent must have
    // below. No step is taken, so Load itself has to place it again.
    raised.AddBox({0.f, 0.5f, 0.f}, {10.f, 0.5f, 10.f}, ff::NavSurface::Walkable);
    ASSERT_TRUE(nav.Load(raised, {}, "raised level").ok());
    ASSERT_TRUE(agent->isOnNavMesh());
    EXPECT_NEAR(agent->transform().position().y, 1.f, 1e-3f);
    EXPECT_EQ(nav.crowd()->agentCount(), 1);
}

TEST(NavMeshAgentAlone, WithoutNavigationNothingMoves) {
    World world;
    GameObject* o = world.CreateObject("lonely");
    auto* agent = o->AddComponent<NavMeshAgent>();
    EXPECT_FALSE(agent->isOnNavMesh());
    auto capture = std::make_shared<ff::CaptureSink>();
    ff::Log::AddSink(capture);
    EXPECT_FALSE(agent->SetDestination({1.f, 0.f, 1.f}));
    ff::Log::RemoveSink(capture);
    EXPECT_TRUE(capture->Contains("\"lonely\": not on a navigation mesh"));
    world.Step(kFrame);
    EXPECT_EQ(o->transform().position(), glm::vec3(0.f));
}

TEST(NavMeshAgentAlone, SystemGoingFirstLeavesAgentsUnplaced) {
    World world;
    GameObject* o = world.CreateObject("bot");
    // Declared outside the inner scope because the agent outlives the system created there.
    NavMeshAgent* agent = nullptr;
    {
        NavigationSystem nav(world);
        ASSERT_TRUE(nav.Load(navtest::WalledFloor(), {}, "test level").ok());
        agent = o->AddComponent<NavMeshAgent>();
        ASSERT_TRUE(agent->isOnNavMesh());
    }
    EXPECT_EQ(world.GetService<NavigationSystem>(), nullptr);
    EXPECT_FALSE(agent->isOnNavMesh());
    // Stepping and disabling must both cope with the system being gone; neither may reach for the
    // crowd it owned.
    world.Step(kFrame);
    agent->SetEnabled(false);
}

}  // namespace
