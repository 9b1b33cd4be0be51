#pragma once

#include <glm/vec3.hpp>

#include <cstddef>
#include <optional>
#include <vector>

namespace ff {

// How an agent that walks alone moves: along the corners of its route at one speed, speeding
// up and braking at its acceleration. The route's corners come from the mesh and the straight
// legs between them lie on it, so a step asks the mesh nothing; the height between two corners
// is taken along the leg.
class NavWalker {
  public:
    explicit NavWalker(glm::vec3 position) : position_(position) {}

    // Walks on along `corners`, from the first (where it stands) to the last, keeping its speed.
    void Follow(const std::vector<glm::vec3>& corners);
    // Stands at the point at once, with no route.
    void Place(glm::vec3 position);
    // Stands still at once where it is, keeping what is left of its route.
    void Halt() {
        speed_ = 0.f;
        Moved();
    }
    // Keeps walking what is left of its route while slowing to a halt.
    void Brake() { braking_ = true; }
    // Moved aside (by another that walks into it): it walks on from there, keeping its route.
    void Shift(glm::vec3 position) {
        position_ = position;
        Moved();
    }

    // Moves for dt seconds at no more than topSpeed; with autoBraking no faster than lets it
    // halt `ahead` short of the route's end.
    void Step(float dt, float topSpeed, float acceleration, bool autoBraking, float ahead);

    glm::vec3 position() const { return position_; }
    glm::vec3 velocity() const;
    // Along the route, from where it stands to the end; 0 with none.
    float remaining() const;
    bool hasRoute() const { return next_ < corners_.size(); }

  private:
    // Drops the velocity and the distance left, worked out again when next asked for.
    void Moved() {
        velocity_.reset();
        remaining_.reset();
    }
    glm::vec3 Velocity() const;
    float Remaining() const;

    glm::vec3 position_;
    float speed_ = 0.f;
    bool braking_ = false;
    std::vector<glm::vec3> corners_;
    // From each corner to the route's end, along it.
    std::vector<float> beyond_;
    std::size_t next_ = 0;  // the corner it walks towards
    // Asked for several times a frame (the agent's turn, its animation, arrival): kept until
    // it moves.
    mutable std::optional<glm::vec3> velocity_;
    mutable std::optional<float> remaining_;
};

}  // namespace ff
