#pragma once

#include "game/player/BodyBuilder.h"
#include "game/player/BodyModelFactory.h"

#include <memory>

namespace ff {
class AnimatorController;
class CharacterController;
class GameObject;
class ParticleEmitter;
class World;
}  // namespace ff

namespace game {

class AnimationEventTrain;
class ControlWeight;
class PlayerAnim;
class PlayerController;
class PlayerMove;

// The player's avatar with its parts linked to each other.
struct PlayerAvatar {
    ff::GameObject* root = nullptr;
    ff::CharacterController* mover = nullptr;
    PlayerController* controller = nullptr;
    PlayerMove* move = nullptr;
    PlayerAnim* anim = nullptr;
    ControlWeight* weight = nullptr;
    BodyParts body;
    AnimationEventTrain* events = nullptr;
    ff::GameObject* camFocus = nullptr;
    ff::GameObject* skate = nullptr;
    ff::ParticleEmitter* fxMuscle = nullptr;
    ff::GameObject* fxBodyMagnet = nullptr;
};

// Physics layer of the avatar (and of the player's clothing).
inline constexpr int kLayerPlayer = 7;

// Builds the avatar at the origin, tagged "Player": mover, controller, movement, training,
// weight, the body from `factory` playing `controller` (also its animatorDefault), the
// skateboard, the two effects and the camera focus. The scene still links the joystick, the
// camera-drag field, the follow rig (whose target is camFocus), the movement buttons and the
// booster pickups: call this inside World::Build and set them before the build ends.
PlayerAvatar BuildPlayerAvatar(ff::World& world, const BodyModelFactory& factory,
                               std::shared_ptr<const ff::AnimatorController> controller);

}  // namespace game
