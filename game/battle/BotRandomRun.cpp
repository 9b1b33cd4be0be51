/*
 * Drives one arena bot through wandering, fighting, dying and coming back. Trigger contact pairs
 * it with a free bot or the player, Update then holds it in place and plays a fight state, and the
 * animation's Attack event decides who falls. ForceDead, ForceRespawn and Respawn follow each
 * other through Invoke timers, and isDead stays true from the first to the last. The arena
 * manager's pause flag stops movement and cancels blows.
 */
#include "game/battle/BotRandomRun.h"

#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "game/battle/BattleGroundManager.h"
#include "game/battle/InfoBG.h"
#include "game/battle/MainCharInMiniGameIO.h"
#include "game/data/Datamanager.h"
#include "game/player/BodyConfig.h"
#include "game/player/BodyFace.h"
#include "game/player/ControlMuscle.h"
#include "game/player/ControlSkin.h"
#include "game/player/PlayerController.h"
#include "game/services/AudioManager.h"
#include "game/services/SoundId.h"
#include "game/world/EffectManager.h"

#include <glm/trigonometric.hpp>

#include <cmath>

namespace game {

namespace {

constexpr float kSkinDelay = 0.3f;
constexpr float kBaseSpeed = 10.f;
constexpr float kSpeedPerSize = 5.f;
constexpr int kFxHit = 0;
constexpr int kFxAttack = 1;
constexpr int kFxAbsorb = 2;

}  // namespace

void BotRandomRun::Start() {
    if (auto* rigid = gameObject().GetComponent<ff::Rigidbody>()) {
        rb = rigid->handle<ff::Rigidbody>();
    }
    if (auto* volume = gameObject().GetComponent<ff::Collider>()) {
        collider = volume->handle<ff::Collider>();
    }
    RandomName();
    // Fed to the animator's speedMove in LateUpdate, so bots don't all move in step.
    maxMagnitude = world().random().Range(1.f, 1.3f);
}

// Meant to be called once per bot: the info's current scale is taken as the base and multiplied
// further down, so a second call would scale the scaled size again. Without a Datamanager only the
// levels and the energy are set.
void BotRandomRun::InitInfoBot(int _levelpower, float _energy) {
    if (info) {
        originSizeStats = info->transform().localScale();
        info->SetLevel(_levelpower);
    }
    levelPower = _levelpower;
    energyClaim = _energy;
    const Datamanager* data = Datamanager::instance;
    if (data == nullptr) {
        return;
    }
    const float power = data->GetPower(levelPower);
    const int model = data->GetIdModelMuscle(power);
    if (playerMuscle) {
        playerMuscle->InitMuscle(power, true);
    }
    ff::Random& random = world().random();
    const GameTables& t = data->Tables();
    // Hair, top and legs are drawn separately, so outfits mix freely, but all use the body model
    // that fits the bot's power.
    const SkinPiece* hair =
        SkinPieceAt(t.dataHair, model, Datamanager::RandomIdSkin(t.dataHair.size(), random));
    const SkinPiece* top =
        SkinPieceAt(t.dataBody, model, Datamanager::RandomIdSkin(t.dataBody.size(), random));
    const SkinPiece* legs =
        SkinPieceAt(t.dataLeg, model, Datamanager::RandomIdSkin(t.dataLeg.size(), random));
    if (playerSkin) {
        playerSkin->InitSkin(power, nullptr, hair, top, legs, kSkinDelay, false);
    }
    if (playerMuscle && playerMuscle->bodyCurrent && playerMuscle->bodyCurrent->face) {
        playerMuscle->bodyCurrent->face->material = data->GetEmoji(data->RandomIdEmoji(random));
    }
    if (info) {
        info->transform().SetLocalScale(originSizeStats * data->GetSize(levelPower));
    }
    // Delay reads the model's scale and the body's posUI, so it waits for the body to settle.
    Invoke(kSettleSeconds, [this] { Delay(); });
}

void BotRandomRun::Delay() {
    const float s = anim ? anim->transform().localScale().x : 1.f;
    if (s < 2.f) {
        speedFollowSize = 0.f;
    } else {
        // Only whole steps of scale count: 2.7 is cut to 2, which adds 10 for an agent speed of
        // 20. Below 2 the bot keeps the base speed of 10.
        speedFollowSize = kSpeedPerSize * std::trunc(s);
    }
    if (agent) {
        agent->SetSpeed(speedFollowSize + kBaseSpeed);
    }
    float h = 0.f;
    if (playerMuscle && playerMuscle->bodyCurrent && playerMuscle->bodyCurrent->posUI) {
        h = playerMuscle->bodyCurrent->posUI->transform().position().y;
    }
    if (info) {
        info->transform().SetLocalPosition({0.f, h + 1.f, 0.f});
    }
}

// Also shows the info again after ForceDead has hidden it, so Respawn depends on this call. When
// no names are loaded it returns early and the info stays as it was.
void BotRandomRun::RandomName() {
    const Datamanager* data = Datamanager::instance;
    if (data == nullptr || data->Tables().fakeName.fakeName.empty() || !info) {
        return;
    }
    const auto& names = data->Tables().fakeName.fakeName;
    // The integer Range leaves out its upper bound, so the size itself is never picked.
    const dataFakeName& entry =
        names[static_cast<std::size_t>(world().random().Range(0, static_cast<int>(names.size())))];
    info->SetName(" " + entry.Name);
    if (BattleGroundManager::instance != nullptr) {
        for (const FlagSprite& sprite : BattleGroundManager::instance->flags) {
            if (sprite.name == entry.Country) {
                info->ShowFlag(sprite);
            }
        }
    }
    info->gameObject().SetActive(true);
}

// Unlike the manager's version this passes no snap distance to the mesh query. The result is empty
// when there is no mesh, and callers then leave the bot where it is.
std::optional<glm::vec3> BotRandomRun::RandomPoint(glm::vec3 centre, float radius) const {
    const auto* navigation = world().GetService<ff::NavigationSystem>();
    if (navigation == nullptr || navigation->mesh() == nullptr) {
        return std::nullopt;
    }
    const glm::vec3 u = world().random().InsideUnitSphere();
    return navigation->mesh()->FindNearest(
        {centre.x + u.x * radius, BattleGroundManager::kSpawnHeight, centre.z + u.z * radius});
}

void BotRandomRun::Update() {
    // Checked before isDead, so a pause stops the agents of dead bots as well. Wander lifts the
    // stop again once play goes on.
    if (BattleGroundManager::Paused()) {
        if (agent && agent->isOnNavMesh()) {
            agent->SetStopped(true);
        }
        return;
    }
    if (isDead) {
        return;
    }
    if (!Fighting()) {
        Wander();
    } else {
        Fight();
    }
}

void BotRandomRun::Wander() {
    // Waiting for the Move state keeps the bot from sliding about while a punch or another
    // animation is still playing.
    if (!agent || !anim || anim->CurrentStateName() != "Move") {
        return;
    }
    agent->SetStopped(false);
    // A new goal is chosen only on arrival; until then the current path is kept.
    if (agent->remainingDistance() > agent->stoppingDistance()) {
        return;
    }
    ff::Random& random = world().random();
    // About half the goals are random points around the center, the rest are corners of the map.
    // If the chosen kind is not available, the bot tries again next frame.
    if (random.Range(0.f, 1.f) <= 0.5f) {
        if (!center) {
            return;
        }
        if (const auto point = RandomPoint(center->transform().position(), range)) {
            agent->SetDestination(*point);
        }
        return;
    }
    if (!cornerMap || cornerMap->transform().children().empty()) {
        return;
    }
    const auto& corners = cornerMap->transform().children();
    const int i = random.Range(0, static_cast<int>(corners.size()));
    agent->SetDestination(corners[static_cast<std::size_t>(i)]->position());
}

// Turns about the vertical axis only, so a height difference doesn't tilt the bot. Taking atan2 of
// x over z makes +Z zero degrees and +X 90. A target straight above or below gives no direction
// and leaves the rotation alone.
void BotRandomRun::Face(glm::vec3 at) {
    const glm::vec3 to = at - transform().position();
    if (to.x != 0.f || to.z != 0.f) {
        transform().SetEulerAngles({0.f, glm::degrees(std::atan2(to.x, to.z)), 0.f});
    }
}

void BotRandomRun::Play(const char* state) {
    if (anim) {
        anim->Play(state);
    }
}

// Runs each frame of a fight and only shows it; the outcome falls in Attack.
void BotRandomRun::Fight() {
    if (agent && agent->isOnNavMesh()) {
        agent->SetStopped(true);
    }
    if (targetAI) {
        Face(targetAI->transform().position());
        // Punch is for a weaker opponent; an equal or stronger one gets Combo.
        Play(targetAI->levelPower < levelPower ? "Punch" : "Combo");
        // The opponent may have been beaten in the meantime. Dropping it frees this bot, and Move
        // lets Wander take over.
        if (targetAI->isDead) {
            targetAI.Reset();
            Play("Move");
        }
    }
    if (player) {
        Face(player->transform().position());
        Play(player->levelPower < levelPower ? "Punch" : "Combo");
        if (player->isDead) {
            player.Reset();
            Play("Move");
        }
    }
}

void BotRandomRun::LateUpdate() {
    if (anim) {
        anim->SetFloat("speedMove", BattleGroundManager::Paused() ? 0.f : maxMagnitude);
    }
}

void BotRandomRun::OnTriggerEnter(ff::GameObject& other) {
    if (isDead) {
        return;
    }
    if (other.CompareTag("botIO") && !Fighting()) {
        BotRandomRun* o = other.GetComponent<BotRandomRun>();
        // Both sides must be free and alive, so a third bot can't break into a running fight.
        // Setting both handles here starts the fight on both sides at once, whichever trigger
        // fires first.
        if (o != nullptr && o != this && !o->Fighting() && !o->isDead) {
            o->targetAI = handle<BotRandomRun>();
            targetAI = o->handle<BotRandomRun>();
        }
    }
    if (other.CompareTag("Player") && !Fighting()) {
        auto* p = other.GetComponent<MainCharInMiniGameIO>();
        if (p != nullptr && !p->target && !p->isDead) {
            // The player is told first, then this bot remembers the player, so both know their
            // opponent.
            p->SetEnemy(*this);
            player = p->handle<MainCharInMiniGameIO>();
        }
    }
}

// Gives the body's effect point i, or the bot's own position when the body, the index or the point
// is missing, so a bad event number still shows an effect.
glm::vec3 BotRandomRun::EffectPoint(int i) const {
    if (playerMuscle && playerMuscle->bodyCurrent) {
        const auto& points = playerMuscle->bodyCurrent->posEff;
        if (i >= 0 && i < static_cast<int>(points.size()) && points[static_cast<std::size_t>(i)]) {
            return points[static_cast<std::size_t>(i)]->transform().position();
        }
    }
    return transform().position();
}

void BotRandomRun::hit(int i) {
    if (EffectManager::instance != nullptr) {
        EffectManager::instance->SpawnFx(kFxHit, EffectPoint(i));
    }
}

void BotRandomRun::Attack(int i) {
    // Beaten earlier in the same frame, or the battle is over and waits for its result: the
    // blow never lands.
    if (isDead || BattleGroundManager::Paused()) {
        targetAI.Reset();
        player.Reset();
        return;
    }
    if (EffectManager::instance != nullptr) {
        EffectManager::instance->SpawnFx(kFxAttack, EffectPoint(i));
    }
    // Equal bots can beat each other, so at 12 against 12 the one whose blow comes first wins. The
    // player falls only to a strictly higher level. Passing false means no reward is booked.
    if (targetAI && levelPower >= targetAI->levelPower) {
        targetAI->ForceDead(false);
    }
    if (player && player->levelPower < levelPower) {
        player->ForceDead();
    }
    // The fight ends with this blow even if nobody fell.
    targetAI.Reset();
    player.Reset();
}

void BotRandomRun::ForceDead(bool playerKill) {
    // Without this a second blow would book the reward twice and start a second respawn timer.
    if (isDead) {
        return;
    }
    if (collider) {
        // Stops new trigger contacts until Respawn turns it back on.
        collider->SetEnabled(false);
    }
    if (playerKill) {
        BattleGroundManager* arena = BattleGroundManager::instance;
        if (arena != nullptr) {
            arena->KillBot(energyClaim);
        }
        EffectManager* effects = EffectManager::instance;
        if (effects != nullptr && arena != nullptr && arena->playerIO) {
            // The absorb effect flies to the middle of the player's body, or to the player's root
            // when the body has no such point.
            ff::Transform* middle = &arena->playerIO->transform();
            const PlayerController* p = arena->playerIO->player.get();
            if (p != nullptr && p->playerMuscle && p->playerMuscle->bodyCurrent &&
                p->playerMuscle->bodyCurrent->posMiddle) {
                middle = &p->playerMuscle->bodyCurrent->posMiddle->transform();
            }
            const float size =
                Datamanager::instance != nullptr ? Datamanager::instance->GetSize(levelPower) : 1.f;
            effects->SpawnFxMoveTargetAndScale(kFxAbsorb, transform().position(), size, middle, {});
        }
        if (AudioManager::instance != nullptr) {
            AudioManager::instance->PlaySound(sound::kEatEnergy);
        }
    }
    if (info) {
        info->gameObject().SetActive(false);
    }
    if (agent) {
        agent->SetEnabled(false);
    }
    Play("DeadAir");
    isDead = true;
    // First of two timers: after timeRespawn the bot moves to its new place, and kRespawnSeconds
    // later it can fight again.
    Invoke(timeRespawn, [this] { ForceRespawn(); });
}

void BotRandomRun::ForceRespawn() {
    if (center) {
        // If no point is found, the bot comes back where it fell.
        if (const auto point = RandomPoint(center->transform().position(), range)) {
            transform().SetPosition(*point);
            if (agent) {
                agent->Warp(*point);
            }
        }
    }
    Play("Move");
    // The body stays hidden behind the spawn effect while isDead is still true, so the bot can't
    // be drawn into a fight yet.
    Show(body, false);
    Show(fxSpawn, true);
    Invoke(kRespawnSeconds, [this] { Respawn(); });
}

void BotRandomRun::Respawn() {
    RandomName();
    // Opponents from before the death are dropped, or the revived bot would carry on the old
    // fight.
    player.Reset();
    targetAI.Reset();
    isDead = false;
    if (agent) {
        // Turned on only now, after ForceRespawn has moved the bot, so it sets off from the new
        // place.
        agent->SetEnabled(true);
    }
    if (collider) {
        collider->SetEnabled(true);
    }
    Play("Move");
    Show(body, true);
    Show(fxSpawn, false);
}

}  // namespace game
