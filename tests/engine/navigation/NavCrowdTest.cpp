/*
 * Checks agents that walk over a navigation mesh, some steered together in a crowd and some
 * walking alone. Each test gets a mesh built from simple geometry, adds agents to a NavCrowd on
 * it, and reads their state back, mostly after stepping the crowd at a fixed rate. The
 * parameterised suites run each test once for either way of walking, because the same rules should
 * hold for both. The remaining tests cover placement, room in the crowd and agents that meet.
 * Destinations are set before stepping, and a crowd agent's path is known only after an update.
 */
#include "engine/navigation/NavCrowd.h"

#include "tests/engine/navigation/NavScenes.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <optional>
#include <string>

namespace {

using ff::NavAgentId;
using ff::NavAgentParams;
using ff::NavCrowd;
using ff::NavPathStatus;
using navtest::InsideWall;

// 30 updates make one second, so the loops below that count steps can be read as times: 150 steps
// are 5 s.
constexpr float kStep = 1.f / 30.f;

// Gives each test a fresh crowd with room for 8 agents on the walled floor. Derived fixtures
// choose the way of walking through Alone.
class CrowdOnWalledFloor : public ::testing::Test {
  protected:
    void SetUp() override {
        auto mesh = navtest::Build(navtest::WalledFloor());
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // crowd.
        ASSERT_TRUE(mesh);
        crowd = std::make_unique<NavCrowd>(mesh, 8);
    }

    virtual bool Alone() const { return false; }

    // Overwrites walksAlone in the given parameters with the fixture's choice, so setting it in a
    // test that calls this has no effect. If placement fails, the failure is recorded and a
    // default id is returned.
    NavAgentId Add(glm::vec3 at, NavAgentParams params = {}) {
        params.walksAlone = Alone();
        auto id = crowd->AddAgent(at, params);
        EXPECT_TRUE(id);
        return id.value_or(NavAgentId{});
    }

    // Steps until the agent has arrived (its path resolved and its remaining distance within
    // its stopping distance) or the time runs out; returns the seconds taken.
    float WalkUntilArrived(NavAgentId id, float limit = 20.f) {
        float t = 0.f;
        // Reads the parameters without a check, so the id must belong to a living agent.
        const float stop = crowd->Params(id)->stoppingDistance;
        while (t < limit) {
            crowd->Update(kStep);
            t += kStep;
            // The pending check has to be there: while a path is being searched, the remaining
            // distance is only the straight line and says nothing about arrival.
            if (!crowd->PathPending(id) && crowd->RemainingDistance(id) <= stop) {
                break;
            }
        }
        // On a timeout this is about the limit, so a caller's upper bound on the time also catches
        // an agent that never arrives.
        return t;
    }

    std::unique_ptr<NavCrowd> crowd;
};

// Turns the bool into a readable suffix for the test names.
std::string WayOfWalking(const ::testing::TestParamInfo<bool>& alone) {
    return alone.param ? "Alone" : "InTheCrowd";
}

// What holds for an agent in the crowd and for one that walks alone alike.
class EveryAgent : public CrowdOnWalledFloor, public ::testing::WithParamInterface<bool> {
  protected:
    // Switches Add between the two kinds, so the test bodies need no branch unless the kinds
    // differ.
    bool Alone() const override { return GetParam(); }
};

INSTANTIATE_TEST_SUITE_P(CrowdOrAlone, EveryAgent, ::testing::Bool(), WayOfWalking);

TEST_P(EveryAgent, AgentWalksAroundTheWallAndStopsAtItsStoppingDistance) {
    NavAgentParams params;
    params.stoppingDistance = 1.f;
    const NavAgentId id = Add({-5.f, 0.f, 1.f}, params);
    const glm::vec3 target(5.f, 0.f, 2.f);
    ASSERT_TRUE(crowd->SetDestination(id, target));
    // The two kinds differ here. A crowd agent needs an update to find its path, while one walking
    // alone must have it as soon as SetDestination returns, as the check after this block demands.
    if (!Alone()) {
        EXPECT_TRUE(crowd->PathPending(id)) << "the crowd searches in its step";
        EXPECT_NEAR(crowd->RemainingDistance(id), glm::distance(crowd->Position(id), target), 1e-3f)
            << "while searching, the straight distance";
        crowd->Update(kStep);
    }
    ASSERT_FALSE(crowd->PathPending(id));
    EXPECT_EQ(crowd->PathStatus(id), NavPathStatus::Complete);
    float last = crowd->RemainingDistance(id);
    // The wall stands in between, so the path must be at least 3 longer than the straight line of
    // about 10.
    EXPECT_GT(last, glm::distance(crowd->Position(id), target) + 3.f) << "the way round";
    float topSpeed = 0.f;
    float t = 0.f;
    while (t < 20.f && crowd->RemainingDistance(id) > params.stoppingDistance) {
        crowd->Update(kStep);
        t += kStep;
        const float remaining = crowd->RemainingDistance(id);
        // The remaining distance must shrink from step to step, apart from a small slack of 0.05.
        // A jump back up would mean the agent had turned away or its path was measured
        // differently.
        ASSERT_LE(remaining, last + 0.05f) << "at " << t << " s";
        last = remaining;
        ASSERT_FALSE(InsideWall(crowd->Position(id)));
        topSpeed = std::max(topSpeed, glm::length(crowd->Velocity(id)));
    }
    EXPECT_LT(t, 10.f);
    EXPECT_NEAR(topSpeed, params.speed, 0.05f);
    EXPECT_LE(crowd->RemainingDistance(id), params.stoppingDistance);
    // Exactly zero, not just small: an agent that has arrived has no speed left.
    EXPECT_EQ(glm::length(crowd->Velocity(id)), 0.f);
    const float gap = glm::distance(crowd->Position(id), target);
    // With a stopping distance of 1, the agent may coast a little nearer but must not run on to
    // the target.
    EXPECT_GT(gap, 0.7f) << "brakes to stop near its stopping distance";
    EXPECT_LT(gap, 1.05f);

    // It stays put, still reporting that it is there.
    const glm::vec3 rest = crowd->Position(id);
    for (int i = 0; i < 30; ++i) {
        crowd->Update(kStep);
    }
    EXPECT_LT(glm::distance(crowd->Position(id), rest), 1e-3f);
    EXPECT_LE(crowd->RemainingDistance(id), params.stoppingDistance);
    // Arriving does not drop the path.
    EXPECT_TRUE(crowd->HasPath(id));
}

TEST_P(EveryAgent, ZeroStoppingDistanceArrivesWithNothingLeft) {
    const NavAgentId id = Add({-5.f, 0.f, -3.f});
    ASSERT_TRUE(crowd->SetDestination(id, {-2.f, 0.f, 2.f}));
    // With a stopping distance of 0, the helper returns early only when the remaining distance is
    // exactly 0.
    EXPECT_LT(WalkUntilArrived(id), 5.f);
    EXPECT_EQ(crowd->RemainingDistance(id), 0.f);
    EXPECT_LT(glm::distance(crowd->Position(id), glm::vec3(-2.f, 0.f, 2.f)), 0.06f);
    EXPECT_EQ(glm::length(crowd->Velocity(id)), 0.f);
}

TEST_P(EveryAgent, FreshAgentHasNothingToWalk) {
    // The game sends an idle agent somewhere new once it is within its stopping distance.
    const NavAgentId id = Add({3.f, 0.f, 3.f});
    EXPECT_FALSE(crowd->HasPath(id));
    EXPECT_FALSE(crowd->PathPending(id));
    // Zero without a path means that the plain test for being within the stopping distance also
    // holds for an agent that was never sent anywhere.
    EXPECT_EQ(crowd->RemainingDistance(id), 0.f);
    EXPECT_EQ(crowd->PathStatus(id), NavPathStatus::None);
    EXPECT_TRUE(crowd->IsOnMesh(id));
    EXPECT_FALSE(crowd->Destination(id));
}

TEST_P(EveryAgent, WarpMovesAtOnceAndDropsThePath) {
    const NavAgentId id = Add({-5.f, 0.f, 0.f});
    crowd->SetDestination(id, {5.f, 0.f, 0.f});
    for (int i = 0; i < 20; ++i) {
        crowd->Update(kStep);
    }
    // Makes sure the agent is really moving, as otherwise the zero velocity after the warp would
    // prove nothing.
    ASSERT_GT(glm::length(crowd->Velocity(id)), 1.f);

    // The height of 0.7 is not kept: the agent is set down on the mesh, at 0.
    ASSERT_TRUE(crowd->Warp(id, {6.f, 0.7f, -7.f}));
    EXPECT_LT(glm::distance(crowd->Position(id), glm::vec3(6.f, 0.f, -7.f)), 1e-3f);
    EXPECT_EQ(glm::length(crowd->Velocity(id)), 0.f);
    EXPECT_FALSE(crowd->HasPath(id));
    EXPECT_EQ(crowd->RemainingDistance(id), 0.f);
    // A further update must not move it, which would happen if any of the old path or speed were
    // left.
    crowd->Update(kStep);
    EXPECT_LT(glm::distance(crowd->Position(id), glm::vec3(6.f, 0.f, -7.f)), 1e-3f);

    EXPECT_FALSE(crowd->Warp(id, {30.f, 0.f, 0.f})) << "nowhere near the mesh";
    // A refused warp leaves the agent where it was.
    EXPECT_LT(glm::distance(crowd->Position(id), glm::vec3(6.f, 0.f, -7.f)), 1e-3f);

    // Walking on from the new place works.
    ASSERT_TRUE(crowd->SetDestination(id, {6.f, 0.f, -3.f}));
    EXPECT_LT(WalkUntilArrived(id), 5.f);
}

TEST_P(EveryAgent, StoppedAgentStandsStillAndResumes) {
    const NavAgentId id = Add({-5.f, 0.f, -8.f});
    const glm::vec3 target(5.f, 0.f, -8.f);
    crowd->SetDestination(id, target);
    for (int i = 0; i < 30; ++i) {
        crowd->Update(kStep);
    }
    crowd->SetStopped(id, true);
    EXPECT_TRUE(crowd->IsStopped(id));
    // Stopping takes effect at once, with no update in between and no braking.
    EXPECT_EQ(glm::length(crowd->Velocity(id)), 0.f);
    const glm::vec3 held = crowd->Position(id);
    const float remaining = crowd->RemainingDistance(id);
    for (int i = 0; i < 30; ++i) {
        crowd->Update(kStep);
    }
    EXPECT_LT(glm::distance(crowd->Position(id), held), 1e-4f);
    EXPECT_TRUE(crowd->HasPath(id)) << "keeps its path";
    // The way still to go is also kept while standing, so the agent can walk on without a new
    // destination.
    EXPECT_NEAR(crowd->RemainingDistance(id), remaining, 1e-3f);

    crowd->SetStopped(id, false);
    EXPECT_LT(WalkUntilArrived(id), 10.f);
    EXPECT_LT(glm::distance(crowd->Position(id), target), 0.06f);
}

TEST_P(EveryAgent, ResetPathSlowsToAHalt) {
    const NavAgentId id = Add({-5.f, 0.f, -8.f});
    crowd->SetDestination(id, {5.f, 0.f, -8.f});
    for (int i = 0; i < 30; ++i) {
        crowd->Update(kStep);
    }
    // Unlike SetStopped, this drops the path at once but lets the agent brake, so the velocity is
    // checked only after a second of updates.
    crowd->ResetPath(id);
    EXPECT_FALSE(crowd->HasPath(id));
    EXPECT_EQ(crowd->RemainingDistance(id), 0.f);
    for (int i = 0; i < 30; ++i) {
        crowd->Update(kStep);
    }
    EXPECT_LT(glm::length(crowd->Velocity(id)), 1e-3f);
}

TEST_P(EveryAgent, IdsOfRemovedAgentsStayDead) {
    const NavAgentId first = Add({1.f, 0.f, 1.f});
    crowd->RemoveAgent(first);
    const NavAgentId second = Add({2.f, 0.f, 2.f});
    EXPECT_EQ(first.slot, second.slot) << "the slot is reused";
    // Both ids name the same slot, so the slot number alone cannot decide whether an id is alive.
    EXPECT_FALSE(crowd->Contains(first));
    EXPECT_TRUE(crowd->Contains(second));
    EXPECT_FALSE(crowd->SetDestination(first, {3.f, 0.f, 3.f}));
    EXPECT_FALSE(crowd->Warp(first, {3.f, 0.f, 3.f}));
    // Removing a dead id a second time must do nothing. Otherwise it would take away the second
    // agent, which now has that slot.
    crowd->RemoveAgent(first);
    EXPECT_EQ(crowd->agentCount(), 1);
    EXPECT_LT(glm::distance(crowd->Position(second), glm::vec3(2.f, 0.f, 2.f)), 1e-3f);
}

TEST_F(CrowdOnWalledFloor, PlacementNeedsTheMeshNearbyAndARoom) {
    EXPECT_FALSE(crowd->AddAgent({30.f, 0.f, 0.f}, {}));
    // Over the floor but 5 above it, which is too far. The next agent, 1 above, is accepted and
    // put down at height 0.
    EXPECT_FALSE(crowd->AddAgent({3.f, 5.f, 3.f}, {}));
    const auto snapped = crowd->AddAgent({3.f, 1.f, 3.f}, {});
    ASSERT_TRUE(snapped);
    EXPECT_NEAR(crowd->Position(*snapped).y, 0.f, 1e-3f);
    // Starts at 1 because the snapped agent already has one of the places. The others stand in a
    // row at x = -7, -6 and so on.
    for (int i = 1; i < crowd->capacity(); ++i) {
        ASSERT_TRUE(crowd->AddAgent({-8.f + i, 0.f, -8.f}, {}));
    }
    EXPECT_FALSE(crowd->AddAgent({0.f, 0.f, 8.f}, {})) << "crowd is full";
    NavAgentParams alone;
    alone.walksAlone = true;
    const auto walker = crowd->AddAgent({0.f, 0.f, 8.f}, alone);
    ASSERT_TRUE(walker) << "one walking alone takes no room in it";
    // The count covers both kinds, so it can go above the capacity, which limits only agents
    // steered in the crowd.
    EXPECT_EQ(crowd->agentCount(), crowd->capacity() + 1);
    EXPECT_TRUE(crowd->SetDestination(*walker, {2.f, 0.f, 8.f}));
}

// Holds no crowd of its own, since each of these tests builds its own mesh. Add returns the
// optional as it is and leaves the check to the test.
class NavCrowdPaths : public ::testing::TestWithParam<bool> {
  protected:
    std::optional<NavAgentId> Add(NavCrowd& crowd, glm::vec3 at) const {
        NavAgentParams params;
        params.walksAlone = GetParam();
        return crowd.AddAgent(at, params);
    }
};

INSTANTIATE_TEST_SUITE_P(CrowdOrAlone, NavCrowdPaths, ::testing::Bool(), WayOfWalking);

TEST_P(NavCrowdPaths, UnreachableDestinationEndsAtTheClosestPoint) {
    ff::NavGeometry g;
    // The boxes are given by centre and half size: the first spans x from -10 to 0 and the second
    // from 7 to 17, with nothing walkable between.
    g.AddBox({-5.f, -0.5f, 0.f}, {5.f, 0.5f, 5.f}, ff::NavSurface::Walkable);
    g.AddBox({12.f, -0.5f, 0.f}, {5.f, 0.5f, 5.f}, ff::NavSurface::Walkable);
    auto mesh = navtest::Build(g);
    ASSERT_TRUE(mesh);
    NavCrowd crowd(mesh, 4);
    const auto id = Add(crowd, {-6.f, 0.f, 0.f});
    ASSERT_TRUE(id);
    // Accepted even though no path leads there. That shows up later as a Partial status.
    ASSERT_TRUE(crowd.SetDestination(*id, {12.f, 0.f, 0.f}));
    for (int i = 0; i < 150 && crowd.RemainingDistance(*id) > 0.f; ++i) {
        crowd.Update(kStep);
    }
    EXPECT_EQ(crowd.PathStatus(*id), NavPathStatus::Partial);
    EXPECT_EQ(crowd.RemainingDistance(*id), 0.f);
    // The closest point is near the first floor's edge at x = 0, and the agent has to stop on the
    // near side of it.
    EXPECT_GT(crowd.Position(*id).x, -1.f);
    EXPECT_LT(crowd.Position(*id).x, 0.f);
}

TEST_P(NavCrowdPaths, RemainingDistanceFollowsALongWindingPath) {
    // Four walls open at alternate ends make a slalom with more corners than an agent steers by.
    ff::NavGeometry g;
    g.AddBox({0.f, -0.5f, 0.f}, {10.f, 0.5f, 10.f}, ff::NavSurface::Walkable);
    for (int i = 0; i < 4; ++i) {
        // Each wall is 16 long on a floor 20 wide. Shifted by 2 to either side, it leaves an
        // opening of 4 at one end, so the agent must cross nearly the whole floor between one wall
        // and the next.
        const float side = i % 2 == 0 ? -2.f : 2.f;
        g.AddBox({-6.f + 4.f * i, 1.f, side}, {0.3f, 1.f, 8.f}, ff::NavSurface::Obstacle);
    }
    auto mesh = navtest::Build(g);
    ASSERT_TRUE(mesh);
    const glm::vec3 target(9.f, 0.f, 9.f);
    NavCrowd crowd(mesh, 4);
    const auto id = Add(crowd, {-9.f, 0.f, -9.f});
    ASSERT_TRUE(id);
    ASSERT_TRUE(crowd.SetDestination(*id, target));
    // An independent measure: it asks the mesh for a new path from where the agent stands and adds
    // up the pieces between its corners. Counting from 1 makes an empty path come out as 0.
    const auto pathLength = [&] {
        const ff::NavPath p = mesh->CalculatePath(crowd.Position(*id), target);
        float length = 0.f;
        for (std::size_t i = 1; i < p.corners.size(); ++i) {
            length += glm::distance(p.corners[i - 1], p.corners[i]);
        }
        return std::make_pair(length, p.corners.size());
    };
    // Confirms that the slalom has enough corners for the test to mean anything.
    ASSERT_GT(pathLength().second, 7u);
    // Lets a crowd agent find its path, as until then the remaining distance would be the straight
    // one.
    crowd.Update(kStep);
    for (int check = 0; check < 8; ++check) {
        const auto [length, corners] = pathLength();
        // The allowance is 5% of the length plus 0.2, so that it does not shrink to nothing close
        // to the target.
        EXPECT_NEAR(crowd.RemainingDistance(*id), length, 0.05f * length + 0.2f)
            << "with " << corners << " corners to go";
        // 1.5 s of walking between checks, so the eight checks are spread along the way as the
        // number of corners falls.
        for (int i = 0; i < 45; ++i) {
            crowd.Update(kStep);
        }
    }
}

TEST_F(CrowdOnWalledFloor, AgentsWalkingAloneThatOverlapMakeRoomOnTheMesh) {
    const auto add = [&](glm::vec3 at) {
        NavAgentParams alone;
        alone.walksAlone = true;
        return crowd->AddAgent(at, alone).value_or(NavAgentId{});
    };
    // Against the wall's side, on the mesh's edge a radius from it.
    const NavAgentId byWall = add({1.1f, 0.f, 0.f});
    const NavAgentId other = add({1.3f, 0.f, 0.f});
    const NavAgentId stopped = add({5.f, 0.f, 5.f});
    const NavAgentId pushed = add({5.2f, 0.f, 5.f});
    // The pair stands only 0.2 apart. As this one may not be moved, the other has to make all of
    // the room.
    crowd->SetStopped(stopped, true);
    const glm::vec3 edge = crowd->Position(byWall);
    const glm::vec3 stood = crowd->Position(stopped);
    for (int i = 0; i < 30; ++i) {
        crowd->Update(kStep);
        ASSERT_FALSE(InsideWall(crowd->Position(byWall)));
    }
    // The agent at the wall cannot back away, so the distance of about 1 has to come from the
    // other one moving.
    EXPECT_GE(glm::distance(crowd->Position(byWall), crowd->Position(other)), 0.99f);
    EXPECT_LT(glm::distance(crowd->Position(byWall), edge), 0.02f) << "held at the mesh's edge";
    // Compared exactly, since a stopped agent must not shift by even a rounding error.
    EXPECT_EQ(crowd->Position(stopped), stood) << "a stopped one stands";
    EXPECT_GE(glm::distance(crowd->Position(pushed), crowd->Position(stopped)), 0.99f);
    for (const NavAgentId id : {byWall, other, stopped, pushed}) {
        // Being moved aside changes the position but is not reported as velocity, so it cannot be
        // taken for walking.
        EXPECT_EQ(glm::length(crowd->Velocity(id)), 0.f) << "moved aside, not walking";
        EXPECT_NEAR(crowd->Position(id).y, 0.f, 1e-3f);
    }
}

TEST_F(CrowdOnWalledFloor, AgentsPassingEachOtherKeepApart) {
    NavAgentParams params;
    params.radius = 0.5f;
    const NavAgentId a = Add({-3.f, 0.f, 8.f}, params);
    const NavAgentId b = Add({3.f, 0.f, 8.f}, params);
    // Each is sent to where the other began, along the same line, so they meet head-on and have to
    // step around each other.
    crowd->SetDestination(a, {3.f, 0.f, 8.f});
    crowd->SetDestination(b, {-3.f, 0.f, 8.f});
    float closest = 100.f;
    for (int i = 0; i < 150; ++i) {
        crowd->Update(kStep);
        closest = std::min(closest, glm::distance(crowd->Position(a), crowd->Position(b)));
    }
    // With radii of 0.5 their centres are 1 apart when they touch, so 0.8 allows a slight overlap
    // in passing but no walking through.
    EXPECT_GT(closest, 0.8f);
    EXPECT_LT(glm::distance(crowd->Position(a), glm::vec3(3.f, 0.f, 8.f)), 0.5f);
    EXPECT_LT(glm::distance(crowd->Position(b), glm::vec3(-3.f, 0.f, 8.f)), 0.5f);
}

}  // namespace
