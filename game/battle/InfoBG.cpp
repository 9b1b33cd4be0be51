/*
 * Fills a fighter's tag and turns it with the camera. The setters skip widgets whose handles are
 * empty, so a tag may lack parts; the flag's code is recorded even then.
 */
#include "game/battle/InfoBG.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/art/FlagArt.h"

namespace game {

void InfoBG::SetLevel(int levelPower) {
    if (level) {
        level->text = std::to_string(levelPower);
    }
}

void InfoBG::SetName(const std::string& name) {
    if (playerName) {
        playerName->text = name;
    }
}

void InfoBG::ShowFlag(const FlagSprite& sprite) {
    flagName = sprite.name;
    if (flag) {
        PaintFlag(*flag, sprite);
    }
}

void InfoBG::Start() {
    if (!cam) {
        if (ff::Camera* main = ff::Camera::Main(world())) {
            cam = main->handle<ff::Camera>();
        }
    }
}

void InfoBG::LateUpdate() {
    if (!cam) {
        return;
    }
    const ff::Transform& view = cam->transform();
    // Aiming along the camera's own forward, not at its position, keeps tags at the screen's edge
    // parallel to those in the middle.
    transform().LookAt(transform().position() + view.forward(), view.up());
}

}  // namespace game
