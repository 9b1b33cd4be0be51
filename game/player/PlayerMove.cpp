/*
 * Turns joystick, button and drag input into motion of the character controller and rotation of
 * the camera focus. Each unlocked Update moves the mover with the vertical velocity left by the
 * previous frame, then JumpAndGravity works out the next one. Jumps only write that velocity,
 * while a dash is a sequence that adds its own moves over several frames. The camera turns in
 * LateUpdate under a separate lock, and walking directions are taken from the main camera's view.
 */
#include "game/player/PlayerMove.h"

#include "engine/animation/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/camera/FollowRig.h"
#include "engine/core/MathUtil.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/FixedTouchField.h"
#include "engine/ui/FloatingJoystick.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerprefSave.h"
#include "game/data/Datamanager.h"
#include "game/player/PlayerController.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>
#include <functional>

namespace game {
namespace {

// The dash turns collisions between these layers back on when its cooldown ends.
constexpr int kDashLayerA = 7;
constexpr int kDashLayerB = 9;
// Degrees per unit of drag: a drag of 50 turns the orbit by 5 degrees.
constexpr float kOrbitFactor = 0.1f;
// Degrees added to the orbit pitch so the camera looks down on the avatar at rest.
constexpr float kPitchOffset = 30.f;
// Keeps a grounded mover pressed to the floor.
constexpr float kGroundedVelocity = -15.f;

// Set every frame.
const ff::AnimatorParameterId& SpeedMove() {
    // A function-local static, so the id is built once on first use and not on each frame.
    static const ff::AnimatorParameterId id("speedMove");
    return id;
}
const ff::AnimatorParameterId& FreeFall() {
    static const ff::AnimatorParameterId id("FreeFall");
    return id;
}
const ff::AnimatorParameterId& Grounded() {
    static const ff::AnimatorParameterId id("Grounded");
    return id;
}

// Avoids dividing by a length of zero, which would spread NaN into positions and rotations.
glm::vec3 NormalizedOrZero(glm::vec3 v) {
    const float len = glm::length(v);
    return len > 1e-5f ? v / len : glm::vec3(0.f);
}

}  // namespace

void PlayerMove::Awake() {
    // Holds the avatar still until InitMove or another caller releases the lock.
    lockMove = true;
    if (auto* p = gameObject().GetComponent<PlayerController>()) {
        player = p->handle<PlayerController>();
    }
}

void PlayerMove::Start() {
    datamanager = Datamanager::instance;
}

void PlayerMove::OnEnable() {
    // A dash cut short by hiding the avatar never reaches its cooldown's end.
    canDash = true;
}

void PlayerMove::InitMove(float /*power*/) {
    lockMove = false;
    lockTouch = false;
    ChangeDistanceCam();
}

void PlayerMove::ChangeDistanceCam() {
    ChangeDistanceCamWithLevelCustom(PlayerprefSave::LevelPower());
}

void PlayerMove::ChangeDistanceCamWithLevelCustom(int levelPower) {
    // The fallback lets this work when it is called before Start has filled the member.
    const Datamanager* data = datamanager != nullptr ? datamanager : Datamanager::instance;
    if (virtualCamera && data != nullptr) {
        virtualCamera->cameraDistance = data->GetCameraDistance(levelPower);
    }
}

// The x axis stands for the whole scale, which assumes uniform scaling; without an animator the
// scale is 1.
float PlayerMove::BodyScale() const {
    return anim ? anim->transform().localScale().x : 1.f;
}

float PlayerMove::MoveFactor() const {
    const GameManager* gm = GameManager::instance;
    return gm != nullptr && gm->Status() == StatusAction::IO ? speedFactorIO : 1.f;
}

float PlayerMove::RootScale() const {
    return transform().localScale().x;
}

void PlayerMove::Update() {
    // Returning here also skips gravity, so _verticalVelocity keeps its value until movement is
    // unlocked.
    if (lockMove) {
        if (anim && GameManager::CurrentStatus() != StatusAction::Slap) {
            anim->SetFloat(SpeedMove(), 0.f);
        }
        if (btnMovement) {
            btnMovement->SetActive(false);
        }
        return;
    }
    if (btnMovement) {
        btnMovement->SetActive(true);
    }
    ControlStep();

    // A missing joystick counts as released, so an area action can still run.
    const bool released =
        !_joystick || (_joystick->Horizontal() == 0.f && _joystick->Vertical() == 0.f);
    if (player && player->areaAction && released) {
        // The action clears itself from the controller; run a copy so it outlives that.
        const std::function<void()> action = player->areaAction;
        action();
    }
}

const PlayerMove::CameraBasis& PlayerMove::BasisOf(const ff::Transform& camera) {
    const glm::quat r = camera.rotation();
    // Compares the bits exactly, so even the smallest turn refreshes the basis and no error builds
    // up.
    if (!cameraBasis_ || !ff::SameBits(r, cameraBasis_->rotation)) {
        glm::vec3 forward = camera.forward();
        forward.y = 0.f;
        glm::vec3 right = camera.right();
        right.y = 0.f;
        // Forward is normalized because flattening shortens it: at a pitch of 40 degrees only
        // about 0.77 of its length is left, which would skew diagonal walking toward the sides.
        cameraBasis_ = CameraBasis{r, NormalizedOrZero(forward), right, camera.eulerAngles().y};
    }
    return *cameraBasis_;
}

glm::quat PlayerMove::OrbitRotation(glm::vec3 degrees) {
    if (!orbitTurn_ || !ff::SameBits(degrees, orbitTurn_->degrees)) {
        orbitTurn_ = OrbitTurn{degrees, ff::QuatFromEuler(degrees)};
    }
    return orbitTurn_->rotation;
}

void PlayerMove::ControlStep() {
    const float dt = world().time().deltaTime;
    const float h = _joystick ? _joystick->Horizontal() : 0.f;
    const float v = _joystick ? _joystick->Vertical() : 0.f;
    _direction = glm::vec3(h, _verticalVelocity, v);

    // Without a camera the world axes stand in for its view.
    glm::vec3 forward = ff::kForward;
    glm::vec3 right = ff::kRight;
    float cameraYaw = 0.f;
    if (const ff::Camera* cam = ff::Camera::Main(world())) {
        const CameraBasis& basis = BasisOf(cam->transform());
        forward = basis.forward;
        right = basis.right;
        cameraYaw = basis.yaw;
    }
    const glm::vec3 wish = forward * v + right * h;
    // Drops the stick's strength: (0.3, 0.4) walks as fast as a fully pushed stick.
    const glm::vec3 n = NormalizedOrZero(wish);

    if (anim) {
        anim->SetFloat(SpeedMove(), h != 0.f || v != 0.f ? MoveFactor() : 0.f);
    }
    const glm::vec3 offset = _direction - glm::vec3(0.f, _verticalVelocity, 0.f);
    if (glm::dot(offset, offset) >= 1e-10f) {
        // With h as the first argument the angle is measured from forward: a stick pushed right
        // gives 90 degrees, and a camera yaw of 30 makes it 120. The value is kept after release,
        // so a dash from standing uses the last heading.
        _targetRotation = glm::degrees(std::atan2(h, v)) + cameraYaw;
    }
    // n can be zero although the stick is pushed, for instance when the camera looks straight
    // down, and a zero vector gives no direction to face.
    if ((h != 0.f || v != 0.f) && n != glm::vec3(0.f)) {
        transform().SetRotation(ff::LookRotation(n));
    }

    // At speed 20, a frame of 0.02 seconds, body scale 1.5 and factor 1 the step is 0.6 units. The
    // vertical part below is not scaled this way.
    const float step = speed * dt * BodyScale() * MoveFactor();
    velocityTemp = n * step + glm::vec3(0.f, _verticalVelocity * dt, 0.f);
    if (controller) {
        controller->Move(velocityTemp);
    }
    // Runs after the move, so the velocity set here takes effect in the next frame's move.
    JumpAndGravity();
}

void PlayerMove::JumpAndGravity() {
    const float dt = world().time().deltaTime;
    const bool jumpPressed = world().input().GetKeyDown(ff::Key::Space) || Jumping;
    if (controller && controller->isGrounded()) {
        _fallTimeoutDelta = FallTimeout;
        if (anim) {
            anim->SetBool(FreeFall(), false);
            anim->SetBool(Grounded(), true);
        }
        // An upward velocity is left alone, because a jump that has just started may still be
        // reported as grounded.
        if (_verticalVelocity <= 0.f) {
            _verticalVelocity = kGroundedVelocity;
        }
        if (jumpPressed && _jumpTimeoutDelta <= 0.f) {
            // With the default values at body scale 1 this is the root of 108, about 10.4; scale 4
            // doubles it. Gravity must be negative, or the root has no real value.
            _verticalVelocity = std::sqrt(JumpHeight * -3.f * Gravity * BodyScale());
        }
        // Counts down only on the ground, after being reset in the air, so with the defaults the
        // next jump has to wait about half a second after landing.
        if (_jumpTimeoutDelta >= 0.f) {
            _jumpTimeoutDelta -= dt;
        }
        return;
    }
    if (isDoubleJump && canDoubleJump && jumpPressed) {
        isDoubleJump = false;
        // Consumes isDoubleJump and ignores the body scale: the root of 90, about 9.5, with the
        // defaults.
        _verticalVelocity = std::sqrt(JumpHeight * -2.5f * Gravity);
        if (anim) {
            anim->SetTrigger("2ndJump");
        }
    }
    _jumpTimeoutDelta = JumpTimeout;
    // Gravity starts only after FallTimeout has run out, so a jump rises at constant speed for its
    // first 0.15 seconds or so.
    if (_fallTimeoutDelta >= 0.f) {
        _fallTimeoutDelta -= dt;
    } else {
        _verticalVelocity += Gravity * dt * RootScale() * 3.f;
        if (anim) {
            anim->SetBool(FreeFall(), true);
            anim->SetBool(Grounded(), false);
        }
    }
    Jumping = false;
}

void PlayerMove::JumpBtn() {
    // The buttons are hidden while movement is locked; a stray press changes nothing.
    if (lockMove) {
        return;
    }
    if (controller && controller->isGrounded() && _jumpTimeoutDelta <= 0.f) {
        // Stronger than the key's jump: the root of 360, about 19, at body scale 1. Being
        // positive, it survives the grounded reset in JumpAndGravity.
        _verticalVelocity = std::sqrt(JumpHeight * -10.f * Gravity * BodyScale());
    }
}

void PlayerMove::DashBtn() {
    if (lockMove) {
        return;
    }
    const glm::vec3 d = ff::QuatFromEuler(glm::vec3(0.f, _targetRotation, 0.f)) * ff::kForward;
    if (canDash) {
        StartSequence(Dash(NormalizedOrZero(d)));
    }
}

ff::Sequence PlayerMove::Dash(glm::vec3 direction) {
    // Cleared for the dash and its cooldown together, about 1.2 seconds with the defaults, so
    // DashBtn cannot start a second one meanwhile.
    canDash = false;
    const double start = world().time().time;
    while (world().time().time - start < dashingTime) {
        if (controller) {
            // Covers about 100 * 0.2 = 20 units at root scale 1, in addition to the normal walking
            // step.
            controller->Move(direction * dashingPower * world().time().deltaTime * RootScale());
        }
        // Requested on each frame of the dash; a skating player keeps the riding pose.
        if (anim && !(player && player->useSkate)) {
            anim->CrossFade("Dash", 0.f);
        }
        co_await ff::NextFrame{};
    }
    co_await ff::Wait{dashingCooldown};
    if (auto* physics = world().GetService<ff::PhysicsWorld>()) {
        physics->IgnoreLayerCollision(kDashLayerA, kDashLayerB, false);
    }
    canDash = true;
}

void PlayerMove::LateUpdate() {
    // Independent of lockMove, so the camera can turn while walking is locked.
    if (!lockTouch) {
        CameraRotation();
    }
}

void PlayerMove::CameraRotation() {
    touchDistance = touch ? touch->TouchDist() : glm::vec2(0.f);
    orbitYaw += touchDistance.x * kOrbitFactor;
    // Keeps the yaw between -360 and 360 without changing the view: -365 becomes -5.
    if (orbitYaw <= -360.f) {
        orbitYaw += 360.f;
    }
    if (orbitYaw >= 360.f) {
        orbitYaw -= 360.f;
    }
    orbitPitch -= touchDistance.y * kOrbitFactor;
    // Clamped as the limits are authored: top first, then bottom.
    if (orbitPitch < topClamp) {
        orbitPitch = topClamp;
    } else if (orbitPitch > bottomClamp) {
        orbitPitch = bottomClamp;
    }
    // The offset is added after clamping, so the default limits of -60 and 40 give an actual pitch
    // between -30 and 70 degrees.
    if (camFocus) {
        camFocus->transform().SetRotation(
            OrbitRotation(glm::vec3(orbitPitch + kPitchOffset, orbitYaw, 0.f)));
    }
}

}  // namespace game
