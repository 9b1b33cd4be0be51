/*
 * Moves a point along a line of corners, with its speed changing by a limited acceleration. Follow
 * takes the corners and sums the distance left beyond each; Step spends the frame's distance on
 * one leg after another and ends in Place when the last corner is reached. Velocity and remaining
 * distance are cached when asked for, so code that changes what they depend on must call Moved
 * afterwards.
 */
#include "engine/navigation/NavWalker.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace ff {

void NavWalker::Follow(const std::vector<glm::vec3>& corners) {
    corners_ = corners;
    beyond_.assign(corners_.size(), 0.f);
    // Summed from the end backwards: corners at 0, 3 and 7 on a line give 7, 4 and 0.
    for (std::size_t i = corners_.size(); i-- > 1;) {
        beyond_[i - 1] = beyond_[i] + glm::distance(corners_[i - 1], corners_[i]);
    }
    // The first corner is where it stands.
    next_ = std::min<std::size_t>(1, corners_.size());
    braking_ = false;
    if (!hasRoute()) {
        corners_.clear();
    }
    Moved();
}

void NavWalker::Place(glm::vec3 position) {
    position_ = position;
    speed_ = 0.f;
    braking_ = false;
    corners_.clear();
    beyond_.clear();
    next_ = 0;
    Moved();
}

glm::vec3 NavWalker::velocity() const {
    if (!velocity_) {
        velocity_ = Velocity();
    }
    return *velocity_;
}

float NavWalker::remaining() const {
    if (!remaining_) {
        remaining_ = Remaining();
    }
    return *remaining_;
}

glm::vec3 NavWalker::Velocity() const {
    if (!hasRoute() || speed_ <= 0.f) {
        return glm::vec3(0.f);
    }
    const glm::vec3 leg = corners_[next_] - position_;
    const float length = glm::length(leg);
    return length > 0.f ? leg * (speed_ / length) : glm::vec3(0.f);
}

float NavWalker::Remaining() const {
    return hasRoute() ? glm::distance(position_, corners_[next_]) + beyond_[next_] : 0.f;
}

void NavWalker::Step(float dt, float topSpeed, float acceleration, bool autoBraking, float ahead) {
    if (!hasRoute()) {
        speed_ = 0.f;
        return;
    }
    float top = braking_ ? 0.f : std::max(topSpeed, 0.f);
    if (autoBraking && !braking_) {
        // The highest speed that can still brake to zero in the distance left, from v² = 2as:
        // acceleration 2 with 4 units left allows 4.
        top = std::min(top, std::sqrt(2.f * acceleration * std::max(remaining() - ahead, 0.f)));
    }
    const float change = acceleration * dt;
    speed_ = speed_ < top ? std::min(top, speed_ + change) : std::max(top, speed_ - change);
    float walk = speed_ * dt;
    while (walk > 0.f && hasRoute()) {
        const float leg = glm::distance(position_, corners_[next_]);
        // As walk is above zero, leg is too in this branch, so the division is defined; a leg of
        // zero length is skipped below.
        if (walk < leg) {
            position_ += (corners_[next_] - position_) * (walk / leg);
            break;
        }
        position_ = corners_[next_];
        walk -= leg;
        ++next_;
    }
    Moved();
    if (!hasRoute()) {
        Place(position_);
    }
}

}  // namespace ff
