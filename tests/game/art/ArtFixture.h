/*
 * Base fixture for the art tests: it loads the game tables and animator controllers once per suite
 * and gives each test its own world, which Frames steps at 1/60 s. The loaded data is static and
 * handed out as const, so the tests of a suite can share it, while whatever they build lives in
 * their own world.
 */
#pragma once

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerLoader.h"
#include "engine/core/World.h"
#include "game/data/GameTables.h"
#include "game/data/TableLoader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace fftest {

inline constexpr float kFrame = 1.f / 60.f;

// A world with an animation system, the game's tables and its animation sets.
class ArtTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        tables_ =
            std::make_unique<game::GameTables>(game::LoadGameTables(FF_CONTENT_DIR "/tables"));
        controllers_ = std::make_unique<ff::AnimatorControllerLibrary>(
            ff::LoadAnimatorControllers(FF_CONTENT_DIR "/animation"));
    }
    static void TearDownTestSuite() {
        tables_.reset();
        controllers_.reset();
    }

    const game::GameTables& tables() const { return *tables_; }
    std::shared_ptr<const ff::AnimatorController> controller(const std::string& name) const {
        return controllers_->at(name);
    }
    const ff::AnimatorControllerLibrary& controllers() const { return *controllers_; }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            world.Step(kFrame);
        }
    }

    ff::World world;
    // Declared after world because it is built from it; members are destroyed in reverse order, so
    // it also goes first.
    ff::AnimationSystem animation{world};

  private:
    // Set only between SetUpTestSuite and TearDownTestSuite; the accessors dereference these
    // without a check.
    static inline std::unique_ptr<game::GameTables> tables_;
    static inline std::unique_ptr<ff::AnimatorControllerLibrary> controllers_;
};

}  // namespace fftest
