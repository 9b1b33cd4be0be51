/*
 * Draws the live particles of an emitter toward a target object after each frame's updates.
 * LateUpdate converts the target position into the space the particles use, then PullParticle
 * moves or ends each particle and reports how close it was. The first Near result after enabling
 * fires the completion callback once. SlerpPoints supplies the curved route for the Sphere
 * movement.
 */
#include "game/world/ParticleMoveTarget.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIElement.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// Never overshoots: a step at least as long as the remaining distance lands on the goal. The zero
// test also prevents a division by zero if maxStep is negative.
glm::vec3 MoveTowards(glm::vec3 from, glm::vec3 to, float maxStep) {
    const glm::vec3 d = to - from;
    const float distance = glm::length(d);
    if (distance <= maxStep || distance == 0.f) {
        return to;
    }
    return from + d / distance * maxStep;
}

// Any unit vector at right angles to v.
glm::vec3 Perpendicular(glm::vec3 v) {
    const glm::vec3 axis =
        std::abs(v.x) < 0.9f ? glm::vec3(1.f, 0.f, 0.f) : glm::vec3(0.f, 1.f, 0.f);
    return glm::normalize(glm::cross(v, axis));
}

}  // namespace

// Turns the direction from a to b about the origin while blending the length linearly. From
// (2,0,0) to (0,4,0) at t = 0.5 the length is 3 and the turn 45 degrees, giving about (2.12, 2.12,
// 0).
glm::vec3 SlerpPoints(glm::vec3 a, glm::vec3 b, float t) {
    t = std::clamp(t, 0.f, 1.f);
    const float la = glm::length(a);
    const float lb = glm::length(b);
    // A point at the origin has no direction to turn, so a straight blend is used instead.
    if (la < 1e-6f || lb < 1e-6f) {
        return glm::mix(a, b, t);
    }
    const glm::vec3 na = a / la;
    const glm::vec3 nb = b / lb;
    // Rounding can push the dot product slightly past 1, where acos would return NaN.
    const float angle = std::acos(std::clamp(glm::dot(na, nb), -1.f, 1.f));
    const float length = la + (lb - la) * t;
    // For nearly equal directions the sideways vector below would shrink to almost nothing and
    // could not be normalized reliably.
    if (angle < 1e-4f) {
        return glm::normalize(glm::mix(na, nb, t)) * length;
    }
    // Opposite directions: turn through any plane that holds both.
    const glm::vec3 side =
        angle > 3.14159f ? Perpendicular(na) : glm::normalize(nb - na * glm::dot(na, nb));
    const float turned = angle * t;
    return (na * std::cos(turned) + side * std::sin(turned)) * length;
}

PullOutcome PullParticle(ff::Particle& particle, glm::vec3 destination, const ParticlePull& pull) {
    const float distance = glm::distance(particle.position, destination);
    // Inside the radius the particle is ended by using up its lifetime, and the caller gets
    // Arrived rather than Near.
    if (distance < pull.destinationRadius) {
        particle.remainingLifetime = 0.f;
        return PullOutcome::Arrived;
    }
    // Judged from the distance before this call's move, and returned even while the particle is
    // still waiting out its delay.
    const PullOutcome outcome = distance < 1.f ? PullOutcome::Near : PullOutcome::Far;
    // Age counts from the end of the delay, a share of the lifetime. With a lifetime of 2, a delay
    // rate of 0.25 and 1 second remaining, age is 0.5, span is 1.5 and t is one third.
    const float age = particle.startLifetime - particle.remainingLifetime -
                      particle.startLifetime * pull.delayRate;
    if (age <= 0.f) {
        return outcome;
    }
    const float span = particle.startLifetime * (1.f - pull.delayRate);
    // A delay rate of 1 leaves no span, so this avoids dividing by zero and treats the pull as
    // complete.
    const float t = span > 0.f ? age / span : 1.f;
    switch (pull.movement) {
        case ParticleMovement::Linear:
            // The step is the same on every call for a given lifetime: a maxSpeed of 3 over a span
            // of 1.5 moves up to 2 units. The other two movements step by a fraction t of what
            // remains, capped at maxSpeed.
            particle.position = MoveTowards(particle.position, destination,
                                            span > 0.f ? pull.maxSpeed / span : distance);
            break;
        case ParticleMovement::Smooth:
            particle.position = MoveTowards(
                particle.position,
                glm::mix(particle.position, destination, std::clamp(t, 0.f, 1.f)), pull.maxSpeed);
            break;
        case ParticleMovement::Sphere:
            particle.position = MoveTowards(
                particle.position, SlerpPoints(particle.position, destination, t), pull.maxSpeed);
            break;
    }
    // Halved on each pull, so the particle's own motion soon fades and stops competing with the
    // attraction.
    particle.velocity *= 0.5f;
    return outcome;
}

void ParticleMoveTarget::OnEnable() {
    // Rearms the completion callback, so an effect that is enabled again can report once more.
    completeMove = false;
    if (!m_ParticleSystem) {
        if (auto* own = gameObject().GetComponent<ff::ParticleEmitter>()) {
            m_ParticleSystem = own->handle<ff::ParticleEmitter>();
        }
    }
    if (!m_ParticleSystem) {
        ff::Log::Write("No particle system attached to particle attractor script");
        SetEnabled(false);
    }
}

glm::vec3 ParticleMoveTarget::Destination() const {
    const ff::ParticleEmitter& emitter = *m_ParticleSystem;
    glm::vec3 destination = TargetMove->transform().position();
    // Particles simulated in local space store positions relative to the emitter, so the target
    // has to be brought into that space before distances mean anything.
    if (emitter.settings.space == ff::ParticleSpace::Local) {
        destination = emitter.transform().InverseTransformPoint(destination);
    }
    if (const ff::ui::Canvas* canvas = ff::ui::RootCanvasOf(emitter.gameObject())) {
        destination *= canvas->transform().localScale();
    }
    return destination;
}

void ParticleMoveTarget::LateUpdate() {
    if (!TargetMove || !m_ParticleSystem) {
        return;
    }
    const glm::vec3 destination = Destination();
    const ParticlePull pull{m_DestinationRadius, m_DelayRate, m_MaxSpeed, m_Movement};
    for (ff::Particle& particle : m_ParticleSystem->particles()) {
        if (particle.remainingLifetime <= 0.f) {
            continue;
        }
        if (PullParticle(particle, destination, pull) == PullOutcome::Near && !completeMove) {
            // Set before the call, so later particles coming near do not run the callback again.
            completeMove = true;
            if (actionMoveComplete) {
                actionMoveComplete();
            }
        }
    }
}

}  // namespace game
