/*
 * Walks one character capsule through the obstacles PhysicsScene gathers around it. Move first
 * tries to give back a kept resting result; otherwise it gathers obstacles once, pushes the
 * capsule out of overlaps, then rises, slides sideways and drops, each pass sweeping through
 * Advance from where the last one ended. The passes share the capsule centre, the collision flags
 * and the list of hit objects. At the end the object's transform and the scene's copy of the mover
 * are placed, a resting result is kept for the next call, and hit handlers run last because they
 * may change or destroy what the move used.
 */
#include "engine/physics/ControllerMover.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace ff {

namespace {

constexpr int kMaxIterations = 4;
// Each sweep stops at one volume at most: one up, kMaxIterations sideways and as many down.
static_assert(1 + 2 * kMaxIterations <= PhysicsScene::MoverHits::kMostSweeps);
constexpr float kTiny = 1e-6f;

bool HearsMoverHits(const GameObject& o) {
    return std::any_of(o.components().begin(), o.components().end(),
                       [](const auto& c) { return c->hearsMoverHits(); });
}

// A motion too short to have a direction gives zero instead of a division by nearly nothing.
glm::vec3 MoveDirection(glm::vec3 motion) {
    const float len = glm::length(motion);
    return len > kTiny ? motion / len : glm::vec3(0.f);
}

}  // namespace

ControllerMover::ControllerMover(PhysicsScene& scene, CharacterController& cc,
                                 glm::vec3 capsuleCenter, float cosSlopeLimit)
    : scene_(&scene),
      cc_(&cc),
      center_(capsuleCenter),
      skin_(std::max(cc.skinWidth, 1e-3f)),
      cosSlopeLimit_(cosSlopeLimit) {}

CollisionFlags ControllerMover::Move(PhysicsScene* scene, CharacterController& cc,
                                     glm::vec3 motion) {
    Transform& t = cc.transform();
    const glm::vec3 start = t.position();
    const float dt = cc.world().time().deltaTime;
    // With no scene or no registered mover there is nothing to sweep against: an active controller
    // moves by the whole motion, an inactive one stays put.
    if (scene == nullptr || !scene->HasMover(cc)) {
        if (!cc.isActiveAndEnabled()) {
            return CollisionFlags::None;
        }
        t.SetPosition(start + motion);
        cc.flags_ = CollisionFlags::None;
        cc.velocity_ = dt > 0.f ? motion / dt : glm::vec3(0.f);
        return cc.flags_;
    }

    if (Repeat(*scene, cc, motion)) {
        return cc.flags_;
    }
    const ColliderShape shape = scene->PrepareMover(cc);
    const glm::vec3 offset = t.rotation() * shape.center;
    const float slope = std::clamp(cc.slopeLimit, 0.f, 90.f);
    ControllerMover m(*scene, cc, start + offset, std::cos(glm::radians(slope)));
    // Everything this move can touch: the way ahead, the step lift and a push out of overlaps.
    const glm::vec3 searched = m.center_;
    const float reach =
        glm::length(motion) + std::max(cc.stepOffset, 0.f) + shape.radius + 2.f * m.skin_;
    scene->GatherMoverObstacles(cc, searched, reach);
    m.Depenetrate();

    const glm::vec3 side(motion.x, 0.f, motion.z);
    const bool sideways = glm::dot(side, side) > kTiny * kTiny;
    const float up = std::max(motion.y, 0.f);
    // Walking lifts the capsule by the step offset first and drops it again after, so ledges
    // up to that height are climbed; not in the air.
    const float step =
        sideways && cc.isGrounded() ? std::clamp(cc.stepOffset, 0.f, shape.height) : 0.f;
    // Only the part of the rise beyond the jump is step lift to be undone. With motion.y 0 and a
    // step of 0.3 under a ceiling that lets the capsule rise 0.1, stepLift is 0.1 and Drop takes
    // back just that.
    const float stepLift = std::max(0.f, m.Rise(up + step, motion.y > 0.f) - up);
    if (sideways) {
        m.Slide(side);
    }
    m.Drop(std::max(-motion.y, 0.f) + stepLift);

    t.SetPosition(m.center_ - offset);
    // Needed even when the position did not change, since Depenetrate's overlap tests move the
    // scene's collision object about.
    scene->PlaceMover(cc);
    cc.flags_ = m.flags_;
    cc.velocity_ = dt > 0.f ? (t.position() - start) / dt : glm::vec3(0.f);
    // Comes before the handlers, so that whatever they change counts as a change since the rest
    // was kept.
    m.KeepIfResting(motion, start, searched, reach);
    DeliverHits(cc, m.hits_.all(), MoveDirection(motion));
    return cc.flags_;
}

// Compares the motion, the settings and the transform's change count first; the obstacle check
// comes last because it may have to search the scene again.
bool ControllerMover::Repeat(PhysicsScene& scene, CharacterController& cc, glm::vec3 motion) {
    const PhysicsScene::MoverRest* rest = scene.RestOf(cc);
    if (rest == nullptr || rest->motion != motion || rest->slopeLimit != cc.slopeLimit ||
        rest->stepOffset != cc.stepOffset || rest->skinWidth != cc.skinWidth ||
        rest->transformChanges != cc.transform().changeCount()) {
        return false;
    }
    if (!scene.RestObstaclesHold(cc)) {
        return false;
    }
    cc.flags_ = rest->flags;
    // A rest is kept only for a move that ended where it began, so its velocity is zero.
    cc.velocity_ = glm::vec3(0.f);
    if (rest->hits.count == 0 || !HearsMoverHits(cc.gameObject())) {
        return true;
    }
    // A copy of the hits: a hit's handler may end the rest, or the mover.
    const PhysicsScene::MoverHits hits = rest->hits;
    DeliverHits(cc, hits.all(), MoveDirection(motion));
    return true;
}

// A rest needs a motion that is straight down or zero, ground below and an end position equal to
// the start bit for bit. Anything else drops the previous rest. The change count is read after
// this move's own SetPosition, so that call does not end the rest.
void ControllerMover::KeepIfResting(glm::vec3 motion, glm::vec3 start, glm::vec3 searched,
                                    float reach) const {
    const Transform& t = cc_->transform();
    const glm::vec3 end = t.position();
    if (motion.x != 0.f || motion.z != 0.f || motion.y > 0.f ||
        !HasFlag(flags_, CollisionFlags::Below) || std::memcmp(&end, &start, sizeof end) != 0) {
        scene_->ForgetRest(*cc_);
        return;
    }
    scene_->KeepRest(*cc_, PhysicsScene::MoverRest{motion, cc_->slopeLimit, cc_->stepOffset,
                                                   cc_->skinWidth, t.changeCount(), searched, reach,
                                                   scene_->MarkObstacles(), flags_, hits_});
}

void ControllerMover::Depenetrate() {
    // Something moved into the capsule (a door, a kinematic body) or the capsule grew.
    for (int i = 0; i < kMaxIterations; ++i) {
        const glm::vec3 push = scene_->MoverPenetration(*cc_, center_);
        const float len = glm::length(push);
        if (len < kTiny) {
            return;
        }
        // The skin is added along the push, leaving the same gap that Advance keeps.
        center_ += push + push / len * skin_;
    }
}

std::optional<PhysicsScene::SweepHit> ControllerMover::Advance(glm::vec3& remaining) {
    const float len = glm::length(remaining);
    if (len < kTiny) {
        remaining = glm::vec3(0.f);
        return std::nullopt;
    }
    const glm::vec3 dir = remaining / len;
    // Sweeps one skin further than asked, to notice a volume the capsule would end too close to.
    // With a length of 1, a skin of 0.01 and a hit at 0.5, it travels 0.49 and 0.51 remains; a hit
    // at 0.005 gives travel 0, never a step back.
    auto hit = scene_->SweepMover(*cc_, center_, center_ + dir * (len + skin_));
    if (!hit) {
        center_ += remaining;
        remaining = glm::vec3(0.f);
        return std::nullopt;
    }
    const float travel = std::clamp(hit->distance - skin_, 0.f, len);
    center_ += dir * travel;
    remaining = dir * (len - travel);
    return hit;
}

float ControllerMover::Rise(float lift, bool jumping) {
    glm::vec3 remaining(0.f, lift, 0.f);
    if (const auto hit = Advance(remaining)) {
        Record(*hit);
        if (jumping) {
            flags_ = flags_ | CollisionFlags::Above;
        }
    }
    return lift - remaining.y;
}

void ControllerMover::Slide(glm::vec3 side) {
    glm::vec3 remaining = side;
    glm::vec3 planes[2];
    int planeCount = 0;
    for (int i = 0; i < kMaxIterations && glm::dot(remaining, remaining) > kTiny * kTiny; ++i) {
        const auto hit = Advance(remaining);
        if (!hit) {
            break;
        }
        Record(*hit);
        glm::vec3 n = hit->normal;
        // With a slope limit of 60 degrees the cosine is 0.5: a normal with y 0.7 is walked up,
        // one with y 0.3 is a wall.
        if (n.y < cosSlopeLimit_) {
            // Too steep to walk up: a wall, slid along horizontally.
            flags_ = flags_ | CollisionFlags::Sides;
            const glm::vec3 flat(n.x, 0.f, n.z);
            // A normal that is almost vertical, such as a ceiling's, has no usable horizontal part
            // and stays as it is.
            if (glm::length(flat) > 1e-3f) {
                n = glm::normalize(flat);
            }
        }
        // Takes out the part that runs into the surface. Going (1, 0, 0) into a 45 degree ramp
        // leaves (0.5, 0.5, 0), which climbs it.
        remaining -= n * glm::dot(remaining, n);
        if (planeCount == 2) {
            remaining = glm::vec3(0.f);  // boxed in
        } else if (planeCount == 1 && glm::dot(remaining, planes[0]) < 0.f) {
            // Sliding off this wall runs into the previous one: follow the crease.
            const glm::vec3 crease = glm::cross(planes[0], n);
            const float cl = glm::length(crease);
            remaining =
                cl > 1e-4f ? crease / cl * glm::dot(remaining, crease / cl) : glm::vec3(0.f);
        }
        if (glm::dot(remaining, side) <= 0.f) {
            remaining = glm::vec3(0.f);  // never slide back against the wish
        }
        planes[planeCount++] = n;
    }
}

void ControllerMover::Drop(float drop) {
    glm::vec3 remaining(0.f, -drop, 0.f);
    for (int i = 0; i < kMaxIterations && remaining.y < -kTiny; ++i) {
        const auto hit = Advance(remaining);
        if (!hit) {
            break;
        }
        Record(*hit);
        if (hit->normal.y >= cosSlopeLimit_) {
            flags_ = flags_ | CollisionFlags::Below;
            break;
        }
        // Too steep to stand on: slide down it.
        flags_ = flags_ | CollisionFlags::Sides;
        // A drop of 1 onto a 60 degree slope with normal (0.87, 0.5, 0) leaves about (0.43, -0.75,
        // 0), so the fall goes on along the slope.
        remaining -= hit->normal * glm::dot(remaining, hit->normal);
    }
}

// Keeps the first hit on each object, so its handlers run once per move. A sweep adds one entry at
// most, which is why the array cannot outgrow the bound asserted above.
void ControllerMover::Record(const PhysicsScene::SweepHit& hit) {
    for (const Hit& h : hits_.all()) {
        if (h.other == hit.object) {
            return;
        }
    }
    hits_.hit[hits_.count++] = Hit{hit.object->handle(), hit.point, hit.normal};
}

void ControllerMover::DeliverHits(CharacterController& cc, std::span<const Hit> hits,
                                  glm::vec3 moveDirection) {
    GameObject& self = cc.gameObject();
    if (hits.empty() || !HearsMoverHits(self)) {
        return;
    }
    const Handle<GameObject> selfHandle = self.handle();
    // Components are freed only at the end of the frame, so indices hold while handlers run;
    // components added meanwhile are not told.
    const std::size_t count = self.components().size();
    for (const Hit& h : hits) {
        ControllerHit hit;
        hit.point = h.point;
        hit.normal = h.normal;
        hit.moveDirection = moveDirection;
        for (std::size_t i = 0; i < count; ++i) {
            // A handler may hide or destroy either object, or this component.
            if (!InPlay(selfHandle.get()) || !InPlay(h.other.get())) {
                break;
            }
            Component* c = self.components()[i].get();
            if (!c->hearsMoverHits() || c->destroyed() || !c->isActiveAndEnabled()) {
                continue;
            }
            hit.other = h.other.get();
            c->OnControllerColliderHit(hit);
        }
    }
}

}  // namespace ff
