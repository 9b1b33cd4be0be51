/*
 * Drives the avatar's movement, body, skin, pose and weight components in response to activity
 * changes, power-level changes and booster timers. Start schedules InitPlayer, which stores the
 * model id that later level changes are compared with to decide whether the body must be rebuilt
 * or only rescaled. An activity change sets the control locks at once and, for some activities,
 * leaves the rest to one delayed step held in pendingStep_. Update counts down the face,
 * skateboard and magnet timers, and the punch bag temporarily overrides size and locks until it is
 * turned off.
 */
#include "game/player/PlayerController.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ParticleEmitter.h"
#include "game/core/Activities.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerprefSave.h"
#include "game/data/Datamanager.h"
#include "game/player/ControlMuscle.h"
#include "game/player/ControlSkin.h"
#include "game/player/ControlWeight.h"
#include "game/player/PlayerAnim.h"
#include "game/player/PlayerMove.h"
#include "game/screens/UIControllerMain.h"
#include "game/services/AnalyticManager.h"
#include "game/services/AudioManager.h"
#include "game/services/SoundId.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace game {
namespace {

// Shared by the first set-up and the delayed steps that follow an activity change.
constexpr float kSetUpDelay = 1.f;
// Multiplies the body's size, so a size of 1.2 gives the board a scale of 18.
constexpr float kSkateScale = 15.f;
// Local height of the body while it rides; this value is not multiplied by the body's size.
constexpr float kSkateHeight = 1.f;
// The magnet pulls each pickup at most this far per frame (not per second).
constexpr float kMagnetStep = 5.f;
// The punch bag shows the body at the size of this power (level 300).
constexpr float kPunchBagPower = 301.f;
constexpr float kLevelUpSeconds = 0.2f;

void PlaySound(int id) {
    if (AudioManager::instance != nullptr) {
        AudioManager::instance->PlaySound(id);
    }
}

// Entries with an empty handle are skipped, so the lists may contain gaps.
void ShowAll(const std::vector<ff::Handle<ff::GameObject>>& objects, bool shown) {
    for (const auto& o : objects) {
        if (o) {
            o->SetActive(shown);
        }
    }
}

// Model ids count from 0 while the event names count from 1, so id 1 logs Form2 and id 4 logs
// Form5. Id 0 and ids above 4 log nothing.
void LogFormEvent(int idModel) {
    switch (idModel) {
        case 1:
            AnalyticManager::LogEvent_Unlock_Form2();
            break;
        case 2:
            AnalyticManager::LogEvent_Unlock_Form3();
            break;
        case 3:
            AnalyticManager::LogEvent_Unlock_Form4();
            break;
        case 4:
            AnalyticManager::LogEvent_Unlock_Form5();
            break;
        default:
            break;
    }
}

}  // namespace

void PlayerController::Start() {
    datamanager = Datamanager::instance;
    Invoke(kSetUpDelay, [this] { InitPlayer(); });
}

// Either event can arrive during the second before InitPlayer has run, when idModelPlayer still
// has its default of 0.
void PlayerController::OnEnable() {
    RegisterListener<EventID::OnChangeStatusAction>(*this, &PlayerController::OnChangeStatusAction);
    RegisterListener<EventID::OnChangeLevelPower>(*this, &PlayerController::OnChangeLevelPower);
}

// Size changes and the riding height go to this node, while Teleport moves the controller's own
// node.
ff::Transform* PlayerController::BodyNode() const {
    return playerMuscle ? &playerMuscle->transform() : nullptr;
}

// Prefers the body's animator and falls back to the one the movement holds. The result is null
// when neither exists, so callers must check it.
ff::Animator* PlayerController::Anim() const {
    if (playerMuscle && playerMuscle->anim) {
        return playerMuscle->anim.get();
    }
    return playerMove && playerMove->anim ? playerMove->anim.get() : nullptr;
}

void PlayerController::ShowBoard(bool shown) {
    Show(objSkate, shown);
}

// Overwrites the whole local position, so x and z return to 0 as well.
void PlayerController::SetBodyHeight(float y) {
    if (ff::Transform* body = BodyNode()) {
        body->SetLocalPosition(glm::vec3(0.f, y, 0.f));
    }
}

// Writes both locks together; a caller that wants to keep one of them as it is must set the other
// directly, as the Train case does.
void PlayerController::SetLocks(bool lockMove, bool lockTouch) {
    if (playerMove) {
        playerMove->lockMove = lockMove;
        playerMove->lockTouch = lockTouch;
    }
}

// Only the latest timer is remembered, so an earlier step has to be stopped before this is called,
// or it could no longer be cancelled.
void PlayerController::After(float seconds, void (PlayerController::*step)()) {
    pendingStep_ = Invoke(seconds, [this, step] { (this->*step)(); });
}

// Checks the whole hierarchy, so a body under a hidden parent counts as not shown.
bool PlayerController::BodyShown() const {
    return playerMuscle && playerMuscle->bodyCurrent &&
           playerMuscle->bodyCurrent->gameObject().activeInHierarchy();
}

void PlayerController::InitPlayer() {
    if (datamanager == nullptr) {
        return;
    }
    const int level = PlayerprefSave::LevelPower();
    const float power = datamanager->GetPower(level);
    // Must be set before DressBody, which picks the skin pieces by this id.
    idModelPlayer = datamanager->GetIdModelMuscle(power);
    if (playerMove) {
        // Also releases the movement lock set in PlayerMove::Awake, so the avatar normally stands
        // still until this point.
        playerMove->InitMove(power);
    }
    if (playerMuscle) {
        playerMuscle->InitMuscle(power, true);
    }
    if (objSkate) {
        objSkate->transform().SetLocalScale(glm::vec3(kSkateScale * datamanager->GetSize(level)));
    }
    DressBody();
    // Comes after InitMuscle because the face is written to the muscle's current body.
    ChangeEmoji(kFaceNeutral);
}

// Looks up one piece per slot from the model id and the stored skin id, so it has to run again
// whenever idModelPlayer changes.
void PlayerController::DressBody() {
    if (!playerSkin || datamanager == nullptr) {
        return;
    }
    const GameTables& t = datamanager->Tables();
    const float power = datamanager->GetPower(PlayerprefSave::LevelPower());
    playerSkin->InitSkin(
        power, nullptr,
        SkinPieceAt(t.dataHair, idModelPlayer, PlayerprefSave::GetIDSkinCurrent(TypeSkin::Hair)),
        SkinPieceAt(t.dataBody, idModelPlayer, PlayerprefSave::GetIDSkinCurrent(TypeSkin::Top)),
        SkinPieceAt(t.dataLeg, idModelPlayer, PlayerprefSave::GetIDSkinCurrent(TypeSkin::Bot)), 0.f,
        true);
}

void PlayerController::ChangeEmoji(int id) {
    // Stored before the checks, so a face requested while there is no body is still known when
    // OnChangeLevelPower applies idFaceCurrent again.
    idFaceCurrent = id;
    if (datamanager == nullptr || !playerMuscle || !playerMuscle->bodyCurrent) {
        return;
    }
    if (BodyFace* face = playerMuscle->bodyCurrent->face.get()) {
        face->material = datamanager->GetEmoji(id);
    }
}

void PlayerController::ChangeAnimatorController(
    std::shared_ptr<const ff::AnimatorController> controller) {
    if (ff::Animator* a = Anim()) {
        a->SetController(std::move(controller));
    }
}

void PlayerController::Teleport(const ff::GameObject* target) {
    if (target != nullptr) {
        transform().SetPosition(target->transform().position());
    }
}

void PlayerController::OnChangeStatusAction(const MesssageChangeStatusAction& m) {
    // A step of the activity that was just left must not run in the next one (a training
    // ended within its first second would otherwise start lifting outside training).
    pendingStep_.Stop();
    switch (ActivityOf(m.currentStatus).control) {
        case ActivityControl::Roam:
            // The camera can still be turned during the delay; only walking waits for
            // UnlockControl.
            SetLocks(true, false);
            After(kSetUpDelay, &PlayerController::UnlockControl);
            ResizeOrigin();
            EndTrainingPose(m);
            // Returns before the shared clean-up below, which would put the board away and lower
            // the body of a player who is still riding. UnlockControl settles both for free
            // roaming.
            return;
        case ActivityControl::Train:
            if (playerMove) {
                // Leaves lockTouch as it was. DelayTrain does not release the movement lock, so it
                // lasts until a later step does.
                playerMove->lockMove = true;
            }
            After(kSetUpDelay, &PlayerController::DelayTrain);
            break;
        case ActivityControl::Arena:
            // No lock is changed here, so during the delay the controls stay as the previous
            // activity left them.
            After(kSetUpDelay, &PlayerController::UnlockControl);
            break;
        case ActivityControl::Duel:
            // No delayed step follows, so both locks hold until other code releases them.
            SetLocks(true, true);
            break;
        case ActivityControl::LockedArena:
            SetLocks(true, false);
            After(kSetUpDelay, &PlayerController::UnlockControl);
            break;
    }
    // Every activity but free roaming puts the board away and the body on the ground.
    ShowBoard(false);
    SetBodyHeight(0.f);
    EndTrainingPose(m);
}

// Tests the status that was left, not the one entered, which is why both exits of
// OnChangeStatusAction can call it unconditionally.
void PlayerController::EndTrainingPose(const MesssageChangeStatusAction& m) {
    if (m.lastStatus == StatusAction::Train) {
        ff::Log::Write("end train");
        if (playerAnim) {
            playerAnim->ReturnHome();
        }
        if (playerWeight) {
            playerWeight->StopTrain();
        }
    }
}

void PlayerController::DelayTrain() {
    if (playerAnim) {
        playerAnim->StartTrain();
    }
    if (playerWeight) {
        // The weight depends on the model id, so OnChangeLevelPower repeats this call when the
        // model changes.
        playerWeight->InitWeight(idModelPlayer);
    }
}

void PlayerController::UnlockControl() {
    ChangeEmoji(kFaceNeutral);
    SetLocks(false, false);
    // Read when the step runs, not when it was scheduled. Statuses other than IO and Free get only
    // the neutral face and the released locks.
    const StatusAction status = GameManager::CurrentStatus();
    if (status == StatusAction::IO) {
        ShowBoard(false);
        if (ff::Animator* a = Anim()) {
            a->Play("Move");
        }
        SetBodyHeight(0.f);
    } else if (status == StatusAction::Free) {
        // useSkate outlasts a visit to another activity because its countdown runs only in free
        // roaming: leaving with 40 seconds remaining and coming back shows the board again with
        // those 40 seconds.
        ShowBoard(useSkate);
        if (ff::Animator* a = Anim()) {
            a->Play(useSkate ? "Skate" : "Move");
        }
        SetBodyHeight(useSkate ? kSkateHeight : 0.f);
    }
}

// Works in two stages: size, camera distance and board scale are refreshed on each call, while
// body, skins, weight and effects follow only if the new power maps to another model.
void PlayerController::OnChangeLevelPower() {
    if (datamanager == nullptr) {
        return;
    }
    const int level = PlayerprefSave::LevelPower();
    const float power = datamanager->GetPower(level);
    const float size = datamanager->GetSize(level);
    ff::Transform* body = BodyNode();
    // At the punch bag the body keeps its display size; ResizeOrigin applies the level reached
    // meanwhile when the bag is turned off.
    if (!isPunchBag && body != nullptr) {
        // An exact comparison, so the sound is skipped when the new level has the same size. A
        // body still in the middle of a tween counts as different.
        if (body->localScale().x != size) {
            PlaySound(sound::kSizeChange);
        }
        // Ends a tween that is still running, so two level-ups within 0.2 seconds do not both
        // write the scale.
        ff::DoKill(*body);
        ff::DoScale(*body, size, kLevelUpSeconds);
        // The size a UI preview returns the body to follows the level too.
        playerMuscle->originScale = glm::vec3(size);
    }
    if (playerMove) {
        playerMove->ChangeDistanceCam();
    }
    if (objSkate) {
        objSkate->transform().SetLocalScale(glm::vec3(kSkateScale * size));
    }
    const int idModel = datamanager->GetIdModelMuscle(power);
    if (idModel == idModelPlayer) {
        return;
    }
    // Stored before the calls below, since DressBody and InitWeight use the new id.
    idModelPlayer = idModel;
    if (playerMuscle) {
        playerMuscle->InitMuscle(power, false);
    }
    DressBody();
    if (playerWeight) {
        playerWeight->InitWeight(idModelPlayer);
    }
    // Puts the current face on the new model rather than resetting it to neutral.
    ChangeEmoji(idFaceCurrent);
    PlaySound(sound::kModelChange);
    if (fxMuscle) {
        fxMuscle->Play();
    }
    // Reached only on a change of model. InitPlayer sets the id without logging, so loading a
    // saved level there reports no unlock.
    LogFormEvent(idModelPlayer);
}

void PlayerController::Update() {
    const float dt = world().time().deltaTime;
    if (GameManager::CurrentStatus() == StatusAction::Free && BodyShown()) {
        // The timer starts at 0, so the first free-roaming frame with a visible body already picks
        // a random face; after that one is picked about every 15 seconds.
        if (timeTempChangeFace <= 0.f) {
            timeTempChangeFace = timeChangeEmojiFree;
            if (datamanager != nullptr) {
                ChangeEmoji(datamanager->RandomIdEmoji(world().random()));
            }
        }
        timeTempChangeFace -= dt;

        // Expiry takes two frames. With 0.01 seconds left and a frame of 0.016, the timer drops to
        // -0.006 and the bar is updated; the next frame takes the other branch and ends the ride.
        if (timeTempUseSkate > 0.f) {
            timeTempUseSkate -= dt;
            FillSkate();
        } else if (useSkate) {
            FillSkate();
            UseSkate(false);
        }
    }

    // Sits outside the free-roaming check, so unlike the skateboard the magnet keeps running down
    // in other activities.
    if (timeTempUseMagnet > 0.f) {
        timeTempUseMagnet -= dt;
        FillMagnet();
    } else if (useMagnet) {
        FillMagnet();
        UseMagnet(false);
    }
    if (useMagnet) {
        PullPickups();
    }
}

void PlayerController::FillSkate() const {
    if (UIControllerMain* main = UIControllerMain::Get()) {
        main->UpdateValueFillSkate(timeTempUseSkate, timeUseSkate);
    }
}

void PlayerController::FillMagnet() const {
    if (UIControllerMain* main = UIControllerMain::Get()) {
        main->UpdateValueFillMagnet(timeTempUseMagnet, timeUseMagnet);
    }
}

void PlayerController::PullPickups() {
    const ff::PhysicsWorld* physics = world().GetService<ff::PhysicsWorld>();
    if (physics == nullptr) {
        return;
    }
    const glm::vec3 target = transform().position();
    std::vector<ff::GameObject*> found =
        physics->OverlapSphere(target, radiusMagnetBooster, targetMaskEnergy);
    // An object with two volumes is still pulled only once.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    for (ff::GameObject* pickup : found) {
        const glm::vec3 from = pickup->transform().position();
        const glm::vec3 toward = target - from;
        const float distance = glm::length(toward);
        // A pickup 12 units from a standing player moves 5, then 5, then lands exactly on the
        // target. The snap also covers a distance of 0, which would otherwise be a division by
        // zero.
        pickup->transform().SetPosition(
            distance <= kMagnetStep ? target : from + toward / distance * kMagnetStep);
    }
}

// Calling it with true during a ride refills the timer to its full length. The boards lying on the
// map are hidden while one is in use.
void PlayerController::UseSkate(bool use) {
    useSkate = use;
    ShowBoard(use);
    if (use) {
        timeTempUseSkate = timeUseSkate;
    }
    if (ff::Animator* a = Anim()) {
        a->SetTrigger(use ? "Skate" : "Move");
    }
    ShowAll(objSkateOnMap, !use);
    SetBodyHeight(use ? kSkateHeight : 0.f);
}

void PlayerController::UseMagnet(bool use) {
    useMagnet = use;
    if (use) {
        timeTempUseMagnet = timeUseMagnet;
    }
    ShowAll(objMagnetOnmap, !use);
    Show(fxBodyMagnet, use);
}

void PlayerController::OnTriggerEnter(ff::GameObject& other) {
    if (other.layer() != kLayerEnergy) {
        return;
    }
    if (GameManager::instance != nullptr) {
        GameManager::instance->EatEnergy(other);
    }
    PlaySound(sound::kEatEnergy);
}

// Power is converted to a level first because size and camera distance are both looked up by
// level. originScale is not written here, unlike in ResizeOrigin, which undoes this display size.
void PlayerController::ChangeSizeMainPlayer(float power) {
    const int level = SizeLevelOfPower(power);
    if (playerMuscle && datamanager != nullptr) {
        playerMuscle->SetScaleNow(datamanager->GetSize(level));
    }
    if (playerMove) {
        playerMove->ChangeDistanceCamWithLevelCustom(level);
    }
}

void PlayerController::ResizeOrigin() {
    if (playerMuscle && datamanager != nullptr) {
        const float size = datamanager->GetSize(PlayerprefSave::LevelPower());
        playerMuscle->SetScaleNow(size);
        playerMuscle->originScale = glm::vec3(size);
    }
    if (playerMove) {
        playerMove->ChangeDistanceCam();
    }
}

// isPunchBag keeps a level-up from resizing the body, and both locks stay on until TurnOffPunchBag
// calls UnlockControl.
void PlayerController::TurnOnPunchBag(const ff::GameObject* posIn, ff::Handle<ff::Animator> _anim) {
    animPunchBag = std::move(_anim);
    isPunchBag = true;
    SetLocks(true, true);
    Teleport(posIn);
    ChangeSizeMainPlayer(kPunchBagPower);
    if (ff::Animator* a = Anim()) {
        a->Play("IdleBoxing", 0.f);
    }
    ShowBoard(false);
}

void PlayerController::TurnOffPunchBag(const ff::GameObject* posOut) {
    Teleport(posOut);
    isPunchBag = false;
    // Restores the locks, face, board and pose for the current status; ResizeOrigin then replaces
    // the display size with that of the current level.
    UnlockControl();
    ResizeOrigin();
}

}  // namespace game
