/*
 * Runs a punching session paid for by an advert. Entering the zone gives the player an action that
 * leads to Offer; a paid advert starts the session, and Update then counts it down, turns taps
 * into rewards and ends it. punching_ gates Update and blocks a second start, while the player
 * handle set by the triggers serves all the later steps. AnimationPunchBag works apart from this:
 * it answers the animation's hit event with shake, sound and effect, and credits nothing.
 */
#include "game/meta/SandBagRv.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/core/CurrencyManager.h"
#include "game/core/EventDispatcher.h"
#include "game/core/PlayerprefSave.h"
#include "game/core/RandomStreams.h"
#include "game/core/SceneEffects.h"
#include "game/data/Datamanager.h"
#include "game/player/ControlMuscle.h"
#include "game/player/PlayerController.h"
#include "game/screens/NotiManager.h"
#include "game/screens/UIController.h"
#include "game/services/AdManager.h"
#include "game/services/AudioManager.h"
#include "game/services/SoundId.h"

#include <algorithm>
#include <vector>

namespace game {

namespace {

// Only the moment of pressing counts, so a held finger or button gives one tap. Several fingers
// landing in the same frame also give one.
bool ScreenTouched(const ff::InputState& input) {
    if (input.GetMouseButtonDown(0)) {
        return true;
    }
    const auto& touches = input.touches();
    return std::any_of(touches.begin(), touches.end(),
                       [](const ff::Touch& t) { return t.phase == ff::TouchPhase::Began; });
}

// Flies a reward from the player to its counter and credits it on landing.
void FlyFromPlayer(ff::World& world, const PlayerController& player, RewardKind kind,
                   float amount) {
    // Kind and amount are copied, because the effect may run this after the function has returned.
    // The UI is looked up at that time for the same reason.
    auto credit = [kind, amount] {
        if (UIController::instance == nullptr) {
            return;
        }
        if (kind == kRewardPower) {
            UIController::instance->UpdatePower(static_cast<int>(amount));
        } else {
            UIController::instance->UpdateEnergy(amount);
        }
    };
    if (SceneEffects* effects = world.GetService<SceneEffects>()) {
        effects->FlyReward(kind, amount, player.gameObject().transform(), credit);
    } else {
        // Without the effects service there is no flight to wait for, so the reward is credited at
        // once.
        credit();
    }
}

}  // namespace

void SandBagRv::Awake() {
    random_ = world().RandomStream(static_cast<std::uint64_t>(RandomStream::PunchBag));
}

void SandBagRv::Start() {
    if (circle) {
        // The resting scale is kept as the base of both tweens, so repeated entries don't add up:
        // a ring of 10 goes to 11 and back to 10, not on to 12.1.
        ringScale_ = circle->transform().localScale();
    }
}

PlayerController* SandBagRv::Entering(ff::GameObject& other) {
    if (!other.CompareTag("Player")) {
        return nullptr;
    }
    // The tag is tested on the touching object itself, while the controller may sit on one of its
    // parents.
    return other.GetComponentInParent<PlayerController>();
}

void SandBagRv::SwellRing(bool in) {
    if (circle) {
        ff::DoScale(circle->transform(), in ? ringScale_ * kRingSwell : ringScale_, kRingSeconds)
            .SetEase(ff::Ease::OutBack);
    }
}

void SandBagRv::OnTriggerEnter(ff::GameObject& other) {
    PlayerController* entering = Entering(other);
    if (entering == nullptr || entering->isPunchBag) {
        return;  // punching already: no second offer
    }
    SwellRing(true);
    player = entering->handle<PlayerController>();
    player->areaAction = [self = handle<SandBagRv>()] {
        if (self) {
            self->Offer();
        }
    };
}

// Leaving withdraws the offer but keeps the player handle, so an advert already asked for can
// still start the punching.
void SandBagRv::OnTriggerExit(ff::GameObject& other) {
    PlayerController* leaving = Entering(other);
    if (leaving == nullptr) {
        return;
    }
    SwellRing(false);
    player = leaving->handle<PlayerController>();
    player->areaAction = nullptr;
}

void SandBagRv::Offer() {
    if (player) {
        // Taken away first, so one entry gives one offer; the action returns when the player
        // enters the zone again.
        player->areaAction = nullptr;
    }
    const Datamanager* data = Datamanager::instance;
    const float energy = data != nullptr ? data->GetEnergy(PlayerprefSave::LevelPower()) : 0.f;
    // A fifth of the energy at the saved power level, but at least 1: 40 gives 8, and 3 gives 1
    // instead of 0.6. It is worked out here, so power gained during the session doesn't raise it.
    energyReward = std::max(1.f, energy / kEnergyDivisor);
    if (AdManager::Instance == nullptr) {
        ShowToast("Ads not available!");
        return;
    }
    AdManager::Instance->ShowReward(
        [self = handle<SandBagRv>()] {
            if (self) {
                self->StartPunching();
            }
        },
        [] { ShowToast("Ads not available!"); }, kPlacement);
}

void SandBagRv::StartPunching() {
    if (!player || punching_) {
        return;  // the player is gone, or an advert paid twice
    }
    Show(objtime, true);
    Show(objIconAds, false);
    Show(CameraPunch, true);
    timePunch = kPunchSeconds;
    player->TurnOnPunchBag(posIn.get(), AnimPunchBag);
    if (posLookAt) {
        glm::vec3 at = posLookAt->transform().position();
        // The target is levelled to the player's own height, so the player turns towards it
        // without tilting up or down.
        at.y = player->gameObject().transform().position().y;
        player->gameObject().transform().LookAt(at);
    }
    // A cooldown of zero lets the first tap count at once, and a zero count drops taps left over
    // from an earlier session.
    timeTemp = 0.f;
    totalPunch = 0;
    punching_ = true;
}

void SandBagRv::Update() {
    if (!punching_) {
        return;
    }
    const float dt = world().time().deltaTime;
    timePunch -= dt;
    timeTemp -= dt;
    if (txttime) {
        txttime->text = CurrencyManager::ConvertTime(static_cast<int>(timePunch));
    }
    // timeTemp is the cooldown between counted taps. A tap that comes while it is above zero is
    // dropped, not queued, so at 0.3 s about three taps a second can pay.
    if (timeTemp <= 0.f && ScreenTouched(world().input())) {
        CountPunch();
    }
    // The clock shows whole seconds cut down, so 0.9 reads as 0 and the session ends as that is
    // reached, a little over 29 s after a start at 30. Taps are checked first, so one in the last
    // frame still pays.
    if (timePunch < 1.f) {
        StopPunching();
    }
}

void SandBagRv::CountPunch() {
    timeTemp = timeDeltaPunch;
    ++totalPunch;
    if (!player) {
        return;
    }
    if (ControlMuscle* muscle = player->playerMuscle.get(); muscle != nullptr && muscle->anim) {
        ff::Animator* anim = muscle->anim.get();
        // The number is set before the trigger, so the chosen variant is in place when the trigger
        // is taken up.
        anim->SetInteger("IdPunchBag", random_.Range(0, 2));
        anim->SetTrigger("PunchBag");
    }
    FlyFromPlayer(world(), *player, kRewardEnergy, energyReward);
    // The fifth tap pays its energy as well as the power level, and the count restarts, so the
    // next level comes with the tenth.
    if (totalPunch == kPunchesPerPower) {
        FlyFromPlayer(world(), *player, kRewardPower, 1.f);
        totalPunch = 0;
    }
}

// The camera, clock and advert icon are put back even if the player is gone; only the player's own
// part is skipped.
void SandBagRv::StopPunching() {
    punching_ = false;
    Show(CameraPunch, false);
    Show(objtime, false);
    if (player) {
        player->TurnOffPunchBag(posOut.get());
    }
    Show(objIconAds, true);
}

void AnimationPunchBag::OnAnimationEvent(std::string_view name, int intParameter) {
    if (name == "Punch") {
        Punch(intParameter);
    }
}

// The shake goes out before the player is checked, so it doesn't depend on one.
void AnimationPunchBag::Punch(int idHand) {
    PostEvent<EventID::ShakeCamera>(*this, TypeShakeCam::shakenormal);
    if (!player) {
        return;
    }
    if (ff::Animator* bag = player->animPunchBag.get()) {
        bag->Play("Punched", 0.f);
    }
    if (AudioManager::instance != nullptr) {
        AudioManager::instance->PlayRandomSound(
            std::vector<int>(sound::kPunchBagHits.begin(), sound::kPunchBagHits.end()));
    }
    const ControlMuscle* muscle = player->playerMuscle.get();
    const BodyConfig* body = muscle != nullptr ? muscle->bodyCurrent.get() : nullptr;
    SceneEffects* effects = world().GetService<SceneEffects>();
    // idHand picks the body's effect point, so with two points only 0 and 1 pass. A bad index or
    // an empty slot costs just the hit effect, since the shake and sound have already been
    // started.
    if (body == nullptr || effects == nullptr || idHand < 0 ||
        idHand >= static_cast<int>(body->posEff.size()) || !body->posEff[idHand]) {
        return;
    }
    effects->SpawnFx(kFxHit, body->posEff[static_cast<std::size_t>(idHand)]->transform().position(),
                     1.f);
}

}  // namespace game
