#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <random>

namespace ff {

// Rounds to the nearest integer, halves to the even neighbour (24.5 -> 24, 25.5 -> 26).
double RoundHalfEven(double value);
int RoundToInt(double value);
// Rounds to a number of decimal places, halves to even.
double RoundHalfEven(double value, int decimals);

// The game's random source. Integer ranges are half-open [lo, hi) and give lo when empty;
// real ranges are closed [lo, hi].
class Random {
  public:
    explicit Random(std::uint64_t seed = 1) : engine_(seed) {}
    void Seed(std::uint64_t seed) { engine_.seed(seed); }
    // A source of its own for one system (and, with `index`, for each of its members), drawn
    // from `seed` and the system's fixed `salt`: what it draws leaves every other source's
    // sequence as it was.
    static Random Stream(std::uint64_t seed, std::uint64_t salt, std::uint64_t index = 0);

    int Range(int lo, int hi);
    float Range(float lo, float hi);
    // Uniform in [0, 1].
    float Value();
    glm::vec3 InsideUnitSphere();
    glm::vec2 InsideUnitCircle();

  private:
    std::mt19937_64 engine_;
};

}  // namespace ff
