/*
 * Keeps the list of enabled animators and steps it once per frame. Animators add and remove
 * themselves through slots, so leaving needs no search: it puts a null in the list, which
 * compaction closes up before and after the loop.
 */
#include "engine/animation/AnimationSystem.h"

#include "engine/animation/Animator.h"
#include "engine/core/World.h"

#include <algorithm>

namespace ff {

AnimationSystem::AnimationSystem(World& world) : world_(world) {
    world_.AddSystem(Phase::Animation, this);
    world_.SetService<AnimationSystem>(this);
}

AnimationSystem::~AnimationSystem() {
    // Animators may outlive the system; clearing their pointer keeps a later disable from calling
    // into it.
    for (Animator* a : animators_) {
        if (a != nullptr) {
            a->system_ = nullptr;
        }
    }
    world_.RemoveSystem(this);
    if (world_.GetService<AnimationSystem>() == this) {
        world_.SetService<AnimationSystem>(nullptr);
    }
}

void AnimationSystem::Add(Animator* animator) {
    if (animator->system_ == this) {
        return;
    }
    animator->system_ = this;
    animator->slot_ = animators_.size();
    animators_.push_back(animator);
    ++live_;
}

void AnimationSystem::Remove(Animator* animator) {
    // Erasing here would shift later animators under a running Step loop. One disabled and enabled
    // again mid-frame gets a new slot at the end.
    animators_[animator->slot_] = nullptr;
    animator->system_ = nullptr;
    holes_ = true;
    --live_;
}

void AnimationSystem::Compact() {
    if (!holes_) {
        return;
    }
    std::erase(animators_, nullptr);
    for (std::size_t i = 0; i < animators_.size(); ++i) {
        animators_[i]->slot_ = i;
    }
    holes_ = false;
}

void AnimationSystem::Step(World& /*world*/, float deltaTime) {
    Compact();
    // Event handlers may enable or disable animators: those enabled now wait for the next
    // frame, those disabled are skipped from here on.
    const std::size_t n = animators_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (Animator* a = animators_[i]) {
            a->Step(deltaTime);
        }
    }
    Compact();
}

}  // namespace ff
