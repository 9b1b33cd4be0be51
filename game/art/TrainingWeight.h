#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/art/BodyShape.h"

#include <glm/mat4x4.hpp>

namespace ff {
class World;
}

namespace game {

// Training weights by weight id: 0 light dumbbells, 1 iron dumbbells, 2 kettlebells,
// 3 a barbell, 4 a heavy barbell, 5 the golden barbell.
inline constexpr int kTrainingWeightCount = 6;

// A weight in the hands. A pair puts one piece in each hand; a bar lies across both hands.
// The body's BodyPose moves it after posing. Its shapes are made the first time it is shown.
class TrainingWeight : public ff::Component {
  public:
    int idWeight = 0;
    // The body it is cut for: bars reach past the widest grip.
    BodyShape shape;
    ff::Handle<ff::GameObject> left;
    ff::Handle<ff::GameObject> right;
    ff::Handle<ff::GameObject> bar;

    // Hand poses in the space of the weight's parent; the grip is `fistRadius` below each
    // hand's joint.
    void Hold(const glm::mat4& handLeft, const glm::mat4& handRight, float fistRadius);

    void Awake() override;

  private:
    void Make(ff::World& world, ff::GameObject* root, int id);
};

// Weight `idWeight` (clamped to the ids) sized for a body of `shape`, as a child of `parent`,
// named "Weight<id>".
ff::GameObject* BuildTrainingWeight(ff::World& world, int idWeight, const BodyShape& shape,
                                    ff::GameObject* parent);

}  // namespace game
