/*
 * Simulates particles on the CPU and works out their current look. Update feeds game time to
 * Simulate, which first emits what bursts and rate call for, then ages, moves and packs the
 * particle list in one pass, and reports arrivals last. Play and Stop steer only the emission
 * clock, unless Stop is told to clear, so live particles carry on without it. ColourOf and SizeOf
 * read the remaining life and the settings and change nothing.
 */
#include "engine/render/ParticleEmitter.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace ff {

// The counter is shared by all emitters and starts from a fixed value, so emitters created in the
// same order get the same seeds in each run. Unsigned overflow wraps by definition, and the last
// step makes the seed odd and thus never zero.
std::uint32_t ParticleEmitter::NextSeed() {
    // Effects draw from their own generators so showing them never shifts the game's dice.
    static std::uint32_t counter = 12345;
    counter = counter * 1664525u + 1013904223u;
    return counter | 1u;
}

// Scaling a 0..1 draw also accepts equal or reversed bounds. Equal bounds return that value but
// still use up a random number.
float ParticleEmitter::Range(glm::vec2 r) {
    std::uniform_real_distribution<float> d(0.f, 1.f);
    return r.x + (r.y - r.x) * d(rng_);
}

// Each case starts from the defaults and writes only what differs, so a changed default shows up
// in the styles that do not set it.
ParticleSettings ParticleSettings::Style(ParticleStyle style) {
    ParticleSettings s;
    switch (style) {
        case ParticleStyle::Hit:
            s.loop = false;
            s.duration = 0.5f;
            // With no steady rate the whole effect is the burst at time 0, fired by the first step
            // after Play.
            s.rateOverTime = 0.f;
            s.bursts = {{0.f, 16}};
            s.startLifetime = {0.22f, 0.42f};
            s.startSpeed = {3.f, 7.f};
            s.startSize = {0.14f, 0.26f};
            s.startColourA = {1.f, 1.f, 0.85f, 1.f};
            s.startColourB = {1.f, 0.75f, 0.3f, 1.f};
            s.drag = 3.f;
            s.sizeOverLife = {1.f, 0.8f, 0.f};
            s.colourOverLife = {
                {0.f, {1, 1, 1, 1}}, {0.6f, {1, 0.8f, 0.5f, 1}}, {1.f, {1, 0.4f, 0.2f, 0}}};
            s.sprite = ParticleSprite::Spark;
            s.blend = ParticleBlend::Additive;
            break;
        case ParticleStyle::Burst:
            s.loop = false;
            s.duration = 1.f;
            s.rateOverTime = 0.f;
            s.bursts = {{0.f, 36}};
            s.startLifetime = {0.7f, 1.2f};
            s.startSpeed = {3.f, 7.f};
            s.startSize = {0.12f, 0.24f};
            s.startColourA = {1.f, 0.85f, 0.2f, 1.f};
            s.startColourB = {1.f, 0.35f, 0.6f, 1.f};
            s.coneAngle = 70.f;
            s.gravity = 1.f;
            s.drag = 1.2f;
            s.angularVelocity = {-360.f, 360.f};
            s.sizeOverLife = {1.f, 1.f, 0.2f};
            s.colourOverLife = {{0.f, {1, 1, 1, 1}}, {0.75f, {1, 1, 1, 1}}, {1.f, {1, 1, 1, 0}}};
            s.sprite = ParticleSprite::Star;
            break;
        case ParticleStyle::Smoke:
            s.rateOverTime = 14.f;
            s.startLifetime = {1.2f, 2.f};
            s.startSpeed = {0.3f, 0.8f};
            s.startSize = {0.35f, 0.6f};
            s.startColourA = {0.95f, 0.95f, 0.97f, 0.55f};
            s.startColourB = {0.85f, 0.86f, 0.9f, 0.45f};
            s.shapeRadius = 0.2f;
            s.coneAngle = 25.f;
            // Negative gravity lifts: 0.04 x 9.81 is about 0.39 m/s² upwards.
            s.gravity = -0.04f;
            s.drag = 0.6f;
            s.angularVelocity = {-40.f, 40.f};
            s.sizeOverLife = {0.5f, 1.2f, 1.8f};
            s.colourOverLife = {{0.f, {1, 1, 1, 0}}, {0.2f, {1, 1, 1, 1}}, {1.f, {1, 1, 1, 0}}};
            s.sprite = ParticleSprite::Smoke;
            break;
        case ParticleStyle::Sparkles:
            s.rateOverTime = 10.f;
            s.startLifetime = {0.6f, 1.2f};
            s.startSpeed = {0.1f, 0.5f};
            s.startSize = {0.12f, 0.28f};
            s.startColourA = {1.f, 0.95f, 0.6f, 1.f};
            s.startColourB = {1.f, 1.f, 1.f, 1.f};
            s.shapeRadius = 0.6f;
            s.startRotation = {0.f, 0.f};
            // Growing from nothing and shrinking back does the fading, so no colour curve is set.
            s.sizeOverLife = {0.f, 1.f, 0.f};
            s.sprite = ParticleSprite::Star;
            s.blend = ParticleBlend::Additive;
            break;
        case ParticleStyle::Stream:
            s.loop = false;
            s.duration = 1.2f;
            s.rateOverTime = 0.f;
            s.bursts = {{0.f, 18}};
            s.startLifetime = {0.8f, 1.1f};
            s.startSpeed = {2.5f, 5.f};
            s.startSize = {0.16f, 0.26f};
            s.startColourA = {1.f, 0.9f, 0.35f, 1.f};
            s.startColourB = {1.f, 0.7f, 0.15f, 1.f};
            s.drag = 1.f;
            // Has an effect only while the emitter has a target; without one the particles fly
            // freely.
            s.homingDelay = 0.15f;
            s.sizeOverLife = {1.f, 1.f, 0.6f};
            s.sprite = ParticleSprite::SoftDot;
            s.blend = ParticleBlend::Additive;
            break;
    }
    return s;
}

// Replaces every setting, including those changed by hand. Live particles keep their start values
// but follow the new drag, gravity and curves at once. The cycle is not restarted; Play does that.
void ParticleEmitter::ApplyStyle(ParticleStyle style) {
    settings = ParticleSettings::Style(style);
}

// Rewinds the cycle so its bursts fire again. Particles already in the air stay.
void ParticleEmitter::Play() {
    playing_ = true;
    cycleTime_ = 0.f;
    emitDebt_ = 0.f;
    nextBurst_ = 0;
}

void ParticleEmitter::Stop(bool clear) {
    playing_ = false;
    if (clear) {
        particles_.clear();
    }
}

void ParticleEmitter::OnEnable() {
    if (settings.playOnAwake) {
        Play();
    }
}

// Clears as well, so nothing left from before reappears when the emitter is enabled again.
void ParticleEmitter::OnDisable() {
    Stop(true);
}

void ParticleEmitter::Update() {
    Simulate(world().time().deltaTime);
}

// Works whether or not the emitter is playing. A count of zero or less does nothing, and a full
// list ends the loop early. The scale comes from the x axis alone, so it suits uniformly scaled
// objects.
void ParticleEmitter::Emit(int count) {
    const Transform& t = transform();
    const float scale = std::abs(t.lossyScale().x);
    const bool local = settings.space == ParticleSpace::Local;
    std::uniform_real_distribution<float> unit(0.f, 1.f);
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < settings.maxParticles; ++i) {
        // Direction inside the cone around +Y, uniform over the cap's area.
        const float cosMax = std::cos(glm::radians(std::clamp(settings.coneAngle, 0.f, 180.f)));
        // Equal steps in height cover equal areas on a sphere, so drawing the cosine evenly avoids
        // crowding at the axis. A cone of 180 degrees lets cz range from 1 to -1; 70 degrees stops
        // it at about 0.34.
        const float cz = 1.f - unit(rng_) * (1.f - cosMax);
        const float sz = std::sqrt(std::max(0.f, 1.f - cz * cz));
        const float phi = glm::two_pi<float>() * unit(rng_);
        const glm::vec3 dir(sz * std::cos(phi), cz, sz * std::sin(phi));
        // Birth point uniform in the sphere.
        glm::vec3 offset;
        // Draws from the enclosing cube and retries outside the ball. About 52% of the draws fit,
        // so two tries are typical.
        do {
            offset = glm::vec3(unit(rng_), unit(rng_), unit(rng_)) * 2.f - 1.f;
        } while (glm::dot(offset, offset) > 1.f);
        offset *= settings.shapeRadius;

        Particle p;
        const float speed = Range(settings.startSpeed);
        if (local) {
            p.position = offset;
            p.velocity = dir * speed;
        } else {
            p.position = t.TransformPoint(offset);
            // Normalising leaves the transform only the direction, and the scale is then applied
            // exactly once. Local particles skip the scale, as their values stay in object units.
            p.velocity = glm::normalize(t.TransformDirection(dir)) * speed * scale;
        }
        // The floor keeps the divisions by startLifetime in Home, ColourOf and SizeOf finite.
        p.startLifetime = std::max(Range(settings.startLifetime), 1e-3f);
        p.remainingLifetime = p.startLifetime;
        p.startSize = Range(settings.startSize) * (local ? 1.f : scale);
        p.rotation = Range(settings.startRotation);
        p.angularVelocity = Range(settings.angularVelocity);
        // One draw serves all four channels, so the result lies on the line between the two
        // colours.
        p.startColour = glm::mix(settings.startColourA, settings.startColourB, unit(rng_));
        particles_.push_back(p);
    }
}

// A live target object wins over targetPoint, and an empty result means no homing. Local particles
// need the goal in object space to be comparable with their positions.
std::optional<glm::vec3> ParticleEmitter::TargetInSimulationSpace() const {
    std::optional<glm::vec3> goal = targetPoint;
    if (GameObject* g = target.get()) {
        goal = g->transform().position();
    }
    if (goal && settings.space == ParticleSpace::Local) {
        goal = transform().InverseTransformPoint(*goal);
    }
    return goal;
}

void ParticleEmitter::Simulate(float dt) {
    // With game time stopped nothing is emitted, aged or moved.
    if (dt <= 0.f) {
        return;
    }
    if (playing_) {
        // The floor also guarantees progress: a zero-length cycle that loops would never use up
        // the frame.
        const float cycle = std::max(settings.duration, 1e-3f);
        float remaining = dt;
        // Walk through cycle ends so a long frame still fires every burst once per cycle.
        while (remaining > 0.f && playing_) {
            // Ends at the cycle's end or the frame's, whichever comes first. With a cycle of 1 s,
            // 0.8 s gone and a frame of 0.5 s, the steps are 0.2 and then 0.3 in the next cycle.
            const float step = std::clamp(cycle - cycleTime_, 0.f, remaining);
            cycleTime_ += step;
            remaining -= step;
            // Relies on bursts sorted by time, since a later entry waits for the ones before it. A
            // time beyond the duration is never reached.
            while (nextBurst_ < settings.bursts.size() &&
                   settings.bursts[nextBurst_].time <= cycleTime_) {
                Emit(settings.bursts[nextBurst_].count);
                ++nextBurst_;
            }
            // Whole particles owed by the rate; what the cap cannot take is dropped.
            emitDebt_ += std::max(settings.rateOverTime, 0.f) * step;
            const float room = static_cast<float>(std::max(settings.maxParticles, 0));
            const int n = static_cast<int>(std::min(emitDebt_, room));
            // The fraction carries over: at 14 per second and 60 frames, each frame owes 0.233, so
            // the fifth reaches 1.167, emits one and keeps 0.167. Capping the rest at 1 prevents a
            // backlog after a long frame.
            emitDebt_ = std::min(emitDebt_ - static_cast<float>(n), 1.f);
            Emit(n);
            if (cycleTime_ >= cycle) {
                if (settings.loop) {
                    cycleTime_ = 0.f;
                    nextBurst_ = 0;
                } else {
                    playing_ = false;
                }
            }
        }
    }

    const std::optional<glm::vec3> goal = TargetInSimulationSpace();
    const glm::vec3 fall(0.f, -9.81f * settings.gravity, 0.f);
    // Exponential decay gives the same loss however time is cut into frames. Drag 3 leaves about
    // 5% of the speed after one second.
    const float keep = std::exp(-std::max(settings.drag, 0.f) * dt);
    int arrived = 0;
    // One pass moves the living and packs them to the front, dropping the dead in place.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        // Particles born in this call also pass through here and age by the full dt.
        p.remainingLifetime -= dt;
        if (p.remainingLifetime <= 0.f) {
            continue;
        }
        p.velocity = (p.velocity + fall * dt) * keep;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
        if (goal && Home(p, *goal, dt)) {
            ++arrived;
            continue;
        }
        // kept never runs ahead of i, so a copy overwrites only a slot already handled.
        if (kept != i) {
            particles_[kept] = p;
        }
        ++kept;
    }
    particles_.resize(kept);
    // Called after the pass, so a callback may emit, clear or hide the effect.
    for (int i = 0; i < arrived && onParticleArrived; ++i) {
        onParticleArrived();
    }
}

bool ParticleEmitter::Home(Particle& p, glm::vec3 goal, float dt) const {
    // Pull rises from 0 at the delay to 1 at death: with a delay of 0.2, an age of 0.6 gives 0.5.
    const float age = 1.f - p.remainingLifetime / p.startLifetime;
    const float pull = (age - settings.homingDelay) / std::max(1.f - settings.homingDelay, 1e-3f);
    if (!(pull > 0.f)) {
        return false;
    }
    // Steer toward the goal and close the gap so each particle lands by its death.
    glm::vec3 to = goal - p.position;
    const float dist = glm::length(to);
    if (dist > 1e-6f) {
        const glm::vec3 want = to / dist * settings.homingSpeed;
        // The blend is capped at 1 so a long frame cannot overshoot the wanted velocity.
        p.velocity = glm::mix(p.velocity, want, std::min(1.f, dt * (2.f + 10.f * pull)));
    }
    // The share grows as life runs out. Once less than one frame remains it equals pull, close to
    // 1, so nearly the whole gap is closed.
    const float close = std::clamp(pull * dt / std::max(p.remainingLifetime, dt), 0.f, 1.f);
    p.position += to * close;
    to = goal - p.position;
    return glm::dot(to, to) <= settings.arriveRadius * settings.arriveRadius;
}

glm::vec4 ParticleEmitter::ColourOf(const Particle& p) const {
    const float t = std::clamp(1.f - p.remainingLifetime / p.startLifetime, 0.f, 1.f);
    glm::vec4 k(1.f);
    if (!settings.colourOverLife.empty()) {
        // Keys must be in time order. Before the first key and after the last, the nearest key's
        // colour holds.
        k = settings.colourOverLife.front().colour;
        for (std::size_t i = 1; i < settings.colourOverLife.size(); ++i) {
            const ColourKey& a = settings.colourOverLife[i - 1];
            const ColourKey& b = settings.colourOverLife[i];
            if (t <= b.time) {
                const float span = b.time - a.time;
                // Two keys at the same time make a hard jump, without dividing by zero. In the
                // Smoke style, t = 0.1 lies halfway to the key at 0.2 and gives alpha 0.5.
                k = span > 1e-6f
                        ? glm::mix(a.colour, b.colour, std::clamp((t - a.time) / span, 0.f, 1.f))
                        : b.colour;
                break;
            }
            k = b.colour;
        }
    }
    return p.startColour * k;
}

float ParticleEmitter::SizeOf(const Particle& p) const {
    const float t = std::clamp(1.f - p.remainingLifetime / p.startLifetime, 0.f, 1.f);
    // Two straight pieces meet at mid-life. Smoke's 0.5, 1.2, 1.8 gives 0.85 at a quarter of life
    // and 1.5 at three quarters.
    const float m = t < 0.5f
                        ? glm::mix(settings.sizeOverLife.x, settings.sizeOverLife.y, t * 2.f)
                        : glm::mix(settings.sizeOverLife.y, settings.sizeOverLife.z, t * 2.f - 1.f);
    return p.startSize * m;
}

}  // namespace ff
