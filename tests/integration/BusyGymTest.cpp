#include "apps/flexforge-sim/AppHost.h"
#include "apps/flexforge-sim/BusyGym.h"
#include "tests/integration/SimProcess.h"

#include <gtest/gtest.h>

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr float kPhoneAspect = 540.f / 960.f;

// A start as a player makes it shows the loading scene first: the benchmarks' crowd waits for
// the gym instead of landing in a scene about to go.
TEST(BusyGym, TheCrowdJoinsTheGymAndNotTheLoadingScene) {
    ff::app::Options options;
    options.dataDir = fftest::FreshDataDir("busy_gym");
    ff::app::AppHost host(options);
    std::string error;
    ASSERT_TRUE(host.Start(error)) << error;
    ff::World& world = host.world();
    for (int i = 0; i < 60; ++i) {
        world.Step(kFrame);
    }
    ASSERT_EQ(world.sceneName(), "Loading");
    EXPECT_EQ(ff::app::AddBusyGymCrowd(world, ff::app::CrowdPlace::Spread, kPhoneAspect), nullptr);

    for (int i = 0; i < 20 * 60 && world.sceneName() != "Main"; ++i) {
        world.Step(kFrame);
    }
    ASSERT_EQ(world.sceneName(), "Main");
    const int before = ff::app::ActiveBodies(world);
    ASSERT_NE(ff::app::AddBusyGymCrowd(world, ff::app::CrowdPlace::Spread, kPhoneAspect), nullptr);
    EXPECT_EQ(ff::app::ActiveBodies(world), before + 30);
}

}  // namespace
