#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/art/BodyShape.h"
#include "game/art/BodyStyle.h"
#include "game/art/PoseLibrary.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <vector>

namespace ff {
class Animator;
class MeshRenderer;
struct AnimatorState;
}  // namespace ff

namespace game {

// Poses a body model every frame from its animator: the clip of the current state at its
// normalised time, eased in from the pose shown before whenever the state changes or
// restarts, so bones never jump. Walking blends idle, walk and
// run by "speedMove". After posing it carries the held weight and the clothing along.
// Sits on the body model's root; the animator is the nearest one up the tree. The body's
// shapes are put on the bones when the model is first shown.
class BodyPose : public ff::Component {
  public:
    BodyShape shape;
    BodyStyle style;
    // The skeleton, in the order of kBodyBones, and each bone's rest place in its parent.
    std::array<ff::Handle<ff::GameObject>, kBoneCount> bones;
    std::array<glm::vec3, kBoneCount> restPositions{};
    // Node under the model root whose children are the weights, one per weight id.
    ff::Handle<ff::GameObject> weightHolder;
    // Found up the tree when left empty.
    ff::Handle<ff::Animator> animator;
    // Seconds over which a new or restarted state takes over from the pose shown before it.
    float blendSeconds = 0.2f;
    // How fast the walking blend follows "speedMove" (per second).
    float speedResponse = 7.f;

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

  private:
    Pose Evaluate(const ff::AnimatorState& state, float normalizedTime) const;
    Pose Target();
    void Apply(const Pose& pose);
    void CarryWeight();
    void DressPieces();
    void HideCovered();

    Pose output_;
    Pose from_;
    float blendLeft_ = 0.f;
    const ff::AnimatorState* lastState_ = nullptr;
    float lastTime_ = 0.f;
    float speed_ = 0.f;
    float seed_ = 0.f;
    bool fresh_ = true;
    std::array<glm::mat4, kBoneCount> matrices_{};
    // The body's shapes in the order of BodyGeometry, and which of them worn cloth hides.
    std::vector<ff::Handle<ff::MeshRenderer>> parts_;
    std::vector<char> covered_;
};

}  // namespace game
