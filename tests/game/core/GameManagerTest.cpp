/*
 * Tests what the game manager does as it starts: counting starts, giving first-run defaults,
 * reading test mode and hiding decor on devices with little memory. Saved values live in the
 * fixture's store, so replacing the world acts as the next launch.
 */
#include "game/core/GameManager.h"

#include "engine/platform/Device.h"
#include "game/core/PlayerprefSave.h"

#include "tests/game/core/GameFixture.h"

#include <limits>

namespace {

using game::PlayerprefSave;
using game::TypeSkin;

class Manager : public fftest::GameFixture {
  protected:
    // The manager does its start work as it is added, so tests read the store right after this
    // without a frame.
    game::GameManager* Start() {
        return world->CreateObject("GameManager")->AddComponent<game::GameManager>();
    }
};

TEST_F(Manager, FirstRunSetsDefaultsAndLaterRunsOnlyCount) {
    Start();
    EXPECT_EQ(PlayerprefSave::CountPlay(), 1);
    EXPECT_FLOAT_EQ(PlayerprefSave::Energy(), 2000.f);
    for (TypeSkin t : {TypeSkin::Top, TypeSkin::Bot, TypeSkin::Hair}) {
        EXPECT_EQ(PlayerprefSave::GetIDSkinCurrent(t), 0);
        EXPECT_EQ(PlayerprefSave::GetStatusSkin(0, t), 1);
    }
    PlayerprefSave::SetEnergy(55.f);
    world = std::make_unique<ff::World>(1);  // the next start
    Start();
    EXPECT_EQ(PlayerprefSave::CountPlay(), 2);
    EXPECT_FLOAT_EQ(PlayerprefSave::Energy(), 55.f) << "nothing is reset on a later run";
}

// One more start would overflow int. A wrapped or reset count could also pass for a first run and
// overwrite the energy.
TEST_F(Manager, TheStartCountStopsAtTheTopOfItsRange) {
    PlayerprefSave::SetCountPlay(std::numeric_limits<int>::max());
    PlayerprefSave::SetEnergy(55.f);
    Start();
    EXPECT_EQ(PlayerprefSave::CountPlay(), std::numeric_limits<int>::max());
    EXPECT_FLOAT_EQ(PlayerprefSave::Energy(), 55.f) << "not taken for a first run";
}

TEST_F(Manager, TestModeFromTheStoreAndPlayTime) {
    // Must be set before Start, which reads it.
    PlayerprefSave::SetTestTool(1);
    auto* gm = Start();
    EXPECT_TRUE(gm->isTest);
    Frames(60);
    EXPECT_NEAR(gm->TimePlay, 1.f, 1e-4) << "advances by the game frame time";
}

TEST_F(Manager, DecorIsHiddenBelow3072MegabytesOnly) {
    const std::string dir = ::testing::TempDir() + "/ff_device_gm";
    for (int mb : {3071, 3072}) {
        world = std::make_unique<ff::World>(1);
        ff::Device device(dir);
        device.SetSystemMemoryMB(mb);
        world->SetService<ff::Device>(&device);
        auto* decor = world->CreateObject("Plant");
        // Build holds back the manager's start until the list is filled.
        world->Build([&] {
            auto* gm = world->CreateObject("GameManager")->AddComponent<game::GameManager>();
            gm->arrayObjectDecors.push_back(decor->handle());
        });
        EXPECT_EQ(decor->activeSelf(), mb >= 3072) << mb;
        // The device is local to this pass, so the world that points to it must go first.
        world.reset();
    }
}

}  // namespace
