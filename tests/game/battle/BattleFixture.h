/*
 * Fixture that runs the main scene in the simulator's host and gives battle tests short ways to
 * reach its live objects. StartGame has to come first, since world and the helpers built on it use
 * the host it creates; EnterBattle then opens the battle through the gate, after which Bots lists
 * the opponents. Most accessors go through the game's static instances and so read whatever the
 * running scene has set up.
 */
#pragma once

#include "apps/flexforge-sim/AppHost.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/battle/BattleGroundManager.h"
#include "game/battle/BotRandomRun.h"
#include "game/battle/MainCharInMiniGameIO.h"
#include "game/battle/UIControllerIO.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerprefSave.h"
#include "game/player/PlayerController.h"
#include "game/world/AreaController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fftest {

// The whole main scene as the simulator runs it, stepped at 1/60 s with a seeded random
// source, with a player of the given level who may enter the battle ground.
class BattleFixture : public ::testing::Test {
  protected:
    void StartGame(int levelPower, std::uint64_t seed = 7) {
        ff::app::Options o;
        o.scene = "Main";
        o.seed = seed;
        // The save folder carries the running test's name, so tests do not share a save, and it is
        // emptied first so that nothing from an earlier run is loaded.
        o.dataDir = std::string(::testing::TempDir()) + "/ff_battle_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(o.dataDir);
        o.overrides.push_back({ff::app::StoreOverride::Type::Int, "LevelPower",
                               std::to_string(levelPower), levelPower, 0.f});
        o.overrides.push_back({ff::app::StoreOverride::Type::Int, "TypeTutorial", "1", 1, 0.f});
        host = std::make_unique<ff::app::AppHost>(o);
        std::string error;
        // A failed assertion in a helper returns from the helper only; the calling test carries on
        // unless it checks for fatal failures itself.
        ASSERT_TRUE(host->Start(error)) << error;
        Seconds(1.2f);  // the avatar is set up after 1 s
        ASSERT_NE(arena(), nullptr);
    }
    ~BattleFixture() override { host.reset(); }

    ff::World& world() { return host->world(); }
    game::BattleGroundManager* arena() { return game::BattleGroundManager::instance; }
    game::UIControllerIO* screen() { return game::UIControllerIO::instance; }
    game::PlayerController& player() { return *game::GameManager::instance->playerController; }
    game::MainCharInMiniGameIO& fighter() {
        return *player().gameObject().GetComponent<game::MainCharInMiniGameIO>();
    }
    game::StatusAction status() { return game::GameManager::instance->Status(); }

    void Seconds(float s) {
        // Adding 0.5 rounds to the nearest frame, so a product that lands slightly under a whole
        // number does not lose a step: 1.2 s gives 72 steps, 0.6 s gives 36.
        for (int i = 0; i < static_cast<int>(s * 60.f + 0.5f); ++i) {
            world().Step(1.f / 60.f);
        }
    }

    // Returns the first area of type IO, or null if the scene has none; callers have to check.
    game::AreaController* Gate() {
        for (auto* a : world().FindObjectsOfType<game::AreaController>(true)) {
            if (a->typeArea == game::TypeArea::IO) {
                return a;
            }
        }
        return nullptr;
    }

    // Runs the gate's start action as releasing the joystick in it would, then waits for
    // the bots.
    void EnterBattle() {
        game::AreaController* gate = Gate();
        ASSERT_NE(gate, nullptr);
        // Nobody walks into the area here, so the player is assigned by hand before the action is
        // started.
        gate->player = player().handle<game::PlayerController>();
        gate->StartAction();
        ASSERT_EQ(status(), game::StatusAction::IO);
        Seconds(0.6f);
    }

    std::vector<game::BotRandomRun*> Bots() {
        std::vector<game::BotRandomRun*> bots;
        for (ff::GameObject* o : arena()->Bots()) {
            // Destroyed objects and those without a BotRandomRun are left out, so the result can
            // be shorter than the arena's own list.
            if (auto* b = o->GetComponent<game::BotRandomRun>(); b != nullptr && !o->destroyed()) {
                bots.push_back(b);
            }
        }
        return bots;
    }

    std::unique_ptr<ff::app::AppHost> host;
};

}  // namespace fftest
