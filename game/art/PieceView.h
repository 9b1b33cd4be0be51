#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/art/BodyShape.h"

#include <glm/mat4x4.hpp>

#include <array>
#include <cstddef>
#include <vector>

namespace game {

// The look of a fitted clothing piece (the object holding its SkinnedPiece): builds the
// piece's parts for the body it was fitted onto, one part per bone it lists, and moves each
// part with its bone. The body's BodyPose adds it and calls Follow after posing.
class PieceView : public ff::Component {
  public:
    // `bones`: each bone's pose in the model's space, in the order of kBodyBones.
    void Follow(const BodyShape& shape, const std::array<glm::mat4, kBoneCount>& bones);
    // The body shapes (indices into BodyGeometry) the piece hides while worn.
    const std::vector<std::size_t>& covers() const { return covers_; }

  private:
    void Build(const BodyShape& shape);

    std::array<ff::Handle<ff::GameObject>, kBoneCount> parts_;
    std::vector<std::size_t> covers_;
    bool built_ = false;
};

}  // namespace game
