/*
 * Copies the parent's local scale on every update; a root object keeps its own.
 */
#include "game/screens/ResembleSize.h"

#include "engine/core/Transform.h"

namespace game {

void ResembleSize::Update() {
    if (const ff::Transform* parent = transform().parent()) {
        transform().SetLocalScale(parent->localScale());
    }
}

}  // namespace game
