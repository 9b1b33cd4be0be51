#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/core/StatusAction.h"

#include <vector>

namespace ff {
class GameObject;
}

namespace game {

class AreaController;
class Datamanager;

// The main scene's game state: the current activity, first-run defaults, start count, the
// hidden test mode, low-memory decor and play time.
class GameManager : public ff::Component {
  public:
    static GameManager* instance;

    // Devices below this much memory hide the decorative scenery.
    static constexpr int kDecorMemoryMB = 3072;

    bool isTest = false;
    bool isOneHitBoxing = false;  // authored debug switch for boxing
    Datamanager* datamanager = nullptr;
    StatusAction statusCurrent = StatusAction::Free;
    ff::Handle<AreaController> area;
    float TimePlay = 0.f;
    std::vector<ff::Handle<ff::GameObject>> arrayObjectDecors;

    StatusAction Status() const { return statusCurrent; }
    // Announces the change to every listener, then stores it (also when it equals the old one).
    void ChangeStatus(StatusAction newStatus, ff::Handle<AreaController> newArea);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace game
