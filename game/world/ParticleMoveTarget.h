#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <glm/vec3.hpp>

#include <functional>

namespace ff {
class GameObject;
class ParticleEmitter;
struct Particle;
}  // namespace ff

namespace game {

enum class ParticleMovement { Linear = 0, Smooth = 1, Sphere = 2 };

// How an effect's particles are pulled toward their target.
struct ParticlePull {
    float destinationRadius = 1.f;  // closer than this, a particle dies
    float delayRate = 0.f;          // share of each life before the pull starts
    float maxSpeed = 1.f;           // largest step per frame
    ParticleMovement movement = ParticleMovement::Linear;
};

enum class PullOutcome {
    Arrived,  // inside the destination radius: its life is over
    Near,     // within one unit of the destination (the effect counts as arrived)
    Far,
};

// One frame of the pull on one live particle, with the destination in the emitter's simulation
// space.
PullOutcome PullParticle(ff::Particle& particle, glm::vec3 destination, const ParticlePull& pull);

// Spherical interpolation of two points seen from the origin: the direction turns, the length
// blends; t is clamped to [0, 1].
glm::vec3 SlerpPoints(glm::vec3 a, glm::vec3 b, float t);

// Makes the particles of an effect stream toward a target node and reports the first arrival.
// Without a target the particles are left as the emitter makes them.
class ParticleMoveTarget : public ff::Component {
  public:
    ff::Handle<ff::ParticleEmitter> m_ParticleSystem;
    float m_DestinationRadius = 1.f;
    float m_DelayRate = 0.f;
    float m_MaxSpeed = 1.f;
    ParticleMovement m_Movement = ParticleMovement::Linear;

    ff::Handle<ff::GameObject> TargetMove;
    std::function<void()> actionMoveComplete;
    bool completeMove = false;

    void OnEnable() override;
    void LateUpdate() override;

  private:
    glm::vec3 Destination() const;
};

}  // namespace game
