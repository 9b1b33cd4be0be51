#include "game/world/AreaController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Tween.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerprefSave.h"
#include "game/core/StatusAction.h"
#include "game/data/Datamanager.h"
#include "game/player/PlayerController.h"
#include "game/screens/NotiManager.h"
#include "game/screens/UIControllerMain.h"
#include "game/services/AnalyticManager.h"

#include <algorithm>
#include <string>
#include <utility>

namespace game {

ActivityLinks AreaController::links;

namespace {

void Show(const ff::Handle<ff::GameObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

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

void TaskProgress(int idTask, int idMiniGame, int count) {
    if (AreaController::links.updateValueTask) {
        AreaController::links.updateValueTask(idTask, idMiniGame, count);
    }
}

void Call(const std::function<void()>& fn) {
    if (fn) {
        fn();
    }
}

}  // namespace

void AreaController::ArmedAction::operator()() const {
    if (area) {
        area->StartAction();
    }
}

bool AreaController::HasRings() const {
    return typeArea == TypeArea::Train || typeArea == TypeArea::Boxing ||
           typeArea == TypeArea::Slapking || typeArea == TypeArea::Sumo;
}

void AreaController::Start() {
    if (HasRings()) {
        circleScales.clear();
        for (const auto& ring : circle) {
            circleScales.push_back(ring ? ring->transform().localScale() : glm::vec3(1.f));
        }
    }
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
    RegisterListener<EventID::OnChangeStatusAction>(*this, &AreaController::OnChangeStatusAction);
}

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

void AreaController::OnTriggerEnter(ff::GameObject& other) {
    if (!other.CompareTag("Player") || GameManager::instance == nullptr ||
        GameManager::instance->Status() != StatusAction::Free || Datamanager::instance == nullptr) {
        return;
    }
    const float power = Datamanager::instance->GetPower(PlayerprefSave::LevelPower());
    if (power < static_cast<float>(powerToUnlock)) {
        ShowToast("This area unlock at power " + std::to_string(powerToUnlock));
        return;
    }
    auto* entering = other.GetComponentInParent<PlayerController>();
    if (entering == nullptr) {
        return;
    }
    player = entering->handle<PlayerController>();
    switch (typeArea) {
        case TypeArea::Train:
            TweenRings(kTrainRingFactor, kRingSeconds);
            break;
        case TypeArea::Boxing:
        case TypeArea::Slapking:
            TweenRings(kFightRingFactor, kRingSeconds);
            break;
        case TypeArea::Sumo:
            TweenRings(kFightRingFactor, kSumoRingSeconds);
            break;
        default:
            break;
    }
    if (typeArea != TypeArea::Free) {
        entering->areaAction = ArmedAction{handle<AreaController>()};
    }
}

void AreaController::OnTriggerExit(ff::GameObject& other) {
    if (!other.CompareTag("Player")) {
        return;
    }
    TweenRings(1.f, kRingSeconds);
    if (auto* leaving = other.GetComponentInParent<PlayerController>()) {
        player = leaving->handle<PlayerController>();
        // Leaving one of two overlapping areas keeps the other's action armed.
        const auto* armed = leaving->areaAction.target<ArmedAction>();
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
    // An action left armed from before an activity started must not start a second one.
    if (gm == nullptr || gm->Status() != StatusAction::Free) {
        return;
    }
    const auto self = handle<AreaController>();
    switch (typeArea) {
        case TypeArea::Free:
            break;
        case TypeArea::Train:
            gm->ChangeStatus(StatusAction::Train, self);
            AnalyticManager::LogEvent_StartTrain();
            break;
        case TypeArea::IO:
            if (links.moveRadarCamera) {
                links.moveRadarCamera(idMap - 1);
            }
            gm->ChangeStatus(StatusAction::IO, self);
            AnalyticManager::LogEvent_StartIO();
            TaskProgress(1, 0, 1);
            break;
        case TypeArea::Boxing:
            gm->ChangeStatus(StatusAction::Boxing, self);
            Show(camBoxing, true);
            Show(enemyBoxing, true);
            if (links.startBoxing) {
                links.startBoxing(*this);
            }
            AnalyticManager::LogEvent_StartBoxing();
            TaskProgress(0, 1, 1);
            break;
        case TypeArea::Slapking:
            gm->ChangeStatus(StatusAction::Slap, self);
            Show(camSlap1, true);
            Show(camSlap2, false);
            Show(enemySlap, true);
            if (links.startSlap) {
                links.startSlap(*this);
            }
            AnalyticManager::LogEvent_StartSlap();
            TaskProgress(0, 2, 1);
            break;
        case TypeArea::Sumo:
            gm->ChangeStatus(StatusAction::Sumo, self);
            Show(botSumo, true);
            Show(camSumo, true);
            if (links.startSumo) {
                links.startSumo(*this);
            }
            break;
        case TypeArea::FreeForAll:
            gm->ChangeStatus(StatusAction::FreeForAll, self);
            if (links.startFreeForAll) {
                links.startFreeForAll(*this);
            }
            TaskProgress(0, 4, 1);
            break;
        case TypeArea::TeamMatch:
            gm->ChangeStatus(StatusAction::TeamMatch, self);
            TaskProgress(0, 6, 1);
            break;
        case TypeArea::BossFight:
            gm->ChangeStatus(StatusAction::BossFight, self);
            TaskProgress(0, 5, 1);
            break;
    }
}

void AreaController::OnChangeStatusAction(const MesssageChangeStatusAction& m) {
    if (m.currentArea.get() == this) {
        EnterActivity(m);
    }
    if (m.oldArea.get() == this && player) {
        LeaveActivity(m);
    }
}

ff::Sequence AreaController::PrepareBattle() {
    Call(links.setBattleFighting);
    co_await ff::Wait{kBotsDelay};
    if (links.createBattleBots) {
        links.createBattleBots(*this);
    }
    co_await ff::Wait{kBotsSettle};
}

void AreaController::EnterActivity(const MesssageChangeStatusAction& m) {
    ff::Log::Write("in area: " + std::string(TypeAreaName(typeArea)));
    const auto p = player;
    const auto in = posInArea;
    switch (m.currentStatus) {
        case StatusAction::Train:
            // The machine's camera frames the exercise once the screen is covered; it is
            // hidden again when the training ends.
            ThroughFade([p, in, rotation = rotatePlayerTrain, cam = camTraining] {
                TeleportTo(p, in);
                if (p) {
                    p->transform().SetEulerAngles(rotation);
                }
                Show(cam, true);
            });
            break;
        case StatusAction::IO:
            if (gateIO) {
                ff::DoLocalMoveY(gateIO->transform(), kGateClosed, kGateCloseSeconds);
            }
            StartSequence(PrepareBattle());
            break;
        case StatusAction::Boxing:
            ShowAll(objDecorBoxing, false);
            ThroughFade(
                [p, in, rotation = rotatePlayerBoxing] { PlaceFacing(p, in, rotation, {}); });
            break;
        case StatusAction::Slap:
            ShowAll(objDecorSlap, false);
            ThroughFade([p, in, rotation = rotatePlayerSlap, set = animatorControllerSlap] {
                PlaceFacing(p, in, rotation, set);
            });
            break;
        case StatusAction::Sumo:
            ShowAll(objDecorSumo, false);
            ThroughFade([p, in, rotation = rotateSumo, set = animatorControllerSumo] {
                PlaceFacing(p, in, rotation, set);
            });
            break;
        case StatusAction::FreeForAll:
        case StatusAction::TeamMatch:
        case StatusAction::BossFight:
            ThroughFade([p, in] { TeleportTo(p, in); });
            break;
        case StatusAction::Free:
            break;
    }
}

void AreaController::LeaveActivity(const MesssageChangeStatusAction& m) {
    ff::Log::Write("out area: " + std::string(TypeAreaName(typeArea)));
    const StatusAction last = m.lastStatus;
    ThroughFade([self = handle<AreaController>(), last] {
        if (!self) {
            return;
        }
        TeleportTo(self->player, self->posOutArea);
        self->player.Reset();
        if (last == StatusAction::Sumo) {
            ShowAll(self->objDecorSumo, true);
        } else if (last == StatusAction::Slap) {
            ShowAll(self->objDecorSlap, true);
        } else if (last == StatusAction::Boxing) {
            ShowAll(self->objDecorBoxing, true);
        }
    });
    switch (last) {
        case StatusAction::Train:
            if (PlayerprefSave::TypeTutorial() == 0) {
                PlayerprefSave::SetTypeTutorial(1);
            }
            Show(camTraining, false);
            Call(links.showInterTrainingBack);
            AnalyticManager::LogEvent_EndTrain();
            break;
        case StatusAction::IO:
            Call(links.exitBattleGround);
            SetLocalHeight(gateIO, kGateOpen);
            if (PlayerprefSave::TypeTutorial() == 1) {
                PlayerprefSave::SetTypeTutorial(2);
            }
            Call(links.showInterMiniGameBack);
            AnalyticManager::LogEvent_EndIO();
            break;
        case StatusAction::Boxing:
            Show(enemyBoxing, false);
            Show(camBoxing, false);
            Call(links.showInterMiniGameBack);
            AnalyticManager::LogEvent_endBoxing();
            break;
        case StatusAction::Slap:
            if (player) {
                player->ChangeAnimatorController(player->animatorDefault);
            }
            Show(enemySlap, false);
            Show(camSlap1, false);
            Show(camSlap2, false);
            Call(links.showInterMiniGameBack);
            AnalyticManager::LogEvent_endSlap();
            break;
        case StatusAction::Sumo:
            if (player) {
                player->ChangeAnimatorController(player->animatorDefault);
            }
            Show(botSumo, false);
            Show(camSumo, false);
            Call(links.showInterMiniGameBack);
            break;
        case StatusAction::FreeForAll:
        case StatusAction::TeamMatch:
        case StatusAction::BossFight:
            Call(links.showInterMiniGameBack);
            break;
        case StatusAction::Free:
            break;
    }
}

}  // namespace game
