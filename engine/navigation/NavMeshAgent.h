#pragma once

#include "engine/core/Component.h"
#include "engine/navigation/NavCrowd.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <optional>

namespace ff {

class NavigationSystem;

// Walks its object over the scene's navigation mesh. While enabled it owns an agent of the
// NavigationSystem's crowd, placed at the object's position; after every crowd step the
// object follows the agent and turns towards where it walks. Moving the object from
// elsewhere warps the agent there. Disabling the component takes the agent out of the crowd;
// enabling places a fresh one.
class NavMeshAgent final : public Component {
  public:
    NavMeshAgent() = default;
    explicit NavMeshAgent(const NavAgentParams& params) : params_(params) {}

    const NavAgentParams& params() const { return params_; }
    void SetParams(const NavAgentParams& params);
    float speed() const { return params_.speed; }
    void SetSpeed(float speed);
    float acceleration() const { return params_.acceleration; }
    void SetAcceleration(float acceleration);
    float stoppingDistance() const { return params_.stoppingDistance; }
    void SetStoppingDistance(float distance);
    // Degrees per second of turning towards the walking direction; 0 leaves rotation alone.
    float angularSpeed() const { return angularSpeed_; }
    void SetAngularSpeed(float degreesPerSecond) { angularSpeed_ = degreesPerSecond; }

    // False (with a log line) when the agent is not on a navigation mesh.
    bool SetDestination(glm::vec3 target);
    void ResetPath();
    bool isStopped() const { return stopped_; }
    void SetStopped(bool stopped);
    // Moves the object and its agent to the position at once. False when no mesh point lies
    // near it: a placed agent then stays where it is; an unplaced one is still moved.
    bool Warp(glm::vec3 position);

    bool isOnNavMesh() const;
    glm::vec3 velocity() const;
    std::optional<glm::vec3> destination() const;
    float remainingDistance() const;
    bool hasPath() const;
    bool pathPending() const;
    NavPathStatus pathStatus() const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class NavigationSystem;

    NavCrowd* Crowd() const;
    // Tries to add the agent to the current crowd at the object's position.
    void Place();
    // Before a crowd step: a move made to the object from elsewhere becomes a warp.
    void PullTransform();
    // After a crowd step: the object takes the agent's position and heading.
    void PushTransform(float dt);
    // Degrees about the vertical of where the object faces.
    float Heading();
    // The rotation that faces the heading.
    glm::quat Facing(float degrees);
    // Puts the object at the agent's position, turned too when a rotation is given.
    void WriteTransform(const glm::quat* rotation = nullptr);
    void PutAt(Transform& t, glm::vec3 p);
    void TurnTo(Transform& t, glm::quat r);

    // A local value of the transform and the parent's pose it was seen under: while both are
    // the same, so is the world value made of them.
    template <typename T>
    struct Seen {
        const Transform* parent;
        std::uint32_t parentChanges;
        T local;
        static Seen Of(const Transform& t, const T& local);
        // Still held by the transform, under the same unmoved parent.
        bool Holds(const Transform& t, const T& now) const;
    };
    // A value given to the transform and what it kept of it: giving it again would change
    // nothing while the transform still holds that.
    template <typename T>
    struct Given {
        T value;
        Seen<T> kept;
    };

    NavAgentParams params_;
    float angularSpeed_ = 120.f;
    bool stopped_ = false;
    std::optional<NavAgentId> id_;
    NavigationSystem* system_ = nullptr;  // set while enabled; the system clears it first
    glm::vec3 written_{0.f};              // where the object was last put
    std::optional<Given<glm::vec3>> put_;
    std::optional<Given<glm::quat>> turned_;
    // An agent that walks straight or stands keeps these frame after frame: the headings last
    // read from a rotation and the last ones turned to, two of each, as an agent at its heading
    // may swing between two neighbouring values.
    struct HeadingRead {
        Seen<glm::quat> rotation;
        float degrees;
    };
    struct Turn {
        glm::quat rotation;
        float degrees;
    };
    std::array<std::optional<HeadingRead>, 2> headings_;
    std::array<std::optional<Turn>, 2> facings_;
};

}  // namespace ff
