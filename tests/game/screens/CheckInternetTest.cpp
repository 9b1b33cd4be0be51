/*
 * Switches a fake device between reachable and unreachable and advances the world to see when the
 * notice appears and what it does to the time scale. The notice looks again about once a second,
 * which is why steps of 1.1 s are used to let a change through.
 */
#include "engine/core/Transform.h"
#include "engine/platform/Device.h"
#include "game/screens/CheckInternet.h"

#include "tests/engine/core/FrameHelpers.h"
#include "tests/game/core/GameFixture.h"

namespace {

using fftest::Advance;

class NoNetwork : public fftest::GameFixture {
  protected:
    NoNetwork() : device("/nonexistent") {
        device.SetReachability(ff::NetworkReachability::NotReachable);
        world->SetService<ff::Device>(&device);
        check = world->CreateObject("Notice")->AddComponent<game::CheckInternet>();
    }
    // The notice is shown and hidden through its scale, not its active state.
    bool Shown() const { return check->transform().localScale().x == 1.f; }

    ff::Device device;
    game::CheckInternet* check = nullptr;
};

TEST_F(NoNetwork, TheNoticeStopsTheGameWithinASecondAndRetryLetsItRunForAMinute) {
    Advance(*world, 0.1f);
    EXPECT_TRUE(Shown());
    EXPECT_FLOAT_EQ(world->time().timeScale, 0.f);

    check->BtnRetry();
    // Retry buys a minute: 59.1 s after it the notice is still hidden, and at 61.1 s it is back.
    Advance(*world, 1.1f);
    EXPECT_FALSE(Shown());
    EXPECT_FLOAT_EQ(world->time().timeScale, 1.f);
    Advance(*world, 58.f);
    EXPECT_FALSE(Shown());
    Advance(*world, 2.f);
    EXPECT_TRUE(Shown()) << "the network is still missing after 60 s";
    EXPECT_FLOAT_EQ(world->time().timeScale, 0.f);

    device.SetReachability(ff::NetworkReachability::Reachable);
    // The time scale is 0 here, so the notice must keep checking on unscaled time or it could
    // never go away.
    Advance(*world, 1.1f);
    EXPECT_FALSE(Shown());
    EXPECT_FLOAT_EQ(world->time().timeScale, 1.f);
}

// Online, the notice leaves the time scale to its owners: a slow motion is not cut short.
TEST_F(NoNetwork, OnlineTheNoticeLeavesAnotherOwnersTimeScaleAlone) {
    device.SetReachability(ff::NetworkReachability::Reachable);
    Advance(*world, 0.1f);
    world->time().timeScale = 0.1f;
    Advance(*world, 3.f);
    EXPECT_FLOAT_EQ(world->time().timeScale, 0.1f);
    device.SetReachability(ff::NetworkReachability::NotReachable);
    Advance(*world, 1.1f);
    EXPECT_FLOAT_EQ(world->time().timeScale, 0.f) << "offline the game stands still";
    world->time().timeScale = 1.f;
    Advance(*world, 1.1f);
    EXPECT_FLOAT_EQ(world->time().timeScale, 0.f) << "and stays still while the notice is up";
}

}  // namespace
