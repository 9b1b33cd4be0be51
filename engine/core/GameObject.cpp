/*
 * Combines an object's own flag with its parent's into activeInHierarchy_, and runs component
 * hooks when the result changes. SetActive starts RefreshActive, which handles this object first
 * and then its children. Hooks run in the middle of these walks and may change the scene, so the
 * walks go by index or over a copy and recheck state.
 */
#include "engine/core/GameObject.h"

#include "engine/core/World.h"

namespace ff {

GameObject::GameObject(World& world, std::string name)
    : world_(&world), name_(std::move(name)), transform_(this), life_(new Life()) {}

GameObject::~GameObject() {
    life_.get()->Kill();
}

void GameObject::SetLayer(int layer) {
    const int clamped = layer < 0 ? 0 : (layer > 31 ? 31 : layer);
    if (clamped == layer_) {
        return;
    }
    layer_ = clamped;
    // A hook may add or remove components; walk by index.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        components_[i]->OnLayerChanged();
    }
}

void GameObject::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (Transform* c : transform_.children()) {
        c->gameObject().SetLayerRecursively(layer);
    }
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    // A root counts as having an active parent.
    Transform* p = transform_.parent();
    RefreshActive(p == nullptr || p->gameObject().activeInHierarchy());
}

void GameObject::RefreshActive(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_) {
        return;
    }
    // Set before the hooks, so they see the new state and a nested call with the same result
    // returns early.
    activeInHierarchy_ = now;
    world_->NoteStructureChange();
    if (now) {
        if (!building_) {
            AwakenComponents();
        }
    } else {
        for (std::size_t i = 0; i < components_.size(); ++i) {
            components_[i]->DoDisable();
        }
    }
    // Hooks above may reparent; walk a copy of the children.
    const std::vector<Transform*> children = transform_.children();
    for (Transform* c : children) {
        if (c->parent() == &transform_) {
            // Passes the current flag, not `now`: a hook may have toggled this object since.
            c->gameObject().RefreshActive(activeInHierarchy_);
        }
    }
}

void GameObject::AwakenComponents() {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        if (!activeInHierarchy_) {
            return;  // a hook hid the object again
        }
        Component* c = components_[i].get();
        if (c->destroyPending_) {
            continue;
        }
        if (!c->awoken_) {
            c->DoAwake();
        } else if (c->enabled_) {
            c->DoEnable();
        }
    }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    // Stays valid if Awake adds components: a growing vector moves its pointers, not the
    // components.
    Component* c = component.get();
    c->object_ = this;
    components_.push_back(std::move(component));
    world_->RegisterComponent(c);
    // In a hidden or still building object, Awake waits for AwakenComponents.
    if (!building_ && !destroyPending_ && activeInHierarchy_) {
        c->DoAwake();
    }
}

}  // namespace ff
