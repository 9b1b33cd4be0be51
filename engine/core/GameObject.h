#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace ff {

class World;

// A node of the scene: name, tag, layer, shown/hidden, a transform and components.
// Created and destroyed only through the World; refer to one through Handle<GameObject>.
class GameObject {
  public:
    GameObject(World& world, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    World& world() const { return *world_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer);
    void SetLayerRecursively(int layer);

    // Shows or hides the object; enabling and disabling reach every descendant whose own
    // flag allows it.
    void SetActive(bool active);
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    bool destroyed() const { return destroyPending_; }

    Handle<GameObject> handle() { return Handle<GameObject>(this, life_.get()); }
    const LifeRef& life() const { return life_; }

    // The frame loops visit the component only for the hooks its class overrides, and a mover
    // tells its hits only to those that override OnControllerColliderHit.
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        owned->hasUpdate_ = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
        owned->hasLateUpdate_ = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
        owned->hearsMoverHits_ = !std::is_same_v<decltype(&T::OnControllerColliderHit),
                                                 void (Component::*)(const ControllerHit&)>;
        Attach(std::move(owned));
        return raw;
    }

    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (!c->destroyPending_) {
                if (auto* t = dynamic_cast<T*>(c.get())) {
                    return t;
                }
            }
        }
        return nullptr;
    }

    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        AppendComponents(out);
        return out;
    }
    // Adds this object's components of type T to `out`, keeping what is there.
    template <typename T>
    void AppendComponents(std::vector<T*>& out) const {
        for (const auto& c : components_) {
            if (!c->destroyPending_) {
                if (auto* t = dynamic_cast<T*>(c.get())) {
                    out.push_back(t);
                }
            }
        }
    }

    // Searches this object and its descendants, depth first.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) {
        if (includeInactive || activeInHierarchy_) {
            if (T* t = GetComponent<T>()) {
                return t;
            }
        }
        for (Transform* child : transform_.children()) {
            if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) {
                return t;
            }
        }
        return nullptr;
    }

    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) {
        if (includeInactive || activeInHierarchy_) {
            AppendComponents(out);
        }
        for (Transform* child : transform_.children()) {
            child->gameObject().GetComponentsInChildren<T>(out, includeInactive);
        }
    }

    template <typename T>
    T* GetComponentInParent() {
        for (Transform* t = &transform_; t != nullptr; t = t->parent()) {
            if (T* c = t->gameObject().GetComponent<T>()) {
                return c;
            }
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  private:
    friend class World;
    friend class Transform;
    friend class Component;

    void Attach(std::unique_ptr<Component> component);
    // Recomputes activeInHierarchy for this subtree and calls the hooks that follow.
    void RefreshActive(bool parentActive);
    void AwakenComponents();

    World* world_;
    std::size_t slot_ = 0;  // index in the world's object list
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    LifeRef life_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    bool building_ = false;    // made inside a build scope that has not finished yet
    bool persistent_ = false;  // survives scene loads
};

// An object that takes part in the scene: there, not being destroyed, and shown.
inline bool InPlay(const GameObject* object) {
    return object != nullptr && !object->destroyed() && object->activeInHierarchy();
}

// Shows or hides an object that may be gone already; a gone one is left alone.
inline void Show(const Handle<GameObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

}  // namespace ff
