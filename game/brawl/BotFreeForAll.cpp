/*
 * Steers one computer fighter of the free-for-all. InitData gives it looks, stats, a name and a
 * flag; the battle-begin event then starts the repeated work of picking a target, throwing a held
 * weapon and attacking what it sees. Update runs beside these and turns the fighter's animation
 * state into isMove, which holds or releases the agent. Target picking and attacking share
 * targetEnemy, so without a target the bot does not attack.
 */
#include "game/brawl/BotFreeForAll.h"

#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/ui/Text.h"
#include "game/art/FlagArt.h"
#include "game/brawl/FighterFreeForAll.h"
#include "game/brawl/ManagerGameFreeForAll.h"
#include "game/core/EventDispatcher.h"
#include "game/data/Datamanager.h"
#include "game/duel/DuelOpponent.h"
#include "game/player/BodyConfig.h"
#include "game/player/ControlMuscle.h"

#include <array>
#include <string_view>

namespace game {

namespace {

// While one of these plays the bot stands still.
constexpr std::array<std::string_view, 8> kStandingStates{"Ouch", "Throw",  "Hit1",   "Hit2",
                                                          "Hit3", "Hit1 0", "Hit2 0", "Hit3 0"};

}  // namespace

void BotFreeForAll::OnEnable() {
    RegisterListener<EventID::GameFreeForAllBattleBegin>(*this,
                                                         &BotFreeForAll::GameFreeForAllBattleBegin);
}

void BotFreeForAll::InitData(int _levelPower) {
    const Datamanager* data = Datamanager::instance;
    ManagerGameFreeForAll* match = ManagerGameFreeForAll::instance;
    if (data == nullptr || match == nullptr || !fighter) {
        return;
    }
    ff::Random& random = match->random;
    const float power = data->GetPower(_levelPower);
    const DrawnLooks looks = DressRandomly(fighter->muscle, controlSkin, power, random);
    PutOnRandomFace(looks.body, random);
    isMove = false;
    // The seed comes from the match's generator, so the fighter's own draws follow from the
    // match's and do not use up its numbers.
    fighter->random.Seed(static_cast<std::uint64_t>(random.Range(0, 1 << 30)));
    fighter->InitStats(power);
    const auto& names = data->Tables().fakeName.fakeName;
    if (!names.empty()) {
        const dataFakeName& entry =
            names[static_cast<std::size_t>(random.Range(0, static_cast<int>(names.size())))];
        if (fighter->nameText) {
            fighter->nameText->text = " " + entry.Name;
        }
        // A country without a sprite of that name leaves the flag image as it was.
        for (const FlagSprite& sprite : match->flags) {
            if (sprite.name == entry.Country && imgFlag) {
                PaintFlag(*imgFlag, sprite);
            }
        }
    }
    if (fighter->objStatus) {
        // Height of the body's posUI above the bot, with the status object one unit higher: a
        // point 1.8 up puts it at 2.8. Without a body or that point it sits at 1.
        const float h = looks.body && looks.body->posUI
                            ? looks.body->posUI->transform().position().y - transform().position().y
                            : 0.f;
        fighter->objStatus->transform().SetLocalPosition({0.f, h + 1.f, 0.f});
        fighter->objStatus->SetActive(true);
    }
}

void BotFreeForAll::GameFreeForAllBattleBegin() {
    isMove = true;
    // The first target is picked a second after the start, and Look does nothing until there is
    // one.
    StartSequence(PathSequence());
    InvokeRepeating(0.f, kThrowCheckSeconds, [this] { ThrowCheck(); });
    InvokeRepeating(kLookSeconds, kLookSeconds, [this] { Look(); });
}

void BotFreeForAll::PickTarget() {
    // The candidates are gathered again for each pick, so bots that no longer exist drop out.
    enemy.clear();
    targetEnemy.Reset();
    ManagerGameFreeForAll* match = ManagerGameFreeForAll::instance;
    if (match == nullptr) {
        return;
    }
    if (ff::GameObject* p = world().FindWithTag("Player")) {
        enemy.push_back(p->handle());
    }
    for (const auto& bot : match->listBot) {
        if (bot) {
            enemy.push_back(bot);
        }
    }
    if (enemy.empty()) {
        return;
    }
    // The draw takes no account of distance, so the bot may cross the arena past nearer fighters.
    targetEnemy =
        enemy[static_cast<std::size_t>(match->random.Range(0, static_cast<int>(enemy.size())))];
    // A bot that is dead or off the mesh still gets a target but no walk. The destination is where
    // the target stands now and does not follow it; the next pick sets a new one.
    if (agent && agent->isOnNavMesh() && !(fighter && fighter->isDie)) {
        agent->SetDestination(targetEnemy->transform().position());
    }
}

ff::Sequence BotFreeForAll::PathSequence() {
    co_await ff::Wait{1.f};
    while (true) {
        PickTarget();
        // Having nobody left to pick ends the sequence for good, as nothing here starts it again
        // before another battle-begin event.
        if (!targetEnemy) {
            SetSpeedMove(0.f);
            isMove = false;
            co_return;
        }
        co_await ff::Wait{kPickSeconds};
    }
}

void BotFreeForAll::ThrowCheck() {
    if (fighter && fighter->isOccupiedWeapon && fighter->isAttack && !fighter->isDie) {
        // Clearing this and isAttack keeps the next check from starting the same throw again.
        fighter->isOccupiedWeapon = false;
        if (fighter->animator) {
            fighter->animator->SetBool("Throw", true);
        }
        fighter->isAttack = false;
        fighter->ResetCombo();
    }
}

void BotFreeForAll::Look() {
    if (!fighter || fighter->isDie || !targetEnemy) {
        return;
    }
    for (ff::GameObject* seen : SeenFighters(world(), gameObject(), sight)) {
        // Other fighters in sight are passed over; only the picked target is attacked.
        if (seen == targetEnemy.get()) {
            fighter->ActionAttack();
        }
    }
}

void BotFreeForAll::SetSpeedMove(float speed) {
    if (fighter && fighter->animator) {
        fighter->animator->SetFloat("speedMove", speed);
    }
}

void BotFreeForAll::Update() {
    const bool onMesh = agent && agent->isOnNavMesh();
    if (fighter && fighter->isDie) {
        if (onMesh) {
            agent->SetStopped(true);
        }
        return;
    }
    if (onMesh) {
        // Uses the isMove worked out at the end of the previous Update, so a standing animation
        // stops the agent one frame after it is noticed.
        agent->SetStopped(!isMove);
    }
    SetSpeedMove(isMove ? 1.f : 0.f);
    if (!fighter) {
        return;
    }
    fighter->WatchCombo();
    const std::string_view state = fighter->CurrentState();
    isMove = true;
    // One match is enough to clear the flag and later names cannot set it again: Ouch gives false,
    // a state outside the list leaves it true.
    for (std::string_view s : kStandingStates) {
        isMove = isMove && state != s;
    }
}

}  // namespace game
