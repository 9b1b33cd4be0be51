#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <optional>

namespace ff {
class Animator;
class Transform;
class CharacterController;
class FollowRig;
namespace ui {
class FixedTouchField;
class FloatingJoystick;
}  // namespace ui
}  // namespace ff

namespace game {

class Datamanager;
class PlayerController;

// Walks the avatar from the joystick relative to the camera, with gravity, jumps and a dash,
// and turns the follow camera from the camera-drag field. Movement and jump scale with the
// body, so a grown body covers more ground.
class PlayerMove : public ff::Component {
  public:
    bool lockMove = true;
    bool lockTouch = false;
    // The body's animator; its node's scale is the body scale.
    ff::Handle<ff::Animator> anim;
    ff::Handle<ff::ui::FloatingJoystick> _joystick;
    ff::Handle<ff::ui::FixedTouchField> touch;
    ff::Handle<ff::CharacterController> controller;
    // World units per second at body scale 1.
    float speed = 20.f;
    // The battle ground's speed factor (2 while its speed booster runs): the walking blend and
    // the pace in the battle ground.
    float speedFactorIO = 1.f;
    // Camera orbit angles in degrees.
    float orbitYaw = 0.f;
    float orbitPitch = 0.f;
    float bottomClamp = 40.f;
    float topClamp = -60.f;
    glm::vec2 touchDistance{0.f};
    ff::Handle<ff::FollowRig> virtualCamera;
    // The node the camera follows and orbits.
    ff::Handle<ff::GameObject> camFocus;
    Datamanager* datamanager = nullptr;
    ff::Handle<PlayerController> player;

    glm::vec3 _direction{0.f};
    float _targetRotation = 0.f;
    float _verticalVelocity = 0.f;
    glm::vec3 velocityTemp{0.f};

    // The on-screen movement buttons, shown only while movement is allowed.
    ff::Handle<ff::GameObject> btnMovement;

    bool canDash = true;
    float dashingPower = 100.f;
    float dashingTime = 0.2f;
    float dashingCooldown = 1.f;

    float JumpHeight = 2.4f;
    float Gravity = -15.f;
    float JumpTimeout = 0.5f;
    float FallTimeout = 0.15f;
    float _jumpTimeoutDelta = 0.f;
    float _fallTimeoutDelta = 0.f;
    bool Jumping = false;
    bool isDoubleJump = false;
    bool canDoubleJump = false;

    // Unlocks movement and camera and sets the camera distance of the current level. The
    // power is not used.
    void InitMove(float power);
    void ChangeDistanceCam();
    void ChangeDistanceCamWithLevelCustom(int levelPower);
    // The on-screen buttons; they do nothing while movement is locked.
    void JumpBtn();
    void DashBtn();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;

  private:
    // The camera's view along the floor, kept while the camera does not turn.
    struct CameraBasis {
        glm::quat rotation;
        glm::vec3 forward;
        glm::vec3 right;
        float yaw;
    };
    // The orbit's turn, kept while its angles stay the same.
    struct OrbitTurn {
        glm::vec3 degrees;
        glm::quat rotation;
    };

    const CameraBasis& BasisOf(const ff::Transform& camera);
    glm::quat OrbitRotation(glm::vec3 degrees);
    void ControlStep();
    void JumpAndGravity();
    void CameraRotation();
    float BodyScale() const;
    // The battle ground's speed factor while in the battle ground, else 1.
    float MoveFactor() const;
    // Scale of the avatar's own node, which carries the mover.
    float RootScale() const;
    ff::Sequence Dash(glm::vec3 direction);

    std::optional<CameraBasis> cameraBasis_;
    std::optional<OrbitTurn> orbitTurn_;
};

}  // namespace game
