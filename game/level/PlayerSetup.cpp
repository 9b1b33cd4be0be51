/*
 * Builds the avatar first, because the board, the input links and the camera all attach to parts
 * it returns, then hands those parts back. The UI controller and the HUD must be filled in
 * beforehand: the joystick and touch links are copied once, here, and the jump and dash listeners
 * go straight onto the HUD's buttons.
 */
#include "game/level/PlayerSetup.h"

#include "engine/camera/FollowRig.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/art/GymProps.h"
#include "game/level/LevelData.h"
#include "game/level/MainHud.h"
#include "game/player/PlayerMove.h"
#include "game/screens/UIController.h"
#include "game/world/CameraShake.h"

namespace game {

PlayerAvatar BuildPlayer(ff::World& world, const LevelData& level, UIController& ui,
                         const MainHudParts& hud, const BodyModelFactory& factory,
                         std::shared_ptr<const ff::AnimatorController> controller) {
    PlayerAvatar avatar = BuildPlayerAvatar(world, factory, std::move(controller));
    avatar.root->transform().SetPosition(level.playerStart);
    // The board's node is scaled with the body (15 × size); the board is built at size 1.
    ff::GameObject* board = world.CreateObject("Board", avatar.skate);
    // At size 2 the parent scales by 30, and 30 × 1/15 leaves the board at 2, in step with the
    // body.
    board->transform().SetLocalScale(glm::vec3(1.f / 15.f));
    BuildSkateboard(world, board);
    PlayerMove* move = avatar.move;
    move->_joystick = ui._joystick;
    move->touch = ui.touch;
    move->btnMovement = hud.btnMovement->handle();
    // Both listeners keep a plain pointer, so the avatar's mover has to live as long as these
    // buttons can be pressed.
    hud.jump->AddListener([move] { move->JumpBtn(); });
    hud.dash->AddListener([move] { move->DashBtn(); });

    ff::GameObject* cam = world.CreateObject("PlayerCamera");
    auto* rig = cam->AddComponent<ff::FollowRig>();
    rig->target = avatar.camFocus->handle();
    rig->shoulderOffset = glm::vec3(0.f, 1.2f, 0.f);
    cam->AddComponent<CameraShake>();
    move->virtualCamera = rig->handle<ff::FollowRig>();
    return avatar;
}

}  // namespace game
