#pragma once

#include <ctime>
#include <optional>

namespace ff {

// Where the game reads "now" from: the machine's clock, or a fixed start moment that advances
// with the world's unscaled time, so that a simulated run reads the same moments every time.
class Clock {
  public:
    static Clock System() { return Clock(std::nullopt); }
    static Clock StartingAt(std::time_t start) { return Clock(start); }

    // `unscaledSeconds`: the world's unscaled time so far; a fixed clock moves on by it.
    std::time_t Now(double unscaledSeconds) const;

  private:
    explicit Clock(std::optional<std::time_t> start) : start_(start) {}

    std::optional<std::time_t> start_;
};

}  // namespace ff
