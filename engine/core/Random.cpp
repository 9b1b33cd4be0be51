#include "engine/core/Random.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace ff {

double RoundHalfEven(double value) {
    if (!std::isfinite(value)) {
        return value;
    }
    const double lower = std::floor(value);
    const double diff = value - lower;
    if (diff > 0.5) {
        return lower + 1.0;
    }
    if (diff < 0.5) {
        return lower;
    }
    return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

namespace {

// splitmix64's finaliser, so that near seeds, salts and indices give unrelated sequences.
std::uint64_t Mix(std::uint64_t a, std::uint64_t b) {
    std::uint64_t z = a ^ ((b + 1) * 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

Random Random::Stream(std::uint64_t seed, std::uint64_t salt, std::uint64_t index) {
    return Random(Mix(Mix(seed, salt), index));
}

int RoundToInt(double value) {
    return static_cast<int>(RoundHalfEven(value));
}

double RoundHalfEven(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    const double scaled = value * scale;
    // Undo the binary representation error of the scaling (1.25 * 10 is 12.5 exactly, but
    // 12.35 * 10 may come out as 123.49999...), so decimal halves are seen as halves.
    const double nearest = std::round(scaled * 1e6) / 1e6;
    return RoundHalfEven(nearest) / scale;
}

int Random::Range(int lo, int hi) {
    if (hi <= lo) {
        return lo;
    }
    std::uniform_int_distribution<long long> dist(lo, static_cast<long long>(hi) - 1);
    return static_cast<int>(dist(engine_));
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 steps reaches both ends of [0, 1].
    const auto bits = static_cast<std::uint32_t>(engine_() >> 40);
    return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
}

float Random::Range(float lo, float hi) {
    return lo + (hi - lo) * Value();
}

glm::vec3 Random::InsideUnitSphere() {
    for (;;) {
        // Drawn z, y, x, one statement each: the order of a constructor's arguments is the
        // compiler's choice, and the game's figures must not depend on the compiler.
        const float z = Range(-1.f, 1.f);
        const float y = Range(-1.f, 1.f);
        const float x = Range(-1.f, 1.f);
        const glm::vec3 p(x, y, z);
        if (glm::dot(p, p) <= 1.f) {
            return p;
        }
    }
}

glm::vec2 Random::InsideUnitCircle() {
    for (;;) {
        const float y = Range(-1.f, 1.f);  // y first, as in InsideUnitSphere
        const float x = Range(-1.f, 1.f);
        const glm::vec2 p(x, y);
        if (glm::dot(p, p) <= 1.f) {
            return p;
        }
    }
}

}  // namespace ff
