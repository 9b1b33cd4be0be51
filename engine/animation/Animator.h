#pragma once

#include "engine/animation/AnimatorRuntime.h"
#include "engine/core/Component.h"

#include <cstddef>
#include <memory>

namespace ff {

class AnimationSystem;

// The animation state machine of a scene object, stepped by the world's AnimationSystem in the
// animation phase. Its events reach every enabled component of the same object through
// OnAnimationEvent, with the event's int parameter.
// Shown again after being hidden (or re-enabled), it starts over in the default state with
// default parameters, as a character that reappears should.
class Animator final : public Component, private AnimatorRuntime {
  public:
    Animator();
    explicit Animator(std::shared_ptr<const AnimatorController> controller);

    using AnimatorRuntime::ClipsPlaying;
    using AnimatorRuntime::controller;
    using AnimatorRuntime::CrossFade;
    using AnimatorRuntime::CurrentState;
    using AnimatorRuntime::CurrentStateName;
    using AnimatorRuntime::FadeWeight;
    using AnimatorRuntime::FadingNormalizedTime;
    using AnimatorRuntime::FadingState;
    using AnimatorRuntime::GetBool;
    using AnimatorRuntime::GetFloat;
    using AnimatorRuntime::GetInteger;
    using AnimatorRuntime::IsInTransition;
    using AnimatorRuntime::NormalizedTime;
    using AnimatorRuntime::Play;
    using AnimatorRuntime::Reset;
    using AnimatorRuntime::ResetTrigger;
    using AnimatorRuntime::SetBool;
    using AnimatorRuntime::SetController;
    using AnimatorRuntime::SetFloat;
    using AnimatorRuntime::SetInteger;
    using AnimatorRuntime::SetSpeed;
    using AnimatorRuntime::SetTrigger;
    using AnimatorRuntime::Speed;
    // The per-frame hook stays the component's (no override: the animation phase steps it).
    using Component::Update;

    // The event being delivered right now, or null outside a delivery.

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class AnimationSystem;

    void Step(float dt) { AnimatorRuntime::Update(dt); }
    void Deliver(const AnimationEvent& event);

    AnimationSystem* system_ = nullptr;
    std::size_t slot_ = 0;
    bool wasDisabled_ = false;
};

}  // namespace ff
