/*
 * Sets up a brawl around a centre object: bots at random points of the navigation mesh, then
 * weapons dropped at intervals over bots. `Awake` registers a starter with the area controller,
 * and that starter calls `Init` when the area has a centre. Bots and weapons are made as children
 * of this object, which is how `ExitFreeForALLGame` finds them all to destroy. Placement, bot
 * levels and drops share one random stream, so adding or reordering draws changes everything after
 * them.
 */
#include "game/brawl/ManagerGameFreeForAll.h"

#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationSystem.h"
#include "game/brawl/BotFreeForAll.h"
#include "game/brawl/FighterFreeForAll.h"
#include "game/brawl/WeaponFreeForAll.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameManager.h"
#include "game/core/RandomStreams.h"
#include "game/world/AreaController.h"

#include <string>

namespace game {

ManagerGameFreeForAll* ManagerGameFreeForAll::instance = nullptr;

namespace {

// A team match also keeps the weapons falling; with no game manager they stop.
bool BrawlGoesOn() {
    if (GameManager::instance == nullptr) {
        return false;
    }
    const StatusAction s = GameManager::instance->Status();
    return s == StatusAction::FreeForAll || s == StatusAction::TeamMatch;
}

}  // namespace

void ManagerGameFreeForAll::Awake() {
    instance = this;
    random = world().RandomStream(static_cast<std::uint64_t>(RandomStream::FreeForAll));
    const auto self = handle<ManagerGameFreeForAll>();
    AreaController::links.starters[StatusAction::FreeForAll] =
        ActivityStarter{{}, [self](AreaController& area) {
                            if (self && area.centerMapFreeForAll) {
                                self->Init(*area.centerMapFreeForAll, area.rangeFreeForAll);
                            }
                        }};
}

void ManagerGameFreeForAll::OnDestroy() {
    // If a newer manager has taken over `instance`, the registered starter is its own and must
    // stay.
    if (instance != this) {
        return;
    }
    instance = nullptr;
    AreaController::links.starters.erase(StatusAction::FreeForAll);
}

// The order matters: `RandomPoint` needs the centre and range before bots are placed, and a drop
// needs `listBot` filled. The start event goes out last, when the bots exist to hear it.
void ManagerGameFreeForAll::Init(ff::GameObject& center, float _range) {
    tfcenter = center.handle();
    range = _range;
    tally.matches += 1;
    SpawnBot();
    // Stops the drops of an earlier match, so two sequences never run side by side.
    drops_.Stop();
    drops_ = StartSequence(SpawnWeapon());
    PostEvent<EventID::GameFreeForAllBattleBegin>(*this);
}

void ManagerGameFreeForAll::SpawnBot() {
    listBot.clear();
    if (botTemplate == nullptr) {
        return;
    }
    for (int i = 0; i < TotalBot; ++i) {
        ff::GameObject* made = world().Instantiate(*botTemplate, &gameObject());
        // Added before naming, so the names count from 1.
        listBot.push_back(made->handle());
        made->SetName("enemy: " + std::to_string(listBot.size()));
        auto* bot = made->GetComponent<BotFreeForAll>();
        if (bot == nullptr) {
            continue;
        }
        bot->InitData(random.Range(kBotLevelLow, kBotLevelHigh));
        // Without a point the bot stays where it was made. With one, the agent is warped as well
        // as the transform, so that both agree on the place.
        if (const auto point = RandomPoint()) {
            made->transform().SetPosition(*point);
            if (bot->agent) {
                bot->agent->Warp(*point);
            }
        }
    }
}

std::optional<glm::vec3> ManagerGameFreeForAll::RandomPoint() {
    const auto* navigation = world().GetService<ff::NavigationSystem>();
    // Drawn before the checks, so the stream moves on equally whether or not a point can be found.
    const glm::vec3 u = random.InsideUnitSphere();
    if (navigation == nullptr || navigation->mesh() == nullptr || !tfcenter) {
        return std::nullopt;
    }
    const glm::vec3 c = tfcenter->transform().position();
    // The sphere's height is dropped and x and z are scaled by the range: a centre at x 10, range
    // 8 and a draw of 0.5 give x 14. The nearest point of the mesh is then taken.
    return navigation->mesh()->FindNearest({c.x + u.x * range, kSpawnHeight, c.z + u.z * range});
}

// Does nothing when the map is full or there is no bot or weapon kind to choose, which also keeps
// the index draws below from an empty range. A chosen bot that no longer exists skips this drop,
// and the next interval tries again.
void ManagerGameFreeForAll::DropWeapon() {
    if (weaponsOnMap >= kMaxWeapons || listBot.empty() || weaponTemplates.empty()) {
        return;
    }
    const auto& bot =
        listBot[static_cast<std::size_t>(random.Range(0, static_cast<int>(listBot.size())))];
    const auto& kind = weaponTemplates[static_cast<std::size_t>(
        random.Range(0, static_cast<int>(weaponTemplates.size())))];
    if (!bot || kind == nullptr) {
        return;
    }
    const glm::vec3 at = bot->transform().position();
    ff::GameObject* weapon = world().Instantiate(*kind, &gameObject());
    weapon->transform().SetPosition({at.x, kDropHeight, at.z});
    if (auto* w = weapon->GetComponent<WeaponFreeForAll>()) {
        w->arena = gameObject().handle();
    }
    weaponsOnMap += 1;
}

// The first drop is tried without waiting or asking the status; after that the status is asked
// once per interval, when the wait is over.
ff::Sequence ManagerGameFreeForAll::SpawnWeapon() {
    do {
        DropWeapon();
        co_await ff::Wait{kDropSeconds};
    } while (BrawlGoesOn());
}

void ManagerGameFreeForAll::ExitFreeForALLGame() {
    // Stopped first, so no new weapon is made once the children are destroyed.
    drops_.Stop();
    for (ff::Transform* child : transform().children()) {
        world().Destroy(&child->gameObject());
    }
    listBot.clear();
}

// A bot that is gone or has no fighter counts as not standing.
int ManagerGameFreeForAll::BotsStanding() const {
    int standing = 0;
    for (const auto& bot : listBot) {
        const auto* f = bot ? bot->GetComponent<FighterFreeForAll>() : nullptr;
        standing += f != nullptr && !f->isDie ? 1 : 0;
    }
    return standing;
}

}  // namespace game
