/*
 * Runs a battle's arena: it rolls a table of bot levels, instantiates the bots as its own children
 * and books the player's kills. The area code reaches it through callbacks stored in
 * AreaController's static links, which Awake installs and OnDestroy removes. GetDataBots starts a
 * battle with everyone paused, bots report their deaths to KillBot, and ExitBattleGround hides the
 * player's stats and destroys the bots.
 */
#include "game/battle/BattleGroundManager.h"

#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationSystem.h"
#include "game/battle/BotRandomRun.h"
#include "game/battle/InfoBG.h"
#include "game/battle/MainCharInMiniGameIO.h"
#include "game/battle/UIControllerIO.h"
#include "game/core/PlayerprefSave.h"
#include "game/core/StatusAction.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerMove.h"
#include "game/screens/UIController.h"
#include "game/world/AreaController.h"
#include "game/world/EffectManager.h"

#include <cmath>
#include <string>

namespace game {

BattleGroundManager* BattleGroundManager::instance = nullptr;
bool BattleGroundManager::isFighting = false;

namespace {

// The daily task that counts the bots beaten in the battle ground.
constexpr int kTaskKill = 4;

}  // namespace

void BattleGroundManager::Awake() {
    instance = this;
    InstallLinks();
}

void BattleGroundManager::OnDestroy() {
    // If a newer manager has taken over instance, the links belong to it and must stay.
    if (instance != this) {
        return;
    }
    instance = nullptr;
    ActivityLinks& links = AreaController::links;
    links.starters.erase(StatusAction::IO);
    links.setBattleFighting = nullptr;
    links.createBattleBots = nullptr;
    links.exitBattleGround = nullptr;
}

void BattleGroundManager::InstallLinks() {
    ActivityLinks& links = AreaController::links;
    // The links are static and can outlive this object, so the callbacks hold a handle and test it
    // instead of capturing this.
    const auto self = handle<BattleGroundManager>();
    links.starters[StatusAction::IO] = ActivityStarter{[self](AreaController& area) {
                                                           if (self) {
                                                               self->MoveRadarCam(area.idMap);
                                                           }
                                                       },
                                                       {}};
    links.setBattleFighting = [] { isFighting = true; };
    links.createBattleBots = [self](AreaController& area) {
        if (self && area.centerMapIO) {
            self->GetDataBots(area.idMap, *area.centerMapIO, area.range, area.cornerMap);
        }
    };
    links.exitBattleGround = [self] {
        if (self) {
            self->ExitBattleGround();
        }
    };
}

void BattleGroundManager::MoveRadarCam(int idMap) {
    // Map ids count from 1 and camPos from 0. An id without a position leaves the camera where it
    // is.
    const int index = idMap - 1;
    if (radarCam && index >= 0 && index < static_cast<int>(camPos.size())) {
        radarCam->transform().SetPosition(camPos[static_cast<std::size_t>(index)]);
    }
}

void BattleGroundManager::AssignDataBot(int idMap) {
    DataMapSpawn.clear();
    const int level = PlayerprefSave::LevelPower();
    // The lower bound stops at 1: level 50 gives 30, level 5 gives 1.
    const int lo = level - kLevelSpread > 1 ? level - kLevelSpread : 1;
    ff::Random& random = world().random();
    for (int i = 0; i < kBotCount; ++i) {
        const bool bigger = i < kBiggerBots;
        // The upper bound is exclusive. At level 50 the first two bots roll 50 to 69 and the
        // others 30 to 49, so only the first two can match or exceed the player's level.
        const int c = bigger ? random.Range(level, level + kLevelSpread) : random.Range(lo, level);
        DataIO row;
        row.IdMap = idMap;
        // Stored one above the rolled level; GetDataBots takes the one off again. A roll of 9
        // gives a power of 10 and an energy of about 79.6.
        row.EnemyPower = static_cast<float>(c + 1);
        row.Energy = 2.f * std::pow(static_cast<float>(c + 1), 1.6f);
        ff::Log::Write((bigger ? "power bigger: " : "power: ") + std::to_string(c + 1));
        DataMapSpawn.push_back(row);
    }
    if (UIControllerIO::instance != nullptr) {
        UIControllerIO::instance->UpdateInfoKill(enemyKill);
    }
}

// Picks a random spot around the center, using only x and z of the random vector, and snaps it to
// the navigation mesh. The result is empty when there is no mesh or none of it lies within
// kSpawnSnap.
std::optional<glm::vec3> BattleGroundManager::RandomPoint(glm::vec3 center, float range) {
    const auto* navigation = world().GetService<ff::NavigationSystem>();
    if (navigation == nullptr || navigation->mesh() == nullptr) {
        return std::nullopt;
    }
    const glm::vec3 u = world().random().InsideUnitSphere();
    const glm::vec3 candidate(center.x + u.x * range, kSpawnHeight, center.z + u.z * range);
    return navigation->mesh()->SamplePosition(candidate, kSpawnSnap);
}

void BattleGroundManager::GetDataBots(int idMap, ff::GameObject& center, float range,
                                      const ff::Handle<ff::GameObject>& cornerMap) {
    // Reset before AssignDataBot, which sends this count to the screen.
    enemyKill = 0;
    battles += 1;
    AssignDataBot(idMap);
    const glm::vec3 centre = center.transform().position();
    for (const DataIO& row : DataMapSpawn) {
        const std::optional<glm::vec3> point = RandomPoint(centre, range);
        // A row without a spawn point is skipped, so a battle can start with fewer than kBotCount
        // bots.
        if (!point || AIBot == nullptr) {
            continue;
        }
        // The bots must be children of this object, since Bots() and Clear() find them that way.
        ff::GameObject* made = world().Instantiate(*AIBot, &gameObject());
        auto* bot = made->GetComponent<BotRandomRun>();
        if (bot == nullptr) {
            continue;
        }
        made->transform().SetPosition(*point);
        if (bot->agent) {
            // The agent keeps its own position on the mesh, so it is moved along with the
            // transform.
            bot->agent->Warp(*point);
        }
        // The bot keeps the arena's center and range for its wandering and its respawns.
        bot->center = center.handle();
        bot->cornerMap = cornerMap;
        bot->range = range;
        bot->InitInfoBot(static_cast<int>(row.EnemyPower) - 1, row.Energy);
    }
    if (ff::GameObject* p = world().FindWithTag("Player")) {
        if (auto* io = p->GetComponent<MainCharInMiniGameIO>()) {
            playerIO = io->handle<MainCharInMiniGameIO>();
        }
    }
    if (playerIO) {
        playerIO->ShowStats(true);
    }
    // Bots and their animation speed hold still while this is set; see Paused().
    isPauseIO = true;
}

// Called by a bot's ForceDead when the player beat it. The counters are updated first, so they are
// right even when no screen or effect manager exists.
void BattleGroundManager::KillBot(float energy) {
    enemyKill += 1;
    killsTotal += 1;
    energyFromKills += energy;
    if (UIController::instance != nullptr) {
        UIController::instance->UpdateEnergy(energy);
    }
    UIControllerIO* screen = UIControllerIO::instance;
    if (screen != nullptr) {
        screen->UpdateInfoKill(enemyKill);
    }
    if (EffectManager::instance != nullptr && playerIO && screen != nullptr) {
        EffectManager::instance->SpawnRewardFx(0, energy, playerIO->transform(),
                                               screen->iconEnergy.get(), {});
    }
    if (AreaController::links.updateValueTask) {
        AreaController::links.updateValueTask(kTaskKill, 0, 1);
    }
}

void BattleGroundManager::OnOffX2Speed(bool isOn) {
    // Set even without a player. The factor is absolute, so repeated calls with the same value
    // change nothing.
    speedAds = isOn ? 2.f : 1.f;
    if (playerIO) {
        Show(playerIO->fxSpeed, isOn);
        Show(playerIO->fxSmoke, !isOn);
        if (playerIO->player && playerIO->player->playerMove) {
            playerIO->player->playerMove->speedFactorIO = speedAds;
        }
    }
}

void BattleGroundManager::OnOffX2Power(bool isOn) {
    if (!playerIO) {
        return;
    }
    // This one is relative, so each switch on needs exactly one switch off: 7 becomes 14 and then
    // 7 again, but a second switch on would make it 28, and a lone switch off would turn 7 into 3.
    playerIO->levelPower = isOn ? playerIO->levelPower * 2 : playerIO->levelPower / 2;
    if (playerIO->stats) {
        playerIO->stats->SetLevel(playerIO->levelPower);
    }
    Show(playerIO->fxDamage, isOn);
}

void BattleGroundManager::ExitBattleGround() {
    if (playerIO) {
        playerIO->ShowStats(false);
    }
    Clear();
}

void BattleGroundManager::Clear() {
    isFighting = false;
    for (ff::GameObject* bot : Bots()) {
        world().Destroy(bot);
    }
}

// Returns a separate list, so Clear() can destroy bots without walking the live child list. Every
// child counts as a bot, whatever its components.
std::vector<ff::GameObject*> BattleGroundManager::Bots() const {
    std::vector<ff::GameObject*> bots;
    for (ff::Transform* child : transform().children()) {
        bots.push_back(&child->gameObject());
    }
    return bots;
}

}  // namespace game
