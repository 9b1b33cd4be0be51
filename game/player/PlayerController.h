#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Scheduler.h"
#include "engine/physics/LayerMask.h"

#include <functional>
#include <memory>
#include <vector>

namespace ff {
class Animator;
class AnimatorController;
class ParticleEmitter;
class Transform;
}  // namespace ff

namespace game {

struct MesssageChangeStatusAction;

class ControlMuscle;
class ControlSkin;
class ControlWeight;
class Datamanager;
class PlayerAnim;
class PlayerMove;

// Physics layer of the energy pickups.
inline constexpr int kLayerEnergy = 3;

// Coordinates the player's avatar: set-up, control locks per activity, growth with the power
// level, faces, the skateboard and magnet boosters, pickups and the punch bag.
class PlayerController : public ff::Component {
  public:
    Datamanager* datamanager = nullptr;
    ff::Handle<PlayerMove> playerMove;
    ff::Handle<ControlMuscle> playerMuscle;
    ff::Handle<ControlSkin> playerSkin;
    ff::Handle<PlayerAnim> playerAnim;
    ff::Handle<ControlWeight> playerWeight;

    int idModelPlayer = 0;
    std::shared_ptr<const ff::AnimatorController> animatorDefault;

    int idFaceCurrent = 0;
    float timeChangeEmojiFree = 15.f;
    float timeTempChangeFace = 0.f;

    ff::Handle<ff::GameObject> objSkate;
    std::vector<ff::Handle<ff::GameObject>> objSkateOnMap;
    float timeUseSkate = 60.f;
    float timeTempUseSkate = 0.f;
    bool useSkate = false;

    std::vector<ff::Handle<ff::GameObject>> objMagnetOnmap;
    float timeUseMagnet = 60.f;
    float timeTempUseMagnet = 0.f;
    bool useMagnet = false;
    float radiusMagnetBooster = 50.f;
    ff::Handle<ff::GameObject> fxBodyMagnet;
    ff::LayerMask targetMaskEnergy = ff::LayerBit(kLayerEnergy);

    // Plays when the body changes model.
    ff::Handle<ff::ParticleEmitter> fxMuscle;

    bool isPunchBag = false;
    ff::Handle<ff::Animator> animPunchBag;

    // The start action of the area the player stands in; the movement runs it once the
    // joystick is released.
    std::function<void()> areaAction;

    void InitPlayer();
    void ChangeEmoji(int id);
    void ChangeAnimatorController(std::shared_ptr<const ff::AnimatorController> controller);
    // To the target's world position; nothing without a target.
    void Teleport(const ff::GameObject* target);
    void UseSkate(bool use);
    void UseMagnet(bool use);
    // Shows the body at the size of `power` and sets the camera for that size, at once.
    void ChangeSizeMainPlayer(float power);
    // Back to the current level's size and camera distance, at once.
    void ResizeOrigin();
    void UnlockControl();
    void DelayTrain();
    void TurnOnPunchBag(const ff::GameObject* posIn, ff::Handle<ff::Animator> _anim);
    void TurnOffPunchBag(const ff::GameObject* posOut);

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter(ff::GameObject& other) override;

  private:
    void OnChangeStatusAction(const MesssageChangeStatusAction& m);
    // Leaving training ends its pose and puts the weight away.
    void EndTrainingPose(const MesssageChangeStatusAction& m);
    void OnChangeLevelPower();
    // Wears the stored skins of the current model.
    void DressBody();
    ff::Transform* BodyNode() const;
    ff::Animator* Anim() const;
    void ShowBoard(bool shown);
    void SetBodyHeight(float y);
    void SetLocks(bool lockMove, bool lockTouch);

    // Runs one of the delayed steps of an activity change.
    void After(float seconds, void (PlayerController::*step)());
    void PullPickups();
    // The main screen's booster bars.
    void FillSkate() const;
    void FillMagnet() const;
    bool BodyShown() const;

    ff::TimerHandle pendingStep_;
};

}  // namespace game
