/*
 * Assembles the player from a tagged root with the movement, training and weight components, a
 * body made by BuildBody, and child objects for the board, the effects and the camera focus. All
 * of it happens inside one world.Build call: the parts are created first and then linked by
 * handles, because a handle can only be taken from something that exists. The returned struct
 * gives the caller the same parts.
 */
#include "game/player/PlayerAvatar.h"

#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/ParticleEmitter.h"
#include "game/player/AnimationEventTrain.h"
#include "game/player/ControlMuscle.h"
#include "game/player/ControlSkin.h"
#include "game/player/ControlWeight.h"
#include "game/player/PlayerAnim.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerMove.h"

#include <utility>

namespace game {
namespace {

// The camera looks at the avatar's upper chest.
constexpr glm::vec3 kCamFocusAt{0.f, 1.6f, 0.f};
// The magnet's aura wraps the upper body, on foot or on the board.
constexpr glm::vec3 kMagnetAuraAt{0.f, 1.6f, 0.f};

// Sparks in the magnet's colours swirling round the body and rising with it, dense enough to
// read from the follow camera.
void MagnetAura(ff::ParticleSettings& s) {
    // Assigns the whole settings object, so it has to come before the single changes below or it
    // would wipe them out.
    s = ff::ParticleSettings::Style(ff::ParticleStyle::Sparkles);
    s.rateOverTime = 44.f;
    s.startSize = {0.3f, 0.6f};
    s.startColourA = {0.95f, 0.4f, 1.f, 1.f};
    s.startColourB = {0.45f, 0.9f, 1.f, 1.f};
    s.shapeRadius = 1.f;
    // The negative value is what makes the sparks rise.
    s.gravity = -0.06f;
    // Local space carries the swirl along with the moving player; in world space the sparks would
    // trail behind.
    s.space = ff::ParticleSpace::Local;
    s.blend = ff::ParticleBlend::Alpha;
}

}  // namespace

PlayerAvatar BuildPlayerAvatar(ff::World& world, const BodyModelFactory& factory,
                               std::shared_ptr<const ff::AnimatorController> controller) {
    PlayerAvatar a;
    world.Build([&] {
        a.root = world.CreateObject("Player");
        a.root->SetTag("Player");
        a.root->SetLayer(kLayerPlayer);
        // Height 2 with the centre at 1 puts the capsule's base at the root's origin.
        // ControlMuscle::InitMuscle keeps that base when it resizes the capsule for a power.
        a.mover =
            a.root->AddComponent<ff::CharacterController>(0.5f, 2.f, glm::vec3(0.f, 1.f, 0.f));
        a.controller = a.root->AddComponent<PlayerController>();
        a.move = a.root->AddComponent<PlayerMove>();
        a.anim = a.root->AddComponent<PlayerAnim>();
        a.weight = a.root->AddComponent<ControlWeight>();

        // Copied before the next line, which moves the pointer on to BuildBody.
        a.controller->animatorDefault = controller;
        a.body = BuildBody(world, a.root, factory, std::move(controller));
        a.body.node->SetLayer(kLayerPlayer);
        a.events = a.body.node->AddComponent<AnimationEventTrain>();
        // AnimationEventTrain sits on the body node and PlayerAnim on the root, so it is given a
        // handle to reach it.
        a.events->player = a.anim->handle<PlayerAnim>();

        a.skate = world.CreateObject("Skate", a.root);
        a.skate->SetActive(false);
        ff::GameObject* fx = world.CreateObject("FxMuscle", a.root);
        a.fxMuscle = fx->AddComponent<ff::ParticleEmitter>(ff::ParticleStyle::Burst);
        // The burst neither starts by itself nor repeats, so it has to be played from code each
        // time.
        a.fxMuscle->settings.playOnAwake = false;
        a.fxMuscle->settings.loop = false;
        a.fxBodyMagnet = world.CreateObject("FxBodyMagnet", a.root);
        a.fxBodyMagnet->transform().SetLocalPosition(kMagnetAuraAt);
        MagnetAura(a.fxBodyMagnet->AddComponent<ff::ParticleEmitter>()->settings);
        // Hidden at first, like the board; the controller receives handles to both below.
        a.fxBodyMagnet->SetActive(false);
        a.camFocus = world.CreateObject("CamFocus", a.root);
        a.camFocus->transform().SetLocalPosition(kCamFocusAt);

        // PlayerMove and PlayerAnim share this one animator, so a parameter or trigger set by
        // either acts on the same body.
        a.move->anim = a.body.animator->handle<ff::Animator>();
        a.move->controller = a.mover->handle<ff::CharacterController>();
        a.move->camFocus = a.camFocus->handle();
        a.anim->anim = a.body.animator->handle<ff::Animator>();
        // This copies the list, so BuildBody must have filled it by now, and a model added to the
        // ControlMuscle later would not appear here.
        a.weight->listModelMuscle = a.body.muscle->listModelMuscle;

        // The controller is linked last, once each part it refers to has been created.
        PlayerController& c = *a.controller;
        c.playerMove = a.move->handle<PlayerMove>();
        c.playerMuscle = a.body.muscle->handle<ControlMuscle>();
        c.playerSkin = a.body.skin->handle<ControlSkin>();
        c.playerAnim = a.anim->handle<PlayerAnim>();
        c.playerWeight = a.weight->handle<ControlWeight>();
        c.objSkate = a.skate->handle();
        c.fxBodyMagnet = a.fxBodyMagnet->handle();
        c.fxMuscle = a.fxMuscle->handle<ff::ParticleEmitter>();
    });
    return a;
}

}  // namespace game
