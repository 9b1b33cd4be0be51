/*
 * Gives each test a fresh world and store, and clears the shared state around it.
 */
#pragma once

#include "engine/core/World.h"
#include "engine/platform/MemoryStore.h"
#include "game/core/PlayerprefSave.h"
#include "game/core/SCR_Pool.h"
#include "game/services/AnalyticManager.h"

#include <gtest/gtest.h>

#include <memory>

namespace fftest {

// A world with an in-memory save store and captured analytics; statics are reset after.
class GameFixture : public ::testing::Test {
  protected:
    // The store is bound before the world exists, so components can read it from the start.
    GameFixture() : analytics(std::make_shared<game::CapturingAnalytics>()) {
        game::PlayerprefSave::Bind(&store);
        game::AnalyticManager::ClearSinks();
        game::AnalyticManager::AddSink(analytics);
        world = std::make_unique<ff::World>(1);
    }
    // The world goes first, while the store is still bound.
    ~GameFixture() override {
        world.reset();
        game::PlayerprefSave::Bind(nullptr);
        game::AnalyticManager::ClearSinks();
        game::SCR_Pool::Flush();
    }
    // Sixty frames make one second.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            world->Step(1.f / 60);
        }
    }

    // Outlives a replaced world, which lets a test play a second start.
    ff::MemoryStore store;
    std::shared_ptr<game::CapturingAnalytics> analytics;
    std::unique_ptr<ff::World> world;
};

}  // namespace fftest
