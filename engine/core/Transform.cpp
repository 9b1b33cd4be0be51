/*
 * Keeps each object's pose relative to its parent and works out world values when they are asked
 * for. A setter that really changes a local value goes through MarkChanged, which raises the
 * change count, tells the watchers and marks the node and its descendants dirty; a later read
 * calls Recompute, which brings the parent up to date first. Everything below a dirty node is
 * dirty too, so marking can stop at the first dirty node on a branch. World-space setters convert
 * through the parent's cached inverse and end in the local setters.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/World.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>

namespace ff {

namespace {

// translate(p) * rotate(r) * scale(s), built straight: the terms the full products add are
// zeros, so the matrix is the same.
glm::mat4 PoseMatrix(glm::vec3 p, glm::quat r, glm::vec3 s) {
    const glm::mat3 rotation = glm::mat3_cast(r);
    // Multiplying by a scale on the right stretches the rotation's columns, so s.x goes with
    // column 0 and so on.
    return {glm::vec4(rotation[0] * s.x, 0.f), glm::vec4(rotation[1] * s.y, 0.f),
            glm::vec4(rotation[2] * s.z, 0.f), glm::vec4(p, 1.f)};
}

// parent * (p, 1) for a pose, in the order the full product adds its terms.
glm::vec3 PosePoint(const glm::mat4& parent, glm::vec3 p) {
    return glm::vec3(parent[0]) * p.x + glm::vec3(parent[1]) * p.y + glm::vec3(parent[2]) * p.z +
           glm::vec3(parent[3]);
}

// parent * local for two poses (bottom rows 0 0 0 1), adding the columns in the order the full
// product does and leaving out its zero terms.
glm::mat4 PoseProduct(const glm::mat4& parent, const glm::mat4& local) {
    glm::mat4 out;
    for (int c = 0; c < 3; ++c) {
        out[c] = glm::vec4(glm::vec3(parent[0]) * local[c].x + glm::vec3(parent[1]) * local[c].y +
                               glm::vec3(parent[2]) * local[c].z,
                           0.f);
    }
    out[3] = glm::vec4(PosePoint(parent, glm::vec3(local[3])), 1.f);
    return out;
}

}  // namespace

glm::vec3 Transform::localEulerAngles() const {
    return EulerFromQuat(localRotation_);
}

void Transform::SetLocalPosition(glm::vec3 p) {
    if (!SameBits(p, localPosition_)) {
        localPosition_ = p;
        MarkChanged();
    }
}

void Transform::SetLocalRotation(glm::quat r) {
    const glm::quat n = glm::normalize(r);
    // Compared after normalising, as that is the value stored. q and -q turn an object alike but
    // differ in bits, so writing one over the other counts as a change.
    if (!SameBits(n, localRotation_)) {
        localRotation_ = n;
        MarkChanged();
    }
}

void Transform::SetLocalEulerAngles(glm::vec3 degrees) {
    SetLocalRotation(QuatFromEuler(degrees));
}

void Transform::SetLocalScale(glm::vec3 s) {
    if (!SameBits(s, localScale_)) {
        localScale_ = s;
        MarkChanged();
    }
}

void Transform::Recompute() const {
    const glm::mat4 local = PoseMatrix(localPosition_, localRotation_, localScale_);
    if (parent_ != nullptr) {
        // Climbs to the nearest clean ancestor and works back down, so a clean node has no dirty
        // one above it; OnlyOwnPoseStale relies on that when it looks no further than the parent.
        parent_->Refresh();
        world_ = PoseProduct(parent_->world_, local);
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        worldScale_ = parent_->worldScale_ * localScale_;
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    dirty_ = false;
    inverseKnown_ = false;
    inverseRotationKnown_ = false;
}

const glm::mat4& Transform::localToWorld() const {
    Refresh();
    return world_;
}

// The reference is to the cache itself, so its contents change once the pose moves and is read
// again. The inverse exists only while no scale from here up to the root is zero.
const glm::mat4& Transform::worldToLocal() const {
    Refresh();
    if (!inverseKnown_) {
        inverse_ = glm::inverse(world_);
        inverseKnown_ = true;
    }
    return inverse_;
}

bool Transform::OnlyOwnPoseStale() const {
    return dirty_ && (parent_ == nullptr || !parent_->dirty_);
}

// Under a clean parent this needs one point product and leaves the node dirty, so alternating
// writes and reads on a moving object build no matrix.
glm::vec3 Transform::position() const {
    if (OnlyOwnPoseStale()) {
        return parent_ == nullptr ? localPosition_ : PosePoint(parent_->world_, localPosition_);
    }
    return glm::vec3(localToWorld()[3]);
}

glm::quat Transform::rotation() const {
    if (OnlyOwnPoseStale()) {
        return parent_ == nullptr ? localRotation_ : parent_->worldRotation_ * localRotation_;
    }
    Refresh();
    return worldRotation_;
}

glm::vec3 Transform::eulerAngles() const {
    return EulerFromQuat(rotation());
}

glm::vec3 Transform::lossyScale() const {
    Refresh();
    return worldScale_;
}

void Transform::SetPosition(glm::vec3 p) {
    if (parent_ == nullptr) {
        SetLocalPosition(p);
    } else {
        // With the parent at (10, 0, 0), unturned and unscaled, a world target of (12, 0, 0) is
        // stored as (2, 0, 0).
        SetLocalPosition(glm::vec3(parent_->worldToLocal() * glm::vec4(p, 1.f)));
    }
}

void Transform::SetRotation(glm::quat r) {
    if (parent_ == nullptr) {
        SetLocalRotation(r);
    } else {
        SetLocalRotation(parent_->InverseRotation() * r);
    }
}

void Transform::SetEulerAngles(glm::vec3 degrees) {
    SetRotation(QuatFromEuler(degrees));
}

// Both conversions use only the parent's pose, so neither depends on the other. They are two
// writes, so the change count can grow by two.
void Transform::SetPositionAndRotation(glm::vec3 p, glm::quat r) {
    SetPosition(p);
    SetRotation(r);
}

glm::vec3 Transform::forward() const {
    return rotation() * kForward;
}
glm::vec3 Transform::right() const {
    return rotation() * kRight;
}
glm::vec3 Transform::up() const {
    return rotation() * kUp;
}

void Transform::LookAt(glm::vec3 target, glm::vec3 worldUp) {
    SetRotation(LookRotation(target - position(), worldUp));
}

void Transform::Translate(glm::vec3 delta) {
    SetPosition(position() + delta);
}

void Transform::Rotate(glm::vec3 eulerDegrees) {
    SetLocalRotation(localRotation_ * QuatFromEuler(eulerDegrees));
}

glm::quat Transform::InverseRotation() const {
    Refresh();
    if (!inverseRotationKnown_) {
        inverseRotation_ = glm::inverse(worldRotation_);
        inverseRotationKnown_ = true;
    }
    return inverseRotation_;
}

glm::vec3 Transform::TransformPoint(glm::vec3 p) const {
    return glm::vec3(localToWorld() * glm::vec4(p, 1.f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 p) const {
    return glm::vec3(worldToLocal() * glm::vec4(p, 1.f));
}

glm::vec3 Transform::TransformDirection(glm::vec3 d) const {
    return rotation() * d;
}

// Drops the link on both sides but marks nothing dirty; SetParent does that afterwards.
void Transform::DetachFromParent() {
    if (parent_ != nullptr) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        parent_ = nullptr;
    }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // IsChildOf counts a node as its own child. Taking a descendant as parent would close a loop
    // that root() would never leave.
    if (parent == parent_ || parent == this || (parent != nullptr && parent->IsChildOf(this))) {
        return;
    }
    // The world pose must be read while the old parent is still linked. lossyScale also leaves
    // this node clean, so MarkChanged below goes on to the children.
    const glm::vec3 wp = position();
    const glm::quat wr = rotation();
    const glm::vec3 ws = lossyScale();
    DetachFromParent();
    parent_ = parent;
    ++owner_->world().parenting_;
    if (parent_ != nullptr) {
        parent_->children_.push_back(this);
    }
    if (worldPositionStays) {
        if (parent_ != nullptr) {
            localPosition_ = glm::vec3(parent_->worldToLocal() * glm::vec4(wp, 1.f));
            localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * wr);
            const glm::vec3 ps = parent_->lossyScale();
            // World scale 6 under a parent scale of 2 becomes local 3. Where the parent's scale is
            // zero there is nothing to divide by, so the world value is taken as it is.
            localScale_ =
                glm::vec3(ps.x != 0.f ? ws.x / ps.x : ws.x, ps.y != 0.f ? ws.y / ps.y : ws.y,
                          ps.z != 0.f ? ws.z / ps.z : ws.z);
        } else {
            localPosition_ = wp;
            localRotation_ = wr;
            localScale_ = ws;
        }
    }
    MarkChanged();
    owner_->RefreshActive(parent_ == nullptr || parent_->gameObject().activeInHierarchy());
}

Transform* Transform::GetChild(int i) const {
    if (i < 0 || i >= childCount()) {
        return nullptr;
    }
    return children_[static_cast<std::size_t>(i)];
}

int Transform::GetSiblingIndex() const {
    if (parent_ == nullptr) {
        return 0;
    }
    const auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (parent_ == nullptr) {
        return;
    }
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // Clamped after the removal, so the range is that of the remaining siblings: with three
    // children, index 5 becomes 2 and puts this one last.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

// Goes down one level per part, taking the first direct child of that name without going back to
// try a later one. An empty path gives null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* node = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : node->children_) {
            if (c->gameObject().name() == part) {
                next = c;
                break;
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        node = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return node == this ? nullptr : const_cast<Transform*>(node);
}

// A child is tested before its own subtree, but that subtree comes before the next sibling, so a
// deep match under an early child wins over a shallow one further along.
Transform* Transform::FindDeep(std::string_view name) const {
    for (Transform* c : children_) {
        if (c->gameObject().name() == name) {
            return c;
        }
        if (Transform* t = c->FindDeep(name)) {
            return t;
        }
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t == ancestor) {
            return true;
        }
    }
    return false;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_ != nullptr) {
        t = t->parent_;
    }
    return t;
}

void Transform::Unwatch(TransformWatcher& watcher) const {
    std::erase(watchers_, &watcher);
}

// The list is being walked here, so a watcher must not call Watch or Unwatch on this transform
// from inside TransformChanged.
void Transform::CountChange() {
    ++changes_;
    for (TransformWatcher* w : watchers_) {
        w->TransformChanged(*this);
    }
}

// Counts even when the node is already dirty, as its own values were written; the children are
// told only on the step from clean to dirty.
void Transform::MarkChanged() {
    CountChange();
    if (!dirty_) {
        dirty_ = true;
        for (Transform* c : children_) {
            c->MarkMoved();
        }
    }
}

void Transform::MarkMoved() {
    if (dirty_) {
        // Descendants of a dirty node are dirty already, and each was counted when it became
        // so: nobody has read its pose or its count since.
        return;
    }
    dirty_ = true;
    CountChange();
    for (Transform* c : children_) {
        c->MarkMoved();
    }
}

}  // namespace ff
