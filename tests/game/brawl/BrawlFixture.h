#pragma once

#include "apps/flexforge-sim/AppHost.h"
#include "engine/core/World.h"
#include "game/brawl/FighterFreeForAll.h"
#include "game/brawl/MainPlayerFreeForAll.h"
#include "game/brawl/ManagerGameFreeForAll.h"
#include "game/brawl/WeaponFreeForAll.h"
#include "game/core/GameManager.h"
#include "game/player/PlayerController.h"
#include "game/world/AreaController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace fftest {

// The whole main scene as the simulator runs it, stepped at 1/60 s with a seeded random
// source, with a player strong enough for the free-for-all arena.
class BrawlFixture : public ::testing::Test {
  protected:
    void StartGame(std::uint64_t seed = 7) {
        ff::app::Options o;
        o.scene = "Main";
        o.seed = seed;
        o.dataDir = std::string(::testing::TempDir()) + "/ff_brawl_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(o.dataDir);
        o.overrides.push_back({ff::app::StoreOverride::Type::Int, "LevelPower", "200", 200, 0.f});
        o.overrides.push_back({ff::app::StoreOverride::Type::Int, "TypeTutorial", "2", 2, 0.f});
        o.overrides.push_back({ff::app::StoreOverride::Type::Int, "TotalMapCurrent", "3", 3, 0.f});
        host = std::make_unique<ff::app::AppHost>(o);
        std::string error;
        ASSERT_TRUE(host->Start(error)) << error;
        Seconds(1.2f);  // the avatar is set up after 1 s
        ASSERT_NE(match(), nullptr);
    }
    ~BrawlFixture() override { host.reset(); }

    ff::World& world() { return host->world(); }
    game::ManagerGameFreeForAll* match() { return game::ManagerGameFreeForAll::instance; }
    game::PlayerController& player() { return *game::GameManager::instance->playerController; }
    game::FighterFreeForAll& you() {
        return *player().gameObject().GetComponent<game::FighterFreeForAll>();
    }
    game::StatusAction status() { return game::GameManager::instance->Status(); }

    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60.f + 0.5f); ++i) {
            world().Step(1.f / 60.f);
        }
    }

    game::AreaController* Arena() {
        for (auto* a : world().FindObjectsOfType<game::AreaController>(true)) {
            if (a->typeArea == game::TypeArea::FreeForAll) {
                return a;
            }
        }
        return nullptr;
    }

    // Runs the arena's start action as releasing the joystick in it would.
    void EnterBrawl() {
        game::AreaController* arena = Arena();
        ASSERT_NE(arena, nullptr);
        arena->player = player().handle<game::PlayerController>();
        arena->StartAction();
        ASSERT_EQ(status(), game::StatusAction::FreeForAll);
    }

    // Steps until `done` holds, at most `limit` seconds; whether it came.
    template <typename F>
    bool StepUntil(F done, float limit) {
        for (int i = 0; i < static_cast<int>(limit * 60.f); ++i) {
            if (done()) {
                return true;
            }
            world().Step(1.f / 60.f);
        }
        return done();
    }

    game::FighterFreeForAll& Bot(std::size_t i) {
        return *match()->listBot.at(i)->GetComponent<game::FighterFreeForAll>();
    }

    // A weapon of the first kind lying at `at`, dropped there by the match.
    game::WeaponFreeForAll& WeaponAt(glm::vec3 at) {
        ff::GameObject* o =
            world().Instantiate(*match()->weaponTemplates.front(), &match()->gameObject());
        o->transform().SetPosition(at);
        auto* w = o->GetComponent<game::WeaponFreeForAll>();
        w->arena = match()->gameObject().handle();
        return *w;
    }

    std::size_t WeaponsInWorld() {
        return world().FindObjectsOfType<game::WeaponFreeForAll>(true).size();
    }

    std::unique_ptr<ff::app::AppHost> host;
};

}  // namespace fftest
