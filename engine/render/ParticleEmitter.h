#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <vector>

namespace ff {

enum class ParticleSprite { SoftDot, Star, Smoke, Ring, Spark };
enum class ParticleBlend { Alpha, Additive };
enum class ParticleSpace { World, Local };
// Ready-made looks; ApplyStyle sets every field for one of them.
enum class ParticleStyle { Hit, Burst, Smoke, Sparkles, Stream };

struct Particle {
    glm::vec3 position{0.f};
    glm::vec3 velocity{0.f};
    float startLifetime = 1.f;
    float remainingLifetime = 1.f;
    float startSize = 0.2f;
    float rotation = 0.f;  // degrees, in the screen plane
    float angularVelocity = 0.f;
    glm::vec4 startColour{1.f};
};

struct ParticleBurst {
    float time = 0.f;  // seconds into the cycle
    int count = 10;
};

struct ColourKey {
    float time;  // 0 at birth, 1 at death
    glm::vec4 colour;
};

// What an emitter makes and how its particles move and look.
struct ParticleSettings {
    // --- emission ---
    bool playOnAwake = true;  // starts each time the emitter is enabled
    bool loop = true;
    float duration = 1.f;  // length of one cycle, seconds
    float rateOverTime = 10.f;
    std::vector<ParticleBurst> bursts;  // in time order
    int maxParticles = 256;

    // --- start values, each drawn uniformly from [x, y] ---
    glm::vec2 startLifetime{0.6f, 1.f};
    glm::vec2 startSpeed{1.f, 3.f};
    glm::vec2 startSize{0.15f, 0.3f};
    glm::vec2 startRotation{0.f, 360.f};
    glm::vec2 angularVelocity{0.f, 0.f};
    // Each particle's colour is a random blend of these two.
    glm::vec4 startColourA{1.f};
    glm::vec4 startColourB{1.f};

    // --- shape: births inside a sphere, directions inside a cone around the object's up ---
    float shapeRadius = 0.1f;
    float coneAngle = 180.f;  // half angle in degrees; 180 sends particles every way

    // --- motion ---
    float gravity = 0.f;  // multiples of 9.81 m/s² downwards (negative rises)
    float drag = 0.f;     // share of speed lost per second

    // --- over life ---
    glm::vec3 sizeOverLife{1.f, 1.f, 1.f};  // size multipliers at birth, mid-life and death
    std::vector<ColourKey> colourOverLife;  // multiplies the start colour; empty keeps it

    // --- looks ---
    ParticleSprite sprite = ParticleSprite::SoftDot;
    ParticleBlend blend = ParticleBlend::Alpha;
    ParticleSpace space = ParticleSpace::World;

    // --- stream toward the emitter's target ---
    float homingDelay = 0.2f;  // share of each life before the pull starts
    float homingSpeed = 10.f;  // m/s
    float arriveRadius = 0.25f;

    static ParticleSettings Style(ParticleStyle style);
};

// A CPU particle system drawn as camera-facing sprites. Simulates in its Update with game
// time. Game code may read and change the live particles (for example to pull them somewhere).
class ParticleEmitter : public Component {
  public:
    ParticleEmitter() = default;
    explicit ParticleEmitter(ParticleStyle style) : settings(ParticleSettings::Style(style)) {}

    ParticleSettings settings;

    // Stream: when a target is set (the object, else the point) particles fly to it after
    // their homing delay and die on arrival, calling onParticleArrived.
    Handle<GameObject> target;
    std::optional<glm::vec3> targetPoint;
    std::function<void()> onParticleArrived;

    void ApplyStyle(ParticleStyle style);

    void Play();
    // Stops emitting; live particles finish their lives unless `clear`.
    void Stop(bool clear = false);
    void Emit(int count);
    void Clear() { particles_.clear(); }
    bool isPlaying() const { return playing_; }
    // Playing or still showing particles.
    bool isAlive() const { return playing_ || !particles_.empty(); }
    std::vector<Particle>& particles() { return particles_; }
    const std::vector<Particle>& particles() const { return particles_; }

    // Advances by dt seconds: emits, moves, ages and removes dead particles.
    void Simulate(float dt);
    // Colour and size of a particle now, after the over-life curves.
    glm::vec4 ColourOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    float Range(glm::vec2 r);
    std::optional<glm::vec3> TargetInSimulationSpace() const;
    // Pulls a particle past its homing delay toward the goal; true when it arrived, and the
    // caller drops it.
    bool Home(Particle& p, glm::vec3 goal, float dt) const;

    std::vector<Particle> particles_;
    std::minstd_rand rng_{NextSeed()};
    bool playing_ = false;
    float cycleTime_ = 0.f;
    float emitDebt_ = 0.f;
    std::size_t nextBurst_ = 0;

    static std::uint32_t NextSeed();
};

}  // namespace ff
