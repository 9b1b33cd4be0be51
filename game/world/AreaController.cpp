/*
 * Takes the player into an area's activity and out again. OnTriggerEnter checks the unlock power
 * and arms an action on the player; running it calls StartAction, which changes the game status
 * and calls the mini-game's starter from links. The status message then reaches
 * OnChangeStatusAction, where the area named as current places the player inside and the area
 * named as old puts him out and tidies its props. The stored player handle is shared by these
 * steps, and the work that moves the player runs under the screen's fade.
 */
#include "game/world/AreaController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerprefSave.h"
#include "game/core/StatusAction.h"
#include "game/data/Datamanager.h"
#include "game/player/PlayerController.h"
#include "game/player/TrainingSpot.h"
#include "game/screens/NotiManager.h"
#include "game/screens/UIControllerMain.h"
#include "game/services/AnalyticManager.h"

#include <algorithm>
#include <string>
#include <utility>

namespace game {

ActivityLinks AreaController::links;

namespace {

// Reads a training area's spot for the player; it holds nothing, so every world shares it.
class AreaSpotReader final : public TrainingSpotReader {
  public:
    TrainingSpot Read(const AreaController& area) const override {
        return {area.idEx, area.idWeight};
    }
};
AreaSpotReader spotReader;

void ShowAll(const std::vector<ff::Handle<ff::GameObject>>& objects, bool shown) {
    for (const auto& o : objects) {
        Show(o, shown);
    }
}

// Runs the step under the main screen's fade, or at once when there is no main screen.
void ThroughFade(std::function<void()> step) {
    if (UIControllerMain* screen = UIControllerMain::Get()) {
        screen->Fade(std::move(step));
    } else {
        step();
    }
}

void TeleportTo(const ff::Handle<PlayerController>& player,
                const ff::Handle<ff::GameObject>& node) {
    if (player && node) {
        player->Teleport(node.get());
    }
}

// A fighting spot: the activity's animation set (when it has one), the player at the spot,
// turned as the spot says.
void PlaceFacing(const ff::Handle<PlayerController>& p, const ff::Handle<ff::GameObject>& in,
                 glm::vec3 rotation, const std::shared_ptr<const ff::AnimatorController>& set) {
    if (p && set) {
        p->ChangeAnimatorController(set);
    }
    TeleportTo(p, in);
    if (p) {
        p->transform().SetLocalEulerAngles(rotation);
    }
}

void SetLocalHeight(const ff::Handle<ff::GameObject>& node, float y) {
    if (node) {
        glm::vec3 p = node->transform().localPosition();
        p.y = y;
        node->transform().SetLocalPosition(p);
    }
}

// Calling an empty std::function throws, and a link is empty while its owner does not exist, so
// links are called through these two helpers.
void Call(const std::function<void()>& fn) {
    if (fn) {
        fn();
    }
}

void Call(const std::function<void(AreaController&)>& fn, AreaController& area) {
    if (fn) {
        fn(area);
    }
}

}  // namespace

// The action can outlive its area, since the player holds it; with the area gone it does nothing.
void AreaController::ArmedAction::operator()() const {
    if (area) {
        area->StartAction();
    }
}

// An area has rings to animate only when its activity gives a factor above 0; a free area has no
// activity and so none.
bool AreaController::HasRings() const {
    const Activity* activity = ActivityOfArea(typeArea);
    return activity != nullptr && activity->ringFactor > 0.f;
}

void AreaController::Start() {
    if (HasRings()) {
        // The scales set in the scene are kept as the base for each later tween. A missing ring
        // still gets an entry, so that both lists keep the same indexes.
        circleScales.clear();
        for (const auto& ring : circle) {
            circleScales.push_back(ring ? ring->transform().localScale() : glm::vec3(1.f));
        }
    }
    // The slap and boxing opponents stay hidden until ShowStartProps brings them out.
    if (typeArea == TypeArea::Slapking) {
        Show(enemySlap, false);
    }
    if (typeArea == TypeArea::Boxing) {
        Show(enemyBoxing, false);
    }
    if (typeArea == TypeArea::IO && idMap == 1) {
        // A brand-new player cannot enter the battle ground before the first training.
        SetLocalHeight(gateIO, PlayerprefSave::TypeTutorial() != 0 ? kGateOpen : kGateClosed);
    }
}

void AreaController::OnEnable() {
    // Each area sets the same reader, so it does not matter which one is enabled first or last.
    world().SetService<TrainingSpotReader>(&spotReader);
    RegisterListener<EventID::OnChangeStatusAction>(*this, &AreaController::OnChangeStatusAction);
}

// The factor applies to the stored scale, not the current one, so repeated visits do not add up: a
// ring of scale 2 goes to 3 at factor 1.5 and back to 2 at factor 1. Areas without rings have no
// stored scales, so the loop runs zero times and OnTriggerExit needs no check.
void AreaController::TweenRings(float factor, float duration) {
    const std::size_t n = std::min(circle.size(), circleScales.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (circle[i]) {
            // A ring still growing would otherwise fight the shrink (the sumo ring takes 2 s).
            ff::DoKill(circle[i]->transform());
            ff::DoScale(circle[i]->transform(), circleScales[i] * factor, duration);
        }
    }
}

// Entering starts nothing by itself; it only leaves an action with the player. This works only in
// the Free status, so triggers touched during an activity are ignored.
void AreaController::OnTriggerEnter(ff::GameObject& other) {
    if (!other.CompareTag("Player") || GameManager::instance == nullptr ||
        GameManager::instance->Status() != StatusAction::Free || Datamanager::instance == nullptr) {
        return;
    }
    const float power = Datamanager::instance->GetPower(PlayerprefSave::LevelPower());
    // Reaching the number exactly is enough: with powerToUnlock at 50, a power of 50 goes in and
    // 49 gets the message.
    if (power < static_cast<float>(powerToUnlock)) {
        ShowToast("This area unlock at power " + std::to_string(powerToUnlock));
        return;
    }
    auto* entering = other.GetComponentInParent<PlayerController>();
    if (entering == nullptr) {
        return;
    }
    // Kept for the later steps, which have no collider to find the player from.
    player = entering->handle<PlayerController>();
    const Activity* activity = ActivityOfArea(typeArea);
    if (activity == nullptr) {
        return;  // a free area arms nothing
    }
    if (HasRings()) {
        TweenRings(activity->ringFactor, activity->ringSeconds);
    }
    // Replaces an action armed by another area, so where two overlap the one entered last counts.
    entering->areaAction = ArmedAction{handle<AreaController>()};
}

void AreaController::OnTriggerExit(ff::GameObject& other) {
    if (!other.CompareTag("Player")) {
        return;
    }
    // The rings go back whatever the status is, so they also shrink when the player leaves during
    // an activity.
    TweenRings(1.f, kRingSeconds);
    if (auto* leaving = other.GetComponentInParent<PlayerController>()) {
        player = leaving->handle<PlayerController>();
        // Leaving one of two overlapping areas keeps the other's action armed.
        const auto* armed = leaving->areaAction.target<ArmedAction>();
        // target gives null when nothing is armed or when the action is of another type; both
        // cases are cleared as well.
        if (armed == nullptr || armed->area.get() == this) {
            leaving->areaAction = nullptr;
        }
    }
}

void AreaController::StartAction() {
    // The action may be the very callback being run: nothing of it is touched after this.
    if (player) {
        player->areaAction = nullptr;
    }
    GameManager* gm = GameManager::instance;
    const Activity* activity = ActivityOfArea(typeArea);
    // An action left armed from before an activity started must not start a second one.
    if (gm == nullptr || gm->Status() != StatusAction::Free || activity == nullptr) {
        return;
    }
    const ActivityStarter* starter = links.StarterOf(activity->status);
    // This return comes before the status change, so the player stays Free and can walk on.
    if (activity->needsStarter && starter == nullptr) {
        ff::Log::Write(std::string(activity->name) +
                       " is not in the game yet: the area stays closed");
        return;
    }
    if (starter != nullptr) {
        Call(starter->prepare, *this);
    }
    // The area passes its own handle, and OnChangeStatusAction later compares it with this to know
    // which area is meant.
    gm->ChangeStatus(activity->status, handle<AreaController>());
    // Has to come before the starter: in sumo it shows the bot's object, which the starter then
    // places and prepares for the bout.
    ShowStartProps();
    if (starter != nullptr) {
        Call(starter->start, *this);
    }
    if (!activity->startEvent.empty()) {
        AnalyticManager::LogEvent(std::string(activity->startEvent));
    }
    // One start counts as one step of the task, whatever the result of the game.
    if (activity->task && links.updateValueTask) {
        links.updateValueTask(activity->task->idTask, activity->task->idMiniGame, 1);
    }
}

void AreaController::ShowStartProps() {
    // The switches over typeArea have no default, so a compiler with that warning turned on points
    // to each of them when a new area type is added.
    switch (typeArea) {
        case TypeArea::Boxing:
            Show(camBoxing, true);
            Show(enemyBoxing, true);
            break;
        case TypeArea::Slapking:
            Show(camSlap1, true);
            Show(camSlap2, false);
            Show(enemySlap, true);
            break;
        case TypeArea::Sumo:
            Show(botSumo, true);
            Show(camSumo, true);
            break;
        case TypeArea::Free:
        case TypeArea::Train:
        case TypeArea::IO:
        case TypeArea::FreeForAll:
        case TypeArea::TeamMatch:
        case TypeArea::BossFight:
            break;
    }
}

// Each enabled area gets each status change and picks out its own part. Leaving also needs the
// player, whose handle is dropped once he is outside, so the same visit is not left twice.
void AreaController::OnChangeStatusAction(const MesssageChangeStatusAction& m) {
    if (m.currentArea.get() == this) {
        EnterActivity();
    }
    if (m.oldArea.get() == this && player) {
        LeaveActivity();
    }
}

const std::vector<ff::Handle<ff::GameObject>>* AreaController::Decor() const {
    switch (typeArea) {
        case TypeArea::Boxing:
            return &objDecorBoxing;
        case TypeArea::Slapking:
            return &objDecorSlap;
        case TypeArea::Sumo:
            return &objDecorSumo;
        case TypeArea::Free:
        case TypeArea::Train:
        case TypeArea::IO:
        case TypeArea::FreeForAll:
        case TypeArea::TeamMatch:
        case TypeArea::BossFight:
            return nullptr;
    }
    return nullptr;
}

// The sequence sleeps between its steps, so the bots are created kBotsDelay after the fighting
// flag is set without holding up the frame.
ff::Sequence AreaController::PrepareBattle() {
    Call(links.setBattleFighting);
    co_await ff::Wait{kBotsDelay};
    Call(links.createBattleBots, *this);
    co_await ff::Wait{kBotsSettle};
}

void AreaController::EnterActivity() {
    ff::Log::Write("in area: " + std::string(TypeAreaName(typeArea)));
    // The decor goes at once, while the player is moved only when the fade runs its step; on the
    // way out it returns in the same step as the player.
    if (const auto* decor = Decor()) {
        ShowAll(*decor, false);
    }
    const Activity* activity = ActivityOfArea(typeArea);
    if (activity != nullptr && activity->fadesIn) {
        // The fade may run the step later, so it holds a handle and checks that the area still
        // exists.
        ThroughFade([self = handle<AreaController>()] {
            if (self) {
                self->PlaceInside();
            }
        });
    }
    if (typeArea == TypeArea::IO) {
        if (gateIO) {
            // The gate slides shut here behind the player; TidyUpProps later sets it open in one
            // step, without a tween.
            ff::DoLocalMoveY(gateIO->transform(), kGateClosed, kGateCloseSeconds);
        }
        StartSequence(PrepareBattle());
    }
}

void AreaController::PlaceInside() {
    switch (typeArea) {
        case TypeArea::Train:
            // The machine's camera frames the exercise once the screen is covered; it is
            // hidden again when the training ends.
            TeleportTo(player, posInArea);
            if (player) {
                // World angles are used for the machine, while PlaceFacing turns the player by
                // local ones, so the two kinds of rotation fields cannot be swapped freely.
                player->transform().SetEulerAngles(rotatePlayerTrain);
            }
            Show(camTraining, true);
            break;
        case TypeArea::Boxing:
            // The empty set makes PlaceFacing skip the animator change, so boxing keeps the one
            // the player already has.
            PlaceFacing(player, posInArea, rotatePlayerBoxing, {});
            break;
        case TypeArea::Slapking:
            PlaceFacing(player, posInArea, rotatePlayerSlap, animatorControllerSlap);
            break;
        case TypeArea::Sumo:
            PlaceFacing(player, posInArea, rotateSumo, animatorControllerSumo);
            break;
        case TypeArea::FreeForAll:
        case TypeArea::TeamMatch:
        case TypeArea::BossFight:
            TeleportTo(player, posInArea);
            break;
        case TypeArea::Free:
        case TypeArea::IO:
            break;
    }
}

void AreaController::LeaveActivity() {
    ff::Log::Write("out area: " + std::string(TypeAreaName(typeArea)));
    ThroughFade([self = handle<AreaController>()] {
        if (!self) {
            return;
        }
        // The handle is dropped only after the teleport, which still needs it.
        TeleportTo(self->player, self->posOutArea);
        self->player.Reset();
        if (const auto* decor = self->Decor()) {
            ShowAll(*decor, true);
        }
    });
    const Activity* activity = ActivityOfArea(typeArea);
    if (activity == nullptr) {
        return;
    }
    TidyUpProps();
    if (activity->restoresAnimator && player) {
        player->ChangeAnimatorController(player->animatorDefault);
    }
    // The activity's own entry says which advert pacing to call; a link that is not filled is
    // skipped.
    switch (activity->interstitial) {
        case ActivityInterstitial::AfterTraining:
            Call(links.showInterTrainingBack);
            break;
        case ActivityInterstitial::AfterMiniGame:
            Call(links.showInterMiniGameBack);
            break;
        case ActivityInterstitial::None:
            break;
    }
    if (!activity->endEvent.empty()) {
        AnalyticManager::LogEvent(std::string(activity->endEvent));
    }
}

void AreaController::TidyUpProps() {
    switch (typeArea) {
        case TypeArea::Train:
            // The tutorial step only moves forward: the first finished training takes it from 0 to
            // 1, which makes Start open the gate, and leaving the battle ground takes it from 1 to
            // 2. The equality tests keep later visits from setting it back.
            if (PlayerprefSave::TypeTutorial() == 0) {
                PlayerprefSave::SetTypeTutorial(1);
            }
            Show(camTraining, false);
            break;
        case TypeArea::IO:
            Call(links.exitBattleGround);
            SetLocalHeight(gateIO, kGateOpen);
            if (PlayerprefSave::TypeTutorial() == 1) {
                PlayerprefSave::SetTypeTutorial(2);
            }
            break;
        case TypeArea::Boxing:
            Show(enemyBoxing, false);
            Show(camBoxing, false);
            break;
        case TypeArea::Slapking:
            Show(enemySlap, false);
            // Both cameras are switched off, so it does not matter which of them was on at the
            // end.
            Show(camSlap1, false);
            Show(camSlap2, false);
            break;
        case TypeArea::Sumo:
            Show(botSumo, false);
            Show(camSumo, false);
            break;
        case TypeArea::Free:
        case TypeArea::FreeForAll:
        case TypeArea::TeamMatch:
        case TypeArea::BossFight:
            break;
    }
}

}  // namespace game
