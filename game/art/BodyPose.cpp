#include "game/art/BodyPose.h"

#include "engine/animation/Animator.h"
#include "engine/core/MathUtil.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/BodyGeometry.h"
#include "game/art/PieceView.h"
#include "game/art/TrainingWeight.h"
#include "game/player/SkinnedPiece.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace game {
namespace {

// Events that mark a blow landing, in any of the fighting sets.
bool IsBlow(std::string_view name) {
    for (std::string_view blow : {"HitCompetitor", "LastHitCompetitor", "hit", "OnSlapHit",
                                  "Attack", "StrongAttack", "Throw", "Punch"}) {
        if (name == blow) {
            return true;
        }
    }
    return false;
}

float NextSeed() {
    // Golden-ratio steps spread the bodies' phases evenly, the same on every run.
    static int count = 0;
    const float s = static_cast<float>(count++) * 0.618034f;
    return s - std::floor(s);
}

}  // namespace

void BodyPose::Awake() {
    seed_ = NextSeed();
    std::array<ff::GameObject*, kBoneCount> nodes{};
    for (std::size_t i = 0; i < kBoneCount; ++i) {
        nodes[i] = bones[i].get();
    }
    world().Build([&] {
        for (ff::MeshRenderer* r : AddBodyMeshes(world(), nodes, shape, style)) {
            parts_.push_back(r != nullptr ? r->handle<ff::MeshRenderer>()
                                          : ff::Handle<ff::MeshRenderer>());
        }
    });
}

void BodyPose::OnEnable() {
    // A model shown again (a new form, a body back from hiding) starts from its pose at once.
    fresh_ = true;
    lastState_ = nullptr;
    blendLeft_ = 0.f;
}

Pose BodyPose::Evaluate(const ff::AnimatorState& state, float normalizedTime) const {
    PoseContext c;
    c.t = state.clip.loop ? normalizedTime : std::min(normalizedTime, 1.f);
    c.time = world().time().time;
    c.speed = speed_;
    c.seed = seed_;
    c.shape = &shape;
    for (const ff::AnimatorEventDef& e : state.events) {
        if (e.name == "Train" && c.effort < 0.f) {
            c.effort = static_cast<float>(e.normalizedTime);
        } else if (IsBlow(e.name) && c.hitCount < static_cast<int>(c.hits.size())) {
            c.hits[static_cast<std::size_t>(c.hitCount++)] = static_cast<float>(e.normalizedTime);
        }
    }
    return EvaluateClip(IsKnownClip(state.clip.name) ? std::string_view(state.clip.name)
                                                     : std::string_view(state.name),
                        c);
}

Pose BodyPose::Target() {
    const float dt = world().time().deltaTime;
    if (!animator) {
        if (auto* a = gameObject().GetComponentInParent<ff::Animator>()) {
            animator = a->handle<ff::Animator>();
        }
    }
    const ff::Animator* anim = animator.get();
    const ff::AnimatorState* state = anim != nullptr ? anim->CurrentState() : nullptr;

    float wanted = 0.f;
    if (anim != nullptr && anim->controller() &&
        anim->controller()->FindParameter("speedMove") >= 0) {
        wanted = anim->GetFloat("speedMove");
    }
    speed_ = fresh_ ? wanted : speed_ + (wanted - speed_) * (1.f - std::exp(-speedResponse * dt));

    if (state == nullptr) {
        PoseContext c;
        c.time = world().time().time;
        c.seed = seed_;
        c.shape = &shape;
        return EvaluateClip("StandIdle", c);
    }
    const float t = anim->NormalizedTime();
    // A new state, or the same one started over: ease out of what was shown, the short way
    // round from where the new pose starts.
    const bool changed = !fresh_ && (state != lastState_ || t + 0.02f < lastTime_);
    lastState_ = state;
    lastTime_ = t;
    if (changed) {
        Pose start = Evaluate(*state, t);
        from_ = output_;
        NearestTurn(from_, start);
        blendLeft_ = blendSeconds;
        return start;
    }

    // The state being faded out is not blended in: a spin still turning in it would pass half
    // a turn from the new pose and flip the blend. The eased hand-over from the pose shown
    // when the state changed covers the fade.
    return Evaluate(*state, t);
}

void BodyPose::LateUpdate() {
    const float dt = world().time().deltaTime;
    Pose pose = Target();
    if (blendLeft_ > 0.f && blendSeconds > 0.f) {
        blendLeft_ = std::max(0.f, blendLeft_ - dt);
        const float u = 1.f - blendLeft_ / blendSeconds;
        pose = BlendPoses(from_, pose, u * u * (3.f - 2.f * u));
    }
    fresh_ = false;
    output_ = pose;
    Apply(pose);
    CarryWeight();
    DressPieces();
}

void BodyPose::Apply(const Pose& pose) {
    for (std::size_t i = 0; i < kBoneCount; ++i) {
        const glm::quat rotation = ff::QuatFromEuler(pose.euler[i]);
        glm::vec3 position = restPositions[i];
        if (i == BoneIndex(Bone::Hips)) {
            position += pose.hipsOffset;
        }
        if (ff::GameObject* bone = bones[i].get()) {
            bone->transform().SetLocalRotation(rotation);
            bone->transform().SetLocalPosition(position);
        }
        const glm::mat4 local = glm::translate(glm::mat4(1.f), position) * glm::mat4_cast(rotation);
        const std::optional<Bone> parent = ParentBone(static_cast<Bone>(i));
        matrices_[i] = parent ? matrices_[BoneIndex(*parent)] * local : local;
    }
}

void BodyPose::CarryWeight() {
    ff::GameObject* holder = weightHolder.get();
    if (holder == nullptr || !holder->activeInHierarchy()) {
        return;
    }
    for (ff::Transform* child : holder->transform().children()) {
        if (!child->gameObject().activeSelf()) {
            continue;
        }
        if (auto* weight = child->gameObject().GetComponent<TrainingWeight>()) {
            weight->Hold(matrices_[BoneIndex(Bone::HandL)], matrices_[BoneIndex(Bone::HandR)],
                         shape.fistRadius);
        }
    }
}

void BodyPose::DressPieces() {
    covered_.assign(parts_.size(), 0);
    for (ff::Transform* child : transform().children()) {
        ff::GameObject& o = child->gameObject();
        if (!o.activeSelf() || o.GetComponent<SkinnedPiece>() == nullptr) {
            continue;
        }
        auto* view = o.GetComponent<PieceView>();
        if (view == nullptr) {
            view = o.AddComponent<PieceView>();
        }
        view->Follow(shape, matrices_);
        for (std::size_t i : view->covers()) {
            if (i < covered_.size()) {
                covered_[i] = 1;
            }
        }
    }
    HideCovered();
}

void BodyPose::HideCovered() {
    // A shape wholly inside a worn piece's cloth never shows: leaving it undrawn saves its
    // triangles in both passes. Taking the piece off shows it again.
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        ff::MeshRenderer* r = parts_[i].get();
        if (r != nullptr && r->enabled() == (covered_[i] != 0)) {
            r->SetEnabled(covered_[i] == 0);
        }
    }
}

}  // namespace game
