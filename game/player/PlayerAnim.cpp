/*
 * Runs the player's exercise and charges energy for it. StartTrain sets the animator going;
 * Training then pays at the effort of a repetition, EndTrain pauses at its end, and Update sets
 * the speed and face again while energy lasts. Training hands the level gain to FlyPower, which
 * applies it when the flight lands. Cost and Broke read the stored level and energy afresh on each
 * call, so the price follows a level gained meanwhile.
 */
#include "game/player/PlayerAnim.h"

#include "engine/animation/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIElement.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerprefSave.h"
#include "game/core/SceneEffects.h"
#include "game/data/Datamanager.h"
#include "game/player/ControlMuscle.h"
#include "game/player/MoreEnergyOffer.h"
#include "game/player/PlayerController.h"
#include "game/player/TrainingSpot.h"
#include "game/screens/UIController.h"
#include "game/screens/UIControllerMain.h"
#include "game/services/AnalyticManager.h"
#include "game/services/AudioManager.h"
#include "game/services/SoundId.h"

namespace game {
namespace {

// The more-energy offer is worth this many repetitions.
constexpr float kOfferCostFactor = 10.f;
constexpr int kFxRepetition = 3;
constexpr float kFxScaleFactor = 3.f;
constexpr float kSpeedPaused = 0.f;
constexpr float kSpeedNormal = 1.f;
constexpr float kSpeedFast = 3.f;

bool PrimaryPointerPressed(const ff::InputState& input) {
    // A press counts only in the frame it begins, from the mouse or the first touch.
    if (input.GetMouseButtonDown(0)) {
        return true;
    }
    const auto& touches = input.touches();
    return !touches.empty() && touches.front().phase == ff::TouchPhase::Began;
}

}  // namespace

void PlayerAnim::Awake() {
    if (auto* p = gameObject().GetComponent<PlayerController>()) {
        player_ = p->handle<PlayerController>();
    }
}

float PlayerAnim::Cost() {
    const Datamanager* data = Datamanager::instance;
    // Without game data a repetition costs 0, so it can be paid with any energy that is not
    // negative.
    return data != nullptr ? data->GetEnergy(PlayerprefSave::LevelPower()) : 0.f;
}

bool PlayerAnim::Broke() {
    // Strictly greater: a cost of 5 with 5 energy left can still be paid.
    return Cost() > PlayerprefSave::Energy();
}

void PlayerAnim::OfferMoreEnergy() {
    const UIController* ui = UIController::instance;
    if (ui == nullptr || !ui->CanvasTraining) {
        return;
    }
    if (auto* offer = ui->CanvasTraining->GetComponentInChildren<MoreEnergyOffer>(true)) {
        // With a cost of 5 per repetition the offer is for 50 energy.
        offer->ShowPopupMoreEnergy(Cost() * kOfferCostFactor);
    }
}

void PlayerAnim::SetFace(int id) {
    if (player_) {
        player_->ChangeEmoji(id);
    }
}

void PlayerAnim::StartTrain() {
    if (anim) {
        // The exercise number is set before the trigger, so the transition already sees it. With
        // no spot the animator keeps the number it had.
        if (const auto spot = CurrentTrainingSpot(world())) {
            anim->SetInteger("IdEx", spot->idEx);
        }
        anim->SetTrigger("train");
    }
    isTraining = true;
    // The animation is triggered even when the first repetition cannot be paid; the offer then
    // opens right away.
    if (Broke()) {
        OfferMoreEnergy();
    }
}

void PlayerAnim::Training() {
    // An effort that cannot be paid changes nothing: no energy taken, no count, no reward.
    if (Broke()) {
        return;
    }
    MoveCharacterMarker();
    // Read once and kept, so the energy taken and energySpent agree even if the price changes in
    // between.
    const float cost = Cost();
    if (UIController::instance != nullptr) {
        UIController::instance->UpdateEnergy(-cost);
    }
    ++repetitionsPaid;
    energySpent += cost;
    FlyPower();
    if (AudioManager::instance != nullptr) {
        AudioManager::instance->PlaySound(sound::kRepetition);
    }
    SceneEffects* fx = world().GetService<SceneEffects>();
    const Datamanager* data = Datamanager::instance;
    // The effect needs the whole chain down to the head point. If a link is missing only the
    // effect is skipped, as the repetition is already paid and counted.
    if (fx != nullptr && data != nullptr && player_ && player_->playerMuscle &&
        player_->playerMuscle->bodyCurrent && player_->playerMuscle->bodyCurrent->posHead) {
        fx->SpawnFx(kFxRepetition,
                    player_->playerMuscle->bodyCurrent->posHead->transform().position(),
                    data->GetSize(PlayerprefSave::LevelPower()) * kFxScaleFactor);
    }
}

void PlayerAnim::MoveCharacterMarker() {
    UIControllerMain* main = UIControllerMain::Get();
    const ff::Camera* cam = ff::Camera::Main(world());
    if (main == nullptr || cam == nullptr || !main->posCharacterMain) {
        return;
    }
    ff::ui::UIElement& marker = *main->posCharacterMain;
    if (const ff::ui::Canvas* canvas = marker.canvas()) {
        // Goes from world to screen to canvas space; the cast to vec2 drops the depth.
        const glm::vec3 screen = cam->WorldToScreenPoint(transform().position());
        marker.SetCanvasPosition(canvas->ScreenToCanvas(glm::vec2(screen)));
    }
}

void PlayerAnim::FlyPower() {
    // The callback captures the world and not this component, so it does not depend on the
    // component when the flight lands.
    ff::World* w = &world();
    // The level rises when the flight lands, not at the effort.
    auto land = [w] {
        if (UIController::instance != nullptr) {
            UIController::instance->UpdatePower(1);
        }
        EventDispatcher::Instance(*w).PostEvent<EventID::OnChangeLevelPower>();
    };
    SceneEffects* fx = w->GetService<SceneEffects>();
    if (fx == nullptr) {
        // Paid for: without the effects the level still rises, only without its flight.
        land();
        return;
    }
    fx->FlyReward(kRewardPower, 1.f, transform(), std::move(land));
}

void PlayerAnim::EndTrain() {
    // Training has already taken the energy of this repetition, so this asks about the next one.
    if (Broke()) {
        isTraining = false;
        OfferMoreEnergy();
        SetFace(kFaceExhausted);
    }
    if (anim) {
        // With energy left, the pause lasts until the next training Update sets the speed again;
        // when it is short, Update returns early and the pause holds.
        anim->SetFloat("speedTrain", kSpeedPaused);
    }
}

void PlayerAnim::Update() {
    const GameManager* gm = GameManager::instance;
    if (gm == nullptr || gm->Status() != StatusAction::Train) {
        return;
    }
    // A tap restarts the boost at full length instead of adding to it: a second tap 0.4 s into a 1
    // s boost leaves 1 s, not 1.6 s.
    if (PrimaryPointerPressed(world().input())) {
        timeTemp = timeUpSpeed;
        AnalyticManager::LogEvent_TapToSpeed();
    }
    if (Broke()) {
        return;
    }
    // Decided before the countdown, so the frame that uses up the remaining time still runs fast.
    const bool fast = timeTemp > 0.f;
    if (fast) {
        timeTemp -= world().time().deltaTime;
    }
    if (anim) {
        anim->SetFloat("speedTrain", fast ? kSpeedFast : kSpeedNormal);
    }
    SetFace(fast ? kFaceFired : kFaceTraining);
}

void PlayerAnim::TapToSpeed() {
    // A tap without enough energy opens the offer and still sets the boost, which Update does not
    // count down until a repetition can be paid.
    if (Broke()) {
        OfferMoreEnergy();
    }
    timeTemp = timeUpSpeed;
}

void PlayerAnim::ReturnHome() {
    isTraining = false;
    if (anim) {
        anim->SetTrigger("Move");
    }
    SetFace(kFaceNeutral);
}

}  // namespace game
