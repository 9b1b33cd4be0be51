/*
 * Each enable schedules a delayed call that deactivates the owning object.
 */
#include "game/core/OffPool.h"

#include "engine/core/GameObject.h"

namespace game {

void OffPool::OnEnable() {
    Invoke(timeOff, [this] { gameObject().SetActive(false); });
}

}  // namespace game
