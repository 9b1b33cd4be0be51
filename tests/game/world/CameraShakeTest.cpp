/*
 * Drives camera shake through posted events and reads the result from the noise gain, or from
 * where the main camera stands. The fixture puts a shake on a rig that follows a motionless focus,
 * adds a main camera with a brain, and lets one second pass before a test begins. Tests then post
 * a shake kind, step the world and compare gains: 5 for strong, 1 for normal, 0 at rest. Which
 * shake answers an event depends on what is shown and which camera has the view, so some tests
 * change that midway.
 */
#include "game/world/CameraShake.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraSystem.h"
#include "engine/camera/FollowRig.h"
#include "engine/camera/ScreenMetrics.h"
#include "engine/core/World.h"
#include "game/core/EventDispatcher.h"
#include "tests/engine/core/FrameHelpers.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

using game::EventID;
using game::TypeShakeCam;

// The follow rig with its shake on a still player, and the main camera placed from it.
class Shake : public ::testing::Test {
  protected:
    Shake() {
        world.SetService(&screen);
        system = std::make_unique<ff::CameraSystem>(world);
        auto* focus = world.CreateObject("camFocus");
        focus->transform().SetPosition({0.f, 2.f, 0.f});
        auto* rigObject = world.CreateObject("PlayerCamera");
        rig = rigObject->AddComponent<ff::FollowRig>();
        rig->target = focus->handle();
        shake = rigObject->AddComponent<game::CameraShake>();
        auto* main = world.CreateObject("Main Camera");
        camera = main->AddComponent<ff::Camera>();
        main->AddComponent<ff::CameraBrain>();
        fftest::Advance(world, 1.f);
    }
    // The system was built on the world, so it is released first, while the world and the screen
    // metrics still exist.
    ~Shake() override { system.reset(); }
    void Post(TypeShakeCam type) {
        game::EventDispatcher::Instance(world).PostEvent<EventID::ShakeCamera>(type);
    }
    // The rig's gain at each of the given times from now, stepping at 1/60 s.
    std::vector<float> GainsAt(std::vector<std::pair<float, std::function<void()>>> steps) {
        std::vector<float> gains;
        float now = 0.f;
        for (auto& [at, action] : steps) {
            // Times count from the start of the call and must ascend, because the world is
            // advanced by the difference from the previous one. The action runs before the gain is
            // read, so a post at 0.2 already shows in the reading for 0.2.
            fftest::Advance(world, at - now);
            now = at;
            if (action) {
                action();
            }
            gains.push_back(rig->noiseAmplitudeGain);
        }
        return gains;
    }

    ff::World world;
    ff::ScreenMetrics screen;
    std::unique_ptr<ff::CameraSystem> system;
    ff::FollowRig* rig = nullptr;
    game::CameraShake* shake = nullptr;
    ff::Camera* camera = nullptr;
};

// Shakes last half a second and their ends are not extended by later starts. The strong one from 0
// ends at 0.5 and silences the normal one from 0.2, hence 0 at 0.55. The one posted at 0.65 is cut
// at 0.7 by the end of the one from 0.2, hence 0 at 0.75.
TEST_F(Shake, TheLatestStartSetsTheStrengthAndTheEarliestEndStopsIt) {
    const auto gains = GainsAt({
        {0.f, [&] { Post(TypeShakeCam::shakestrong); }},
        {0.1f, nullptr},
        {0.2f, [&] { Post(TypeShakeCam::shakenormal); }},
        {0.45f, nullptr},
        {0.55f, nullptr},
        {0.65f, [&] { Post(TypeShakeCam::shakenormal); }},
        {0.75f, nullptr},
        {1.f, nullptr},
    });
    EXPECT_EQ(gains, (std::vector<float>{5.f, 5.f, 1.f, 1.f, 0.f, 1.f, 0.f, 0.f}));
}

TEST_F(Shake, AHiddenRigKeepsItsGainUntilAShakeEndsWhileItIsShown) {
    Post(TypeShakeCam::shakestrong);
    rig->gameObject().SetActive(false);
    fftest::Advance(world, 0.6f);
    EXPECT_EQ(rig->noiseAmplitudeGain, 5.f) << "hiding the rig stopped its shake, not the noise";
    Post(TypeShakeCam::shakenormal);
    EXPECT_EQ(rig->noiseAmplitudeGain, 5.f) << "a hidden rig hears nothing";
    rig->gameObject().SetActive(true);
    Post(TypeShakeCam::shakenormal);
    fftest::Advance(world, 0.6f);
    EXPECT_EQ(rig->noiseAmplitudeGain, 0.f);
}

TEST_F(Shake, AShakeWhileAnotherCameraHasTheViewIsSkipped) {
    auto* other = world.CreateObject("TrainingCamera")->AddComponent<ff::VirtualCamera>();
    // The higher priority takes the view, and the short advance lets that change happen before the
    // event is posted.
    other->priority = 20;
    fftest::Advance(world, 0.1f);
    Post(TypeShakeCam::shakestrong);
    EXPECT_EQ(rig->noiseAmplitudeGain, 0.f);
    auto* ownShake = other->gameObject().AddComponent<game::CameraShake>();
    Post(TypeShakeCam::shakenormal);
    EXPECT_EQ(rig->noiseAmplitudeGain, 0.f);
    EXPECT_EQ(other->noiseAmplitudeGain, 1.f) << "the camera with the view shakes itself";
    fftest::Advance(world, 0.6f);
    EXPECT_EQ(other->noiseAmplitudeGain, 0.f);
    ownShake->SetEnabled(false);
    other->gameObject().SetActive(false);
    fftest::Advance(world, 0.1f);
    Post(TypeShakeCam::shakestrong);
    EXPECT_EQ(rig->noiseAmplitudeGain, 5.f) << "the view is the rig's again";
}

TEST_F(Shake, TheViewComesBackToWhereItWasAfterTheShake) {
    const glm::vec3 before = camera->transform().position();
    Post(TypeShakeCam::shakestrong);
    fftest::Advance(world, 0.25f);
    EXPECT_NE(camera->transform().position(), before) << "it shakes";
    // By now 0.75 s have passed, beyond the half second of shake, and the focus never moved, so
    // the positions can be compared exactly.
    fftest::Advance(world, 0.5f);
    EXPECT_EQ(camera->transform().position(), before);
}

}  // namespace
