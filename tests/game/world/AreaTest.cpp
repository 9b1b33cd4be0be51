/*
 * Follows a player through the areas of the gym: entering arms an action on the player, letting go
 * of the joystick runs it, and a return to the free status ends the activity. The tests call the
 * trigger methods directly, so no physics is involved, and simulated time runs the rings, fades
 * and gates. What an area needs from the mini-games goes through the shared AreaController::links,
 * whose hooks the tests replace to record calls and their order. The saved tutorial stage links
 * the visits and also decides how a gate stands at the next start.
 */
#include "game/player/PlayerController.h"
#include "game/world/AreaController.h"

#include "tests/engine/core/FrameHelpers.h"
#include "tests/game/world/WorldFixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <tuple>

namespace {

using game::AreaController;
using game::PlayerprefSave;
using game::StatusAction;
using game::TypeArea;
using ::testing::ElementsAre;

// Builds a scene with a tagged player, a stranger that is not the player, and the areas a test
// asks for. The helpers stand in for walking in, walking out and stopping.
class Areas : public fftest::WorldFixture {
  protected:
    // An area of the kind with two rings of scale (2, 1, 2) and in/out nodes.
    AreaController* MakeArea(TypeArea type, int powerToUnlock = 0) {
        auto* object = world->CreateObject(std::string(game::TypeAreaName(type)));
        auto* area = object->AddComponent<AreaController>();
        area->typeArea = type;
        area->powerToUnlock = powerToUnlock;
        area->posInArea = world->CreateObject("In", object)->handle();
        area->posInArea->transform().SetPosition({5.f, 0.f, 5.f});
        area->posOutArea = world->CreateObject("Out", object)->handle();
        area->posOutArea->transform().SetPosition({8.f, 0.f, -3.f});
        for (int i = 0; i < 2; ++i) {
            auto* ring = world->CreateObject("Ring", object);
            ring->transform().SetLocalScale({2.f, 1.f, 2.f});
            area->circle.push_back(ring->handle());
        }
        return area;
    }
    // The areas are made inside the scene's build, together with the player, and one frame runs
    // before the test goes on, so start-up effects such as hidden props and set gates can be
    // checked right away.
    void Build(const std::function<void()>& areas) {
        BuildScene([&] {
            auto* avatar = world->CreateObject("Player");
            avatar->SetTag("Player");
            player = avatar->AddComponent<game::PlayerController>();
            stranger = world->CreateObject("Bot");
            stranger->SetTag("Character");
            areas();
        });
        Frames(1);
    }
    void Enter(AreaController* area) { area->OnTriggerEnter(player->gameObject()); }
    void Exit(AreaController* area) { area->OnTriggerExit(player->gameObject()); }
    // The movement's release of the joystick.
    void Release() {
        if (player->areaAction) {
            // The action clears areaAction while it runs. Calling it through a copy keeps the
            // function alive until it returns.
            const auto action = player->areaAction;
            action();
        }
    }
    // Reads x of the first ring, which starts at 2, so a factor of 1.6 shows as 3.2.
    static float RingScale(const AreaController* area) {
        return area->circle.front()->transform().localScale().x;
    }
    int Count(const std::string& event) const {
        const auto names = analytics->Names();
        return static_cast<int>(std::count(names.begin(), names.end(), event));
    }
    // Areas hear of the end through the status change; no method of the area is called for it.
    void EndActivity() { gm->ChangeStatus(StatusAction::Free, nullptr); }

    game::PlayerController* player = nullptr;
    ff::GameObject* stranger = nullptr;
};

TEST_F(Areas, BelowThePowerGateEveryEntryToastsAndArmsNothing) {
    AreaController* area = nullptr;
    Build([&] { area = MakeArea(TypeArea::Train, 5); });
    Enter(area);
    EXPECT_FALSE(area->player) << "not remembered";
    Exit(area);
    Frames(90);
    // The second visit shows that the refusal is repeated once the earlier toast is gone, and is
    // not given just once.
    for (int visit = 0; visit < 2; ++visit) {
        Enter(area);
        EXPECT_EQ(Toast(), "This area unlock at power 5") << visit;
        EXPECT_FALSE(player->areaAction) << visit;
        Frames(30);
        EXPECT_FLOAT_EQ(RingScale(area), 2.f) << "the rings stay as they are";
        Exit(area);
        Frames(90);  // the toast has finished
        EXPECT_FALSE(noti->isShowNoti);
    }
    // The gate compares the power, which is one more than the saved level power: 4 saved is power
    // 5 and meets a gate of 5.
    PlayerprefSave::SetLevelPower(4);  // power 5 meets the gate
    Enter(area);
    EXPECT_TRUE(player->areaAction);
}

TEST_F(Areas, OnlyTheFreePlayerIsHeard) {
    AreaController* area = nullptr;
    Build([&] { area = MakeArea(TypeArea::Train); });
    area->OnTriggerEnter(*stranger);
    EXPECT_FALSE(player->areaAction);
    EXPECT_FALSE(area->player);
    // Written straight into the field, so the activity is in force without the effects of a real
    // status change.
    gm->statusCurrent = StatusAction::Boxing;
    Enter(area);
    EXPECT_FALSE(player->areaAction) << "no area arms during another activity";
}

TEST_F(Areas, WalkingThroughStartsNothingAndTheRingsGrowAndShrink) {
    // Kind, ring factor, seconds to grow.
    for (const auto& [type, factor, seconds] :
         {std::tuple{TypeArea::Train, 1.1f, 0.2f}, std::tuple{TypeArea::Boxing, 1.6f, 0.2f},
          std::tuple{TypeArea::Slapking, 1.6f, 0.2f}, std::tuple{TypeArea::Sumo, 1.6f, 2.f}}) {
        AreaController* area = nullptr;
        // The init capture copies the type, because a lambda could not capture a structured
        // binding before C++20.
        Build([&, t = type] { area = MakeArea(t); });
        const std::string kind(game::TypeAreaName(type));
        Enter(area);
        EXPECT_TRUE(player->areaAction) << kind;
        // Sumo grows for 2 s, so after 1 s its scale must lie strictly between 2 and 3.2, and
        // after 2.05 s it must be 3.2. This tells its slow growth from the 0.2 s of the others.
        fftest::Advance(*world, seconds * 0.5f);
        EXPECT_GT(RingScale(area), 2.f) << kind;
        EXPECT_LT(RingScale(area), 2.f * factor - 1e-3f) << kind << ": still growing";
        fftest::Advance(*world, seconds * 0.5f + 0.05f);
        EXPECT_NEAR(RingScale(area), 2.f * factor, 1e-4f) << kind;
        // The last ring's y starts at 1, not 2, so this checks that each axis is multiplied from
        // its own start and that the growth reaches more than the first ring.
        EXPECT_NEAR(area->circle.back()->transform().localScale().y, factor, 1e-4f) << kind;

        Enter(area);  // in again and out before the rings have grown
        fftest::Advance(*world, 0.05f);
        Exit(area);
        EXPECT_FALSE(player->areaAction) << kind;
        fftest::Advance(*world, 0.25f);
        EXPECT_NEAR(RingScale(area), 2.f, 1e-4f) << kind;
        // Two more seconds outlast even the growth of the sumo rings. A growth left running after
        // Exit would show here as a scale above 2.
        fftest::Advance(*world, 2.f);
        EXPECT_NEAR(RingScale(area), 2.f, 1e-4f) << kind << ": no growth resumes after leaving";
        EXPECT_EQ(gm->Status(), StatusAction::Free) << kind;
        // Each kind gets its own world. The old one is destroyed before the new one is made, and
        // the new one needs the screen service again before the next Build.
        world.reset();
        world = std::make_unique<ff::World>(1);
        world->SetService(&screen);
    }
    EXPECT_TRUE(analytics->Names().empty());
}

TEST_F(Areas, TrainingPlacesThePlayerAndItsEndMovesTheTutorialOnce) {
    AreaController* area = nullptr;
    Build([&] {
        area = MakeArea(TypeArea::Train);
        area->rotatePlayerTrain = {0.f, 90.f, 0.f};
        area->camTraining = world->CreateObject("TrainCam")->handle();
    });
    int interstitials = 0;
    AreaController::links.showInterTrainingBack = [&] { ++interstitials; };

    for (int visit = 0; visit < 2; ++visit) {
        Enter(area);
        Release();
        EXPECT_FALSE(player->areaAction) << "the action clears itself";
        EXPECT_EQ(gm->Status(), StatusAction::Train);
        EXPECT_EQ(gm->area.get(), area);
        EXPECT_TRUE(log->Contains("in area: Train"));
        EXPECT_TRUE(mainScreen->fadeChangeStatus->gameObject().activeSelf()) << "fading";
        fftest::Advance(*world, 0.45f);
        // The move comes about 0.5 s after the release, when the fade covers the screen: not yet
        // at 0.45 s, done at 0.55 s. On the second visit the player starts from the out node, so
        // the check still means something.
        EXPECT_NE(player->transform().position(), glm::vec3(5.f, 0.f, 5.f)) << "under the fade";
        fftest::Advance(*world, 0.1f);
        EXPECT_EQ(player->transform().position(), glm::vec3(5.f, 0.f, 5.f));
        EXPECT_NEAR(player->transform().eulerAngles().y, 90.f, 1e-3f);
        fftest::Advance(*world, 0.8f);
        EXPECT_FALSE(mainScreen->fadeChangeStatus->gameObject().activeSelf()) << "fade over";

        EndActivity();
        // The tutorial stage and the camera change at once with the status, but the area keeps its
        // player until the fade has covered the move to the out node. Forgetting the player
        // earlier would leave nobody to move.
        EXPECT_EQ(PlayerprefSave::TypeTutorial(), 1);
        EXPECT_FALSE(area->camTraining->activeSelf());
        EXPECT_TRUE(log->Contains("out area: Train"));
        EXPECT_TRUE(area->player) << "put out under the fade";
        fftest::Advance(*world, 0.55f);
        EXPECT_EQ(player->transform().position(), glm::vec3(8.f, 0.f, -3.f));
        EXPECT_FALSE(area->player);
        // Lets the fade of the way out finish, so the next visit starts from a clear screen.
        fftest::Advance(*world, 1.f);
    }
    EXPECT_EQ(Count("start_train"), 2);
    EXPECT_EQ(Count("End_train"), 2);
    EXPECT_EQ(interstitials, 2);
    EXPECT_EQ(PlayerprefSave::TypeTutorial(), 1) << "not moved again";

    PlayerprefSave::SetTypeTutorial(2);
    Enter(area);
    Release();
    // The activity ends before the fade of the entry has run; the stage is settled without waiting
    // for it. Training moves the tutorial to stage 1 the first time and must never take a later
    // stage back.
    EndActivity();
    EXPECT_EQ(PlayerprefSave::TypeTutorial(), 2) << "a later training leaves a later stage";
}

TEST_F(Areas, ABattleGroundVisitClosesAndOpensTheGateAndMovesTheTutorialOnce) {
    AreaController* io = nullptr;
    Build([&] {
        io = MakeArea(TypeArea::IO);
        io->idMap = 2;
        io->gateIO = world->CreateObject("Gate", &io->gameObject())->handle();
        // At y -8 the gate is open and at 0 it is closed. The x of 1 is there to show that closing
        // changes only the height.
        io->gateIO->transform().SetLocalPosition({1.f, -8.f, 0.f});
    });
    std::vector<std::string> calls;
    auto& links = AreaController::links;
    // The battle ground's radar camera moves to the area's map before the activity changes.
    links.starters[StatusAction::IO].prepare = [&](AreaController& a) {
        calls.push_back("radar " + std::to_string(a.idMap - 1));
    };
    links.setBattleFighting = [&] { calls.push_back("fighting"); };
    links.createBattleBots = [&](AreaController& a) {
        calls.push_back("bots map " + std::to_string(a.idMap));
    };
    links.exitBattleGround = [&] { calls.push_back("exit"); };
    links.updateValueTask = [&](int task, int game, int n) {
        // The three numbers are joined without a gap, so "task 101" is task 1, game 0, n 1.
        calls.push_back("task " + std::to_string(task) + std::to_string(game) + std::to_string(n));
    };
    links.showInterMiniGameBack = [&] { calls.push_back("inter"); };
    PlayerprefSave::SetTypeTutorial(1);

    for (int visit = 0; visit < 2; ++visit) {
        // Emptied for each visit, because the exact lists below must hold the calls of this visit
        // alone.
        calls.clear();
        Enter(io);
        Release();
        EXPECT_EQ(gm->Status(), StatusAction::IO);
        // The order matters as well as the calls: the radar is prepared first, then the fight is
        // set and the task counted, all during the release. The bots follow within 0.55 s, not at
        // once.
        EXPECT_THAT(calls, ElementsAre("radar 1", "fighting", "task 101"));
        EXPECT_FALSE(mainScreen->fadeChangeStatus->gameObject().activeSelf()) << "no fade";
        fftest::Advance(*world, 0.55f);
        EXPECT_THAT(calls, ElementsAre("radar 1", "fighting", "task 101", "bots map 2"));
        fftest::Advance(*world, 3.5f);
        EXPECT_NEAR(io->gateIO->transform().localPosition().y, 0.f, 1e-4f) << "closed behind";
        EXPECT_EQ(io->gateIO->transform().localPosition().x, 1.f);

        EndActivity();
        // The gate shuts over time but opens in one step, so there is no wait at the way out.
        EXPECT_EQ(io->gateIO->transform().localPosition().y, -8.f) << "open at once";
        // The first visit moves the stage from 1 to 2, and the second leaves it there.
        EXPECT_EQ(PlayerprefSave::TypeTutorial(), 2);
        // The interstitial is the last call of the way out, after the battle ground has been left.
        EXPECT_EQ(calls.back(), "inter");
        EXPECT_THAT(calls, ::testing::Contains("exit"));
        fftest::Advance(*world, 1.5f);
    }
    EXPECT_EQ(Count("start_io"), 2);
    EXPECT_EQ(Count("end_io"), 2);
}

TEST_F(Areas, TheFirstTrainingOpensTheMapOneGateFromTheNextStartOn) {
    // Makes the same three areas in whatever world is current, so that a later start can be
    // repeated with the saved data of the first. The gates begin at 5 and 3, heights that are
    // neither open nor closed, so a gate that was set can be told from one left alone.
    auto build = [&](AreaController*& train, AreaController*& io1, AreaController*& io2) {
        Build([&] {
            train = MakeArea(TypeArea::Train);
            io1 = MakeArea(TypeArea::IO);
            io1->gateIO = world->CreateObject("Gate1")->handle();
            io1->gateIO->transform().SetLocalPosition({0.f, 5.f, 0.f});
            io2 = MakeArea(TypeArea::IO);
            io2->idMap = 2;
            io2->gateIO = world->CreateObject("Gate2")->handle();
            io2->gateIO->transform().SetLocalPosition({0.f, 3.f, 0.f});
        });
    };
    AreaController *train = nullptr, *io1 = nullptr, *io2 = nullptr;
    build(train, io1, io2);
    EXPECT_EQ(io1->gateIO->transform().localPosition().y, 0.f) << "closed for a new player";
    EXPECT_EQ(io2->gateIO->transform().localPosition().y, 3.f) << "only map 1's gate is set";
    Enter(train);
    // Completing this training moves the saved tutorial stage on, which is what the later starts
    // read.
    Release();
    fftest::Advance(*world, 1.f);
    EndActivity();
    fftest::Advance(*world, 1.5f);

    // The saved data outlives the world, so a new world acts as a new start of the game. The
    // second round shows that the gate stays open and is not opened just once.
    for (int start = 0; start < 2; ++start) {
        world.reset();
        world = std::make_unique<ff::World>(1);
        world->SetService(&screen);
        build(train, io1, io2);
        EXPECT_EQ(io1->gateIO->transform().localPosition().y, -8.f) << start;
    }
}

TEST_F(Areas, ABoxingBoutShowsItsPropsHidesTheDecorAndTidiesUp) {
    AreaController* ring = nullptr;
    Build([&] {
        ring = MakeArea(TypeArea::Boxing);
        ring->rotatePlayerBoxing = {0.f, 180.f, 0.f};
        ring->enemyBoxing = world->CreateObject("Boxer")->handle();
        ring->camBoxing = world->CreateObject("BoxCam")->handle();
        // Switched off by the test itself, so finding it active later shows that the area turned
        // it on. The boxer is left on, because hiding it at the start is the area's work.
        ring->camBoxing->SetActive(false);
        ring->objDecorBoxing = {world->CreateObject("Rope")->handle(),
                                world->CreateObject("Crowd")->handle()};
    });
    EXPECT_FALSE(ring->enemyBoxing->activeSelf()) << "hidden from the start";
    AreaController* started = nullptr;
    std::vector<int> tasks;
    // Runs inside Release. A match that starts before its boxer is active would find no opponent
    // in the scene, so the check sits in the hook, where the order is visible.
    AreaController::links.starters[StatusAction::Boxing].start = [&](AreaController& a) {
        EXPECT_TRUE(a.enemyBoxing->activeSelf()) << "the props are out before the match starts";
        started = &a;
    };
    AreaController::links.updateValueTask = [&](int task, int game, int n) {
        tasks = {task, game, n};
    };

    Enter(ring);
    Release();
    EXPECT_EQ(gm->Status(), StatusAction::Boxing);
    EXPECT_EQ(started, ring);
    EXPECT_THAT(tasks, ElementsAre(0, 1, 1));
    EXPECT_TRUE(ring->enemyBoxing->activeSelf());
    EXPECT_TRUE(ring->camBoxing->activeSelf());
    EXPECT_FALSE(ring->objDecorBoxing[0]->activeSelf());
    EXPECT_FALSE(ring->objDecorBoxing[1]->activeSelf());
    fftest::Advance(*world, 0.6f);
    EXPECT_EQ(player->transform().position(), glm::vec3(5.f, 0.f, 5.f));
    EXPECT_NEAR(player->transform().localEulerAngles().y, 180.f, 1e-3f);

    EndActivity();
    // The boxer and the camera go at once, while the decor waits for the cover of the fade and is
    // back by 0.6 s.
    EXPECT_FALSE(ring->enemyBoxing->activeSelf());
    EXPECT_FALSE(ring->camBoxing->activeSelf());
    EXPECT_FALSE(ring->objDecorBoxing[0]->activeSelf()) << "the decor comes back under the fade";
    fftest::Advance(*world, 0.6f);
    EXPECT_TRUE(ring->objDecorBoxing[0]->activeSelf());
    EXPECT_TRUE(ring->objDecorBoxing[1]->activeSelf());
    EXPECT_EQ(Count("start_boxing"), 1);
    EXPECT_EQ(Count("end_boxing"), 1);
}

TEST_F(Areas, AnActionLeftArmedCannotStartASecondActivity) {
    AreaController *first = nullptr, *second = nullptr;
    Build([&] {
        first = MakeArea(TypeArea::Train);
        second = MakeArea(TypeArea::Boxing);
    });
    // An entry in the map is enough to count as installed, even with no functions in it. Training
    // needs no entry, as the training test shows.
    AreaController::links.starters[StatusAction::Boxing] = {};  // boxing is installed
    Enter(first);
    // Keeps the first area's action beyond its replacement, as a caller would that copied it
    // before the second area was entered.
    const auto stale = player->areaAction;
    Enter(second);  // in two areas at once: the last one entered is armed
    // Leaving an area may take back only its own action. Clearing whatever is armed would leave
    // the player standing in the second area with nothing to start.
    Exit(first);
    EXPECT_TRUE(player->areaAction) << "leaving the other area keeps it";
    Release();
    EXPECT_EQ(gm->Status(), StatusAction::Boxing);
    EXPECT_EQ(gm->area.get(), second);
    // The old action has to look at the status when it runs, not when it was armed. Otherwise
    // training would take over gm->area in the middle of the boxing and count a start.
    stale();
    EXPECT_EQ(gm->Status(), StatusAction::Boxing);
    EXPECT_EQ(gm->area.get(), second);
    EXPECT_EQ(Count("start_train"), 0);
}

// A mini-game that is not installed keeps its area closed: walking in and stopping leaves the
// player free to walk on, with a line in the log.
TEST_F(Areas, AMiniGameThatIsNotInstalledLeavesThePlayerFree) {
    // No starters are set here. The log names the activity and not the area, so Slapking is
    // reported as Slap.
    const std::vector<std::pair<TypeArea, std::string>> kinds = {
        {TypeArea::IO, "IO is not in the game yet: the area stays closed"},
        {TypeArea::Boxing, "Boxing is not in the game yet: the area stays closed"},
        {TypeArea::Slapking, "Slap is not in the game yet: the area stays closed"},
        {TypeArea::Sumo, "Sumo is not in the game yet: the area stays closed"},
        {TypeArea::FreeForAll, "FreeForAll is not in the game yet: the area stays closed"},
    };
    std::vector<AreaController*> areas;
    Build([&] {
        for (const auto& [kind, line] : kinds) {
            areas.push_back(MakeArea(kind));
        }
    });
    std::vector<std::string> tasks;
    AreaController::links.updateValueTask = [&](int, int, int) { tasks.push_back("task"); };
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        Enter(areas[i]);
        Release();
        EXPECT_EQ(gm->Status(), StatusAction::Free) << kinds[i].second;
        // The action is cleared even when it starts nothing, so the next release does not try
        // again.
        EXPECT_FALSE(player->areaAction) << kinds[i].second;
        EXPECT_THAT(log->Lines(), ::testing::Contains(::testing::HasSubstr(kinds[i].second)));
        Exit(areas[i]);
    }
    // A refused start must not count towards a task or the analytics.
    EXPECT_TRUE(tasks.empty());
    EXPECT_TRUE(analytics->Names().empty());
}

TEST(TypeAreaNames, RoundTripAndUnknown) {
    // Covers the values 0 to 8. The way back works only if no two kinds share a name.
    for (int i = 0; i <= 8; ++i) {
        const auto type = static_cast<TypeArea>(i);
        EXPECT_EQ(game::ParseTypeArea(game::TypeAreaName(type)), type) << i;
    }
    EXPECT_EQ(game::TypeAreaName(TypeArea::Slapking), "Slapking");
    // Names are matched with their case, so a lower-case name gives no type instead of a near
    // match.
    EXPECT_FALSE(game::ParseTypeArea("slapking").has_value());
    EXPECT_FALSE(game::ParseTypeArea("").has_value());
}

}  // namespace
