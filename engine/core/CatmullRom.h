#pragma once

#include <glm/vec3.hpp>

#include <vector>

namespace ff {

// A Catmull-Rom curve through every point, walked at constant speed: each segment is split
// into `resolution` pieces to measure its length.
class CatmullRomPath {
  public:
    CatmullRomPath(std::vector<glm::vec3> points, int resolution = 10);
    // Point at the fraction t of the curve's length, t in [0, 1].
    glm::vec3 Evaluate(float t) const;
    float length() const { return total_; }
    const std::vector<glm::vec3>& points() const { return points_; }

  private:
    glm::vec3 Segment(std::size_t i, float u) const;

    std::vector<glm::vec3> points_;
    int resolution_;
    std::vector<float> cumulative_;  // arc length at each sample
    float total_ = 0.f;
};

}  // namespace ff
