/*
 * Checks how two MapManager barriers open as the stored map count rises: one lifts a gate, the
 * other turns a pair of doors. The count lives outside the world, so a test stores it before
 * Build() to get maps already open, and raises it through Unlock() to watch the opening. Simulated
 * time then advances in measured steps between the assertions.
 */
#include "game/core/EventDispatcher.h"
#include "game/world/MapManager.h"

#include "tests/engine/core/FrameHelpers.h"
#include "tests/game/world/WorldFixture.h"

namespace {

using game::MapManager;
using game::PlayerprefSave;

// Local yaw in (-180, 180].
float Yaw(const ff::GameObject& o) {
    const float y = o.transform().localEulerAngles().y;
    // A yaw of 315 comes back as -45, while 180 itself stays 180.
    return y > 180.f ? y - 360.f : y;
}

class Maps : public fftest::WorldFixture {
  protected:
    void Build() {
        BuildScene([&] {
            gate = world->CreateObject("GateMap2");
            gate->transform().SetLocalPosition({0.f, 1.f, 30.f});
            door1 = world->CreateObject("Door1");
            door2 = world->CreateObject("Door2");
            gateCam = world->CreateObject("UnlockCam2");
            doorCam = world->CreateObject("UnlockCam3");
            map2 = world->CreateObject("Barrier2")->AddComponent<MapManager>();
            map2->idMap = 1;
            map2->gateMap = gate->handle();
            map2->camShowUnlock = gateCam->handle();
            map3 = world->CreateObject("Barrier3")->AddComponent<MapManager>();
            map3->idMap = 2;
            map3->door1Map3 = door1->handle();
            map3->door2Map3 = door2->handle();
            map3->camShowUnlock = doorCam->handle();
        });
        Frames(1);
    }
    void Unlock(int total) {
        // The count is stored before the event goes out, because the barriers answer inside
        // PostEvent(): tests find an unlock camera switched on right after this call, with no
        // frame between.
        PlayerprefSave::SetTotalMapCurrent(total);
        game::EventDispatcher::Instance(*world).PostEvent<game::EventID::OnUnlockNewMap>();
    }

    // These point into the current world; replacing it ends them, and the next Build() sets them
    // again.
    ff::GameObject *gate = nullptr, *door1 = nullptr, *door2 = nullptr;
    ff::GameObject *gateCam = nullptr, *doorCam = nullptr;
    MapManager *map2 = nullptr, *map3 = nullptr;
};

TEST_F(Maps, OpenMapsHaveNoBarrierFromTheFirstFrame) {
    // Stored map count: gate, doors shown.
    for (const auto& [total, gateShown, doorsShown] :
         {std::tuple{1, true, true}, std::tuple{2, false, true}, std::tuple{3, false, false}}) {
        // A barrier is gone once the count exceeds its idMap: with 2 stored, idMap 1 is open and
        // idMap 2 still stands.
        PlayerprefSave::SetTotalMapCurrent(total);
        world = std::make_unique<ff::World>(1);
        // The fixture's constructor served only the first world, so the replacement needs the
        // screen again before the build.
        world->SetService(&screen);
        Build();
        EXPECT_EQ(gate->activeSelf(), gateShown) << total;
        EXPECT_EQ(door1->activeSelf(), doorsShown) << total;
        EXPECT_EQ(door2->activeSelf(), doorsShown) << total;
        EXPECT_FALSE(gateCam->activeSelf()) << total;
        EXPECT_FALSE(doorCam->activeSelf()) << total;
    }
}

TEST_F(Maps, AnUnlockWithoutANewMapPlaysNothing) {
    PlayerprefSave::SetTotalMapCurrent(2);
    Build();
    Unlock(2);
    Unlock(2);
    // Six seconds outlast the five-second opening, so a late start would show too.
    fftest::Advance(*world, 6.f);
    EXPECT_FALSE(gate->activeSelf());
    EXPECT_TRUE(door1->activeSelf());
    EXPECT_EQ(door1->transform().localEulerAngles(), glm::vec3(0.f));
    EXPECT_FALSE(gateCam->activeSelf());
    EXPECT_FALSE(doorCam->activeSelf());
    EXPECT_TRUE(analytics->Names().empty());
}

TEST_F(Maps, TheSecondMapsGateRisesAndTheTutorialMovesOnlyFromStageTwo) {
    for (int stage : {1, 2, 3}) {
        PlayerprefSave::SetTotalMapCurrent(1);
        PlayerprefSave::SetTypeTutorial(stage);
        world = std::make_unique<ff::World>(1);
        world->SetService(&screen);
        // The recorder outlives each world, so names from the previous stage would otherwise carry
        // over.
        analytics->Clear();
        Build();
        Unlock(2);
        EXPECT_TRUE(gateCam->activeSelf()) << stage;
        EXPECT_FALSE(doorCam->activeSelf()) << stage;
        fftest::Advance(*world, 2.5f);
        // The gate starts at y = 1 and climbs 30 units in 2.5 s, or 12 a second; the 0.3 margin
        // allows 25 ms of stepping.
        EXPECT_NEAR(gate->transform().localPosition().y, 31.f, 0.3f) << stage << ": linear";
        EXPECT_EQ(gate->transform().localPosition().z, 30.f) << stage;
        EXPECT_TRUE(gateCam->activeSelf()) << stage;
        fftest::Advance(*world, 0.6f);
        EXPECT_FALSE(gateCam->activeSelf()) << stage << ": shown for 3 s";
        // The stops now add up to 4.8 s and then 5.1 s, one on each side of the gate's removal.
        fftest::Advance(*world, 1.7f);
        EXPECT_TRUE(gate->activeSelf()) << stage;
        fftest::Advance(*world, 0.3f);
        EXPECT_FALSE(gate->activeSelf()) << stage;
        EXPECT_TRUE(door1->activeSelf()) << stage;
        EXPECT_EQ(PlayerprefSave::TypeTutorial(), stage == 2 ? 3 : stage);
        EXPECT_EQ(analytics->Names(), std::vector<std::string>{"unlock_map2"}) << stage;
    }
}

TEST_F(Maps, TheThirdMapsDoorsSwingOpen) {
    PlayerprefSave::SetTotalMapCurrent(2);
    PlayerprefSave::SetTypeTutorial(2);
    Build();
    Unlock(3);
    EXPECT_TRUE(doorCam->activeSelf());
    fftest::Advance(*world, 2.5f);
    EXPECT_NEAR(Yaw(*door1), -45.f, 1.f);
    EXPECT_NEAR(Yaw(*door2), 45.f, 1.f);
    fftest::Advance(*world, 2.6f);
    EXPECT_FALSE(door1->activeSelf());
    EXPECT_FALSE(door2->activeSelf());
    EXPECT_FALSE(doorCam->activeSelf());
    EXPECT_EQ(PlayerprefSave::TypeTutorial(), 2) << "only the second map moves the tutorial";
    EXPECT_EQ(analytics->Names(), std::vector<std::string>{"unlock_map3"});
}

TEST_F(Maps, TwoMapsOpenedOnOneLevelBothOpen) {
    // The barriers are built before the count is raised, since with 3 already stored they would be
    // gone from the first frame and play nothing.
    Build();
    // Both announcements arrive once the count has reached 3.
    PlayerprefSave::SetTotalMapCurrent(3);
    Unlock(3);
    Unlock(3);
    fftest::Advance(*world, 5.1f);
    EXPECT_FALSE(gate->activeSelf());
    EXPECT_FALSE(door1->activeSelf());
    EXPECT_FALSE(door2->activeSelf());
    EXPECT_EQ(analytics->Names(), (std::vector<std::string>{"unlock_map2", "unlock_map3"}));
}

}  // namespace
