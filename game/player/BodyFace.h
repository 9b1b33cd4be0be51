#pragma once

#include "engine/core/Component.h"
#include "game/data/FaceMaterial.h"

namespace game {

// The face mesh of a body model; the renderer draws it with `material`, the current emoji.
class BodyFace : public ff::Component {
  public:
    FaceMaterial material;
};

}  // namespace game
