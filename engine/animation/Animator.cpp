/*
 * Connects a component's enable and disable calls to the animation system, and passes each event
 * the state machine raises to the active, enabled components of the same object, in component
 * order.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace ff {

Animator::Animator() {
    SetEventCallback([this](const AnimationEvent& e) { Deliver(e); });
}

Animator::Animator(std::shared_ptr<const AnimatorController> controller) : Animator() {
    SetController(std::move(controller));
}

void Animator::Awake() {
    SetLabel(gameObject().name());
}

void Animator::OnEnable() {
    // False on the first enable, so parameters set before then survive.
    if (wasDisabled_) {
        Reset();
    }
    if (auto* system = world().GetService<AnimationSystem>()) {
        system->Add(this);
    }
}

void Animator::OnDisable() {
    wasDisabled_ = true;
    // Null when no system existed at enabling, or it was destroyed first.
    if (system_ != nullptr) {
        system_->Remove(this);
    }
}

void Animator::Deliver(const AnimationEvent& event) {
    // By index: a handler may add components to this object.
    const GameObject& object = gameObject();
    for (std::size_t i = 0; i < object.components().size(); ++i) {
        Component* c = object.components()[i].get();
        if (c->isActiveAndEnabled() && !c->destroyed()) {
            c->OnAnimationEvent(event.name, event.intParameter);
        }
    }
}

}  // namespace ff
