#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerLoader.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/platform/Device.h"
#include "game/level/DecorSetup.h"
#include "game/level/LevelData.h"
#include "game/meta/OtherPlayerControl.h"
#include "game/player/BodyModelFactory.h"
#include "tests/engine/core/FrameHelpers.h"
#include "tests/engine/navigation/NavScenes.h"
#include "tests/game/world/WorldFixture.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The gym's first floor is 20 x 20 at the origin, on the test mesh of the same size.
class Decor : public fftest::WorldFixture {
  protected:
    Decor()
        : device(::testing::TempDir()),
          animation(std::make_unique<ff::AnimationSystem>(*world)),
          navigation(std::make_unique<ff::NavigationSystem>(*world)),
          decorSet(ff::LoadAnimatorController(std::string(FF_SOURCE_DIR) +
                                              "/content/animation/decor.json")) {
        navigation->SetMesh(navtest::Build(navtest::WalledFloor()));
        world->SetService<ff::Device>(&device);
        level.floors.push_back({"Floor", glm::vec3(0.f), glm::vec2(20.f), 1});
    }
    // The objects go first, then the systems, then the world.
    ~Decor() override {
        world->DestroyAllObjects();
        navigation.reset();
        animation.reset();
        world.reset();
    }

    std::vector<game::OtherPlayerControl*> Start(int memoryMB) {
        device.SetSystemMemoryMB(memoryMB);
        BuildScene(
            [&] { game::BuildDecorPlayers(*world, level, game::BuildSkeletonModel, decorSet); });
        Frames(1);
        return world->FindObjectsOfType<game::OtherPlayerControl>(true);
    }

    ff::Device device;
    std::unique_ptr<ff::AnimationSystem> animation;
    std::unique_ptr<ff::NavigationSystem> navigation;
    std::shared_ptr<const ff::AnimatorController> decorSet;
    game::LevelData level;
};

TEST_F(Decor, ADeviceUnderThreeGigabytesHasNoDecorPlayers) {
    EXPECT_TRUE(Start(3071).empty());
}

// Over 40 s they walk, and some stop to train; the walking speed the animation gets stays at
// most 1 in every frame.
TEST_F(Decor, DecorPlayersWalkTheFloorTrainNowAndThenAndAnimateAtMostAtOne) {
    const auto bots = Start(3072);
    // A point drawn 1 below the floor may miss the mesh's reach of 1: that one is left out.
    ASSERT_FALSE(bots.empty());
    ASSERT_LE(bots.size(), 6u);
    std::vector<glm::vec3> starts;
    for (const auto* b : bots) {
        EXPECT_GE(b->levelPower, 50);
        EXPECT_LT(b->levelPower, 150);
        starts.push_back(b->transform().position());
    }
    bool trained = false;
    float fastest = 0.f;
    for (int frame = 0; frame < 40 * 60; ++frame) {
        Frames(1);
        for (const auto* b : bots) {
            trained = trained || !b->isMove;
            fastest = std::max(fastest, b->anim->GetFloat("speedMove"));
        }
    }
    EXPECT_TRUE(trained);
    EXPECT_LE(fastest, 1.f);
    EXPECT_GT(fastest, 0.5f) << "they walked";
    for (std::size_t i = 0; i < bots.size(); ++i) {
        const glm::vec3 at = bots[i]->transform().position();
        EXPECT_LE(std::abs(at.x), 10.f);
        EXPECT_LE(std::abs(at.z), 10.f);
    }
}

}  // namespace
