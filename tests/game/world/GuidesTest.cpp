/*
 * Checks two guides for the player: tutorial arrows that fly toward the next place to visit, and a
 * ground line that follows the walkable path to a target. The tutorial tests save a stage, build a
 * controller with markers, and count arrows sent and arrows still flying as time passes. The line
 * tests set up a navigation mesh with a wall, then change the target, the arrow or the mesh and
 * look at the line's points after a refresh. Many waits sit just before or just after a timer
 * tick, so their lengths matter.
 */
#include "engine/core/Template.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/render/LineRibbon.h"
#include "game/core/PlayerprefSave.h"
#include "game/world/DirectionArrow.h"
#include "game/world/TutorialController.h"

#include "tests/engine/core/FrameHelpers.h"
#include "tests/engine/navigation/NavScenes.h"
#include "tests/game/world/WorldFixture.h"

#include <gtest/gtest.h>

namespace {

using game::PlayerprefSave;
using game::StatusAction;
using game::TutorialController;

// An empty component that gives the arrows a type of their own, so they can be counted by
// searching the world.
struct ArrowMark : ff::Component {};
const ff::Template kArrow{"TutorialArrow", [](ff::World& w) {
                              ff::GameObject* o = w.CreateObject("Arrow");
                              o->AddComponent<ArrowMark>();
                              return o;
                          }};

class Tutorial : public fftest::WorldFixture {
  protected:
    // The controller with its markers 60 apart and the map-1 gate closed.
    void Build(int stage) {
        // The stage is saved before the controller is created, so it is already in place when the
        // controller starts.
        PlayerprefSave::SetTypeTutorial(stage);
        BuildScene([&] {
            auto* o = world->CreateObject("TutorialController");
            tutorial = o->AddComponent<TutorialController>();
            tutorial->arrow = &kArrow;
            tutorial->posPlayerTut = Marker("Start", {0.f, 0.f, 0.f});
            tutorial->posTutTrain = Marker("Train", {0.f, 0.f, 60.f});
            tutorial->posTutIO = Marker("IO", {60.f, 0.f, 0.f});
            tutorial->gateIO = Marker("Gate", {0.f, 0.f, 0.f});
        });
    }
    ff::Handle<ff::GameObject> Marker(const std::string& name, glm::vec3 at) {
        auto* m = world->CreateObject(name);
        m->transform().SetPosition(at);
        return m->handle();
    }
    std::size_t ArrowsInFlight() const { return world->FindObjectsOfType<ArrowMark>().size(); }
    // The gate marker starts at height 0, which stands for closed; opening it raises this value to
    // kGateOpen.
    float GateHeight() const { return tutorial->gateIO->transform().localPosition().y; }

    TutorialController* tutorial = nullptr;
};

TEST_F(Tutorial, ArrowsFlyToTheBenchEveryHalfSecondAndLandInTwoSeconds) {
    Build(0);
    fftest::Advance(*world, 1.95f);
    EXPECT_EQ(tutorial->arrowsToTrain, 0) << "the first arrow leaves at 2 s";
    fftest::Advance(*world, 0.1f);
    EXPECT_EQ(tutorial->arrowsToTrain, 1);
    ASSERT_EQ(ArrowsInFlight(), 1u);
    // At 4.05 s arrows have left at 2, 2.5, 3, 3.5 and 4, which makes five. A flight takes 60 / 30
    // = 2 s, so the first has landed and four remain.
    fftest::Advance(*world, 2.f);
    EXPECT_EQ(tutorial->arrowsToTrain, 5);
    EXPECT_EQ(ArrowsInFlight(), 4u) << "60 units at 30 a second: about four in the air";
    EXPECT_EQ(tutorial->arrowsToIO, 0);
    EXPECT_EQ(GateHeight(), 0.f) << "stage 0 leaves the gate alone";
}

TEST_F(Tutorial, AfterTheFirstTrainingTheFirstArrowOpensTheGateAndLeadsToTheBattleGround) {
    Build(1);
    fftest::Advance(*world, 2.05f);
    EXPECT_EQ(GateHeight(), TutorialController::kGateOpen);
    EXPECT_EQ(tutorial->arrowsToIO, 1);
    EXPECT_EQ(tutorial->arrowsToTrain, 0);
}

TEST_F(Tutorial, NoArrowsDuringAnActivityNorAfterTheBattleGround) {
    Build(0);
    // Four seconds would normally bring several arrows, but ticks during an activity send none.
    // The timer is not restarted by the return to Free, so half a second is enough for the next
    // arrow, without another 2 s wait.
    gm->ChangeStatus(StatusAction::Train, {});
    fftest::Advance(*world, 4.f);
    EXPECT_EQ(tutorial->arrowsToTrain, 0);
    gm->ChangeStatus(StatusAction::Free, {});
    fftest::Advance(*world, 0.5f);
    EXPECT_EQ(tutorial->arrowsToTrain, 1) << "the stream ticked on and the next tick sends one";
    // The stage is changed under a running controller, which shows that it is read again as the
    // stream goes on and not just at the start.
    PlayerprefSave::SetTypeTutorial(2);
    fftest::Advance(*world, 2.f);
    EXPECT_EQ(tutorial->arrowsToTrain, 1) << "a later stage reads as no arrows";
}

class Guide : public fftest::WorldFixture {
  protected:
    Guide() { nav.SetMesh(navtest::Build(navtest::WalledFloor())); }
    // The line at (5, 0, 0) led from a target at (-5, 0, 0), across the wall's end.
    void Build(bool withTarget) {
        BuildScene([&] {
            target = world->CreateObject("Player");
            target->transform().SetPosition({-5.f, 0.f, 0.f});
            auto* o = world->CreateObject("DirectionArrow");
            o->transform().SetPosition({5.f, 0.f, 0.f});
            line = o->AddComponent<ff::LineRibbon>();
            arrow = o->AddComponent<game::DirectionArrow>();
            if (withTarget) {
                arrow->target = target->handle();
            }
        });
        Frames(1);
    }
    // Declared in the derived fixture, so it is created after the world it refers to and destroyed
    // before it.
    ff::NavigationSystem nav{*world};
    ff::GameObject* target = nullptr;
    ff::LineRibbon* line = nullptr;
    game::DirectionArrow* arrow = nullptr;
};

TEST_F(Guide, TheLineFollowsTheWalkablePathATenthAboveTheFloorAndRefreshesFourTimesASecond) {
    Build(true);
    // A straight line would have two points, so a third proves a bend around the wall.
    ASSERT_GE(line->points.size(), 3u) << "the path goes round the wall";
    for (const glm::vec3& p : line->points) {
        EXPECT_FALSE(navtest::InsideWall(p));
    }
    EXPECT_NEAR(line->points.front().x, -5.f, 0.01f);
    EXPECT_NEAR(line->points.back().x, 5.f, 0.01f);
    const float floor = line->points.front().y - 0.1f;
    target->transform().SetPosition({-5.f, 0.f, 8.f});
    // The refresh interval is 0.25 s: after 0.2 s the old start still stands, and after 0.3 s in
    // total a refresh has taken place.
    fftest::Advance(*world, 0.2f);
    EXPECT_NEAR(line->points.front().z, 0.f, 0.01f) << "not refreshed yet";
    fftest::Advance(*world, 0.1f);
    EXPECT_NEAR(line->points.front().z, 8.f, 0.01f);
    EXPECT_NEAR(line->points.front().y, floor + 0.1f, 1e-4f);
}

// A refresh with the same ends over the same mesh keeps the line; any of the three changing
// walks the path again.
TEST_F(Guide, TheLineIsWalkedAgainWhenTheMeshOrEitherEndChanges) {
    Build(true);
    ASSERT_GE(line->points.size(), 3u);
    const auto aroundTheWall = line->points;
    fftest::Advance(*world, 0.5f);
    // Half a second spans about two refreshes, and with nothing changed the points must match
    // exactly.
    EXPECT_EQ(line->points, aroundTheWall);

    ff::NavGeometry open;
    open.AddBox({0.f, -0.5f, 0.f}, {10.f, 0.5f, 10.f}, ff::NavSurface::Walkable);
    nav.SetMesh(navtest::Build(open));
    fftest::Advance(*world, 0.3f);
    EXPECT_EQ(line->points.size(), 2u) << "a new mesh without the wall: straight across";

    arrow->transform().SetPosition({5.f, 0.f, 4.f});
    fftest::Advance(*world, 0.3f);
    ASSERT_FALSE(line->points.empty());
    EXPECT_NEAR(line->points.back().z, 4.f, 0.01f) << "the arrow's own place moved";
}

TEST_F(Guide, TheArrowsScrollFromZeroToTenInTwentySecondsThenStartOver) {
    Build(true);
    // Ten units in 20 s is 0.5 a second: 5 after 10 s and about 9.98 after 19.95 s. The last 0.1 s
    // crosses 20 s, so the offset starts again near 0.
    fftest::Advance(*world, 10.f);
    EXPECT_NEAR(line->patternOffset, 5.f, 0.02f);
    fftest::Advance(*world, 9.95f);
    EXPECT_GT(line->patternOffset, 9.9f);
    fftest::Advance(*world, 0.1f);
    EXPECT_LT(line->patternOffset, 0.1f);
}

TEST_F(Guide, WithoutATargetTheLineIsHiddenAndAnUnreachableTargetKeepsTheLastPath) {
    Build(false);
    EXPECT_FALSE(line->enabled());
    EXPECT_TRUE(line->points.empty());

    arrow->target = target->handle();
    // Drawing directly updates the line at once, without waiting for the next timed refresh.
    arrow->Draw();
    EXPECT_TRUE(line->enabled());
    const auto drawn = line->points;
    target->transform().SetPosition({200.f, 0.f, 0.f});  // off the mesh
    // Several refreshes fail during this wait, yet the last good path stays on show and the
    // message is logged a single time.
    fftest::Advance(*world, 0.5f);
    EXPECT_EQ(line->points, drawn);
    const auto lines = log->Lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) {
                                return l.find("direction arrow: no walkable path") !=
                                       std::string::npos;
                            }),
              1)
        << "said once";
    world->Destroy(target);
    fftest::Advance(*world, 0.5f);
    EXPECT_FALSE(line->enabled()) << "a target removed hides the line";
}

}  // namespace
