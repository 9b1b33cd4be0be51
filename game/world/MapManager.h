#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace ff {
class GameObject;
}

namespace game {

// One barrier between maps: the gate before map 2 (idMap 1) or the doors before map 3
// (idMap 2). It is gone from the start once its map is open and plays its opening when its map
// is opened.
class MapManager : public ff::Component {
  public:
    static constexpr float kOpenSeconds = 5.f;
    static constexpr float kGateOpenHeight = 61.f;
    static constexpr float kShowUnlockSeconds = 3.f;

    // The map behind this barrier is idMap + 1.
    int idMap = 1;
    ff::Handle<ff::GameObject> gateMap;
    ff::Handle<ff::GameObject> door1Map3;
    ff::Handle<ff::GameObject> door2Map3;
    ff::Handle<ff::GameObject> camShowUnlock;

    // True once the barrier is down or its opening has started.
    bool opened() const { return opened_; }

    void DelayNormal();

    void OnEnable() override;
    void Start() override;

  private:
    void OnUnlockNewMap();
    void HideBarrier();
    void ShowUnlockCamera();

    bool opened_ = false;
};

}  // namespace game
