#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

namespace ff {

class GameObject;
class Transform;

// Told each time a transform's change count grows, so that a system keeping poses of many
// objects visits only those that moved instead of asking every one.
class TransformWatcher {
  public:
    virtual void TransformChanged(const Transform& transform) = 0;

  protected:
    ~TransformWatcher() = default;
};

// Position, rotation and scale of a scene object relative to its parent. World values (matrix,
// rotation, scale) are computed together on demand and cached until the object or an ancestor
// moves; the world position or rotation alone, under a parent already up to date, is worked out
// without them. A change counter tells others cheaply whether the world pose may have changed.
class Transform {
  public:
    explicit Transform(GameObject* owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    glm::vec3 localPosition() const { return localPosition_; }
    glm::quat localRotation() const { return localRotation_; }
    glm::vec3 localScale() const { return localScale_; }
    glm::vec3 localEulerAngles() const;
    void SetLocalPosition(glm::vec3 p);
    void SetLocalRotation(glm::quat r);
    void SetLocalEulerAngles(glm::vec3 degrees);
    void SetLocalScale(glm::vec3 s);

    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 eulerAngles() const;
    glm::vec3 lossyScale() const;
    void SetPosition(glm::vec3 p);
    void SetRotation(glm::quat r);
    void SetEulerAngles(glm::vec3 degrees);
    void SetPositionAndRotation(glm::vec3 p, glm::quat r);

    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;
    void LookAt(glm::vec3 target, glm::vec3 worldUp = glm::vec3(0.f, 1.f, 0.f));
    void Translate(glm::vec3 delta);      // in world space
    void Rotate(glm::vec3 eulerDegrees);  // about the local axes

    const glm::mat4& localToWorld() const;
    // Kept until the world pose changes: placing children under a still parent asks for it
    // every frame.
    const glm::mat4& worldToLocal() const;
    glm::vec3 TransformPoint(glm::vec3 p) const;
    glm::vec3 InverseTransformPoint(glm::vec3 p) const;
    glm::vec3 TransformDirection(glm::vec3 d) const;

    Transform* parent() const { return parent_; }
    // Keeps the world pose when worldPositionStays, else keeps the local values.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    // Finds a descendant by name, or by a path of names separated by '/'; inactive ones too.
    Transform* Find(std::string_view path) const;
    // Depth-first search of all descendants by exact name.
    Transform* FindDeep(std::string_view name) const;
    bool IsChildOf(const Transform* ancestor) const;
    Transform* root();

    // Grows with every write that changes a local value, every change of parent and every
    // move of an ancestor; writing a value the transform already has leaves it alone (a
    // rotation is compared once normalised, bit for bit). Equal counts mean the world pose is
    // the same. (Reading it brings the cached world values up to
    // date, so that each later move is counted.)
    std::uint32_t changeCount() const {
        Refresh();
        return changes_;
    }
    // A watcher hears of every later growth of the change count; it must stop watching before
    // it or the transform goes. Watching does not change the pose.
    void Watch(TransformWatcher& watcher) const { watchers_.push_back(&watcher); }
    void Unwatch(TransformWatcher& watcher) const;

  private:
    friend class GameObject;
    friend class World;
    // Own values changed.
    void MarkChanged();
    // Raises the change count and tells the watchers.
    void CountChange();
    // An ancestor changed.
    void MarkMoved();
    void Refresh() const {
        if (dirty_) {
            Recompute();
        }
    }
    void Recompute() const;
    glm::quat InverseRotation() const;
    // Dirty under a parent that is not: a world position or rotation asked for alone is worked
    // out from the parent's without building the whole pose (the values it would hold).
    bool OnlyOwnPoseStale() const;
    void DetachFromParent();

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    glm::vec3 localPosition_{0.f};
    glm::quat localRotation_{1.f, 0.f, 0.f, 0.f};
    glm::vec3 localScale_{1.f};
    mutable glm::mat4 world_{1.f};
    mutable glm::mat4 inverse_{1.f};
    mutable bool inverseKnown_ = false;
    mutable glm::quat worldRotation_{1.f, 0.f, 0.f, 0.f};
    // Kept like the inverse matrix: turning children under a still parent asks for it.
    mutable glm::quat inverseRotation_{1.f, 0.f, 0.f, 0.f};
    mutable bool inverseRotationKnown_ = false;
    mutable glm::vec3 worldScale_{1.f};
    mutable bool dirty_ = true;
    std::uint32_t changes_ = 0;
    mutable std::vector<TransformWatcher*> watchers_;
};

}  // namespace ff
