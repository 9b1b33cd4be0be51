#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/player/BodyFace.h"

#include <vector>

namespace game {

// The attachment points of one body model.
class BodyConfig : public ff::Component {
  public:
    // Effect points, one per hand (index = hand id).
    std::vector<ff::Handle<ff::GameObject>> posEff;
    ff::Handle<ff::GameObject> fxFirePunch;
    // Its children are the training weights, one per weight id.
    ff::Handle<ff::GameObject> posWeight;
    ff::Handle<ff::GameObject> posHead;
    ff::Handle<ff::GameObject> posMiddle;
    // Height of the name tags.
    ff::Handle<ff::GameObject> posUI;
    ff::Handle<BodyFace> face;

    void Start() override;
};

}  // namespace game
