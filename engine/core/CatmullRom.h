#pragma once

#include <glm/vec3.hpp>

#include <span>
#include <vector>

namespace ff {

// A Catmull-Rom curve through every point, walked at constant speed: each segment is split
// into `resolution` pieces to measure its length.
class CatmullRomPath {
  public:
    CatmullRomPath() = default;
    CatmullRomPath(std::vector<glm::vec3> points, int resolution = 10);
    // Makes this the curve from `start` through `rest`, in the storage the last curve left.
    void Assign(glm::vec3 start, std::span<const glm::vec3> rest, int resolution);
    // Moves the first point, keeping the others.
    void MoveStart(glm::vec3 start);
    // Point at the fraction t of the curve's length, t in [0, 1].
    glm::vec3 Evaluate(float t) const;
    float length() const { return total_; }
    const std::vector<glm::vec3>& points() const { return points_; }

  private:
    void Measure();
    glm::vec3 Segment(std::size_t i, float u) const;

    std::vector<glm::vec3> points_;
    int resolution_ = 10;
    std::vector<float> cumulative_;  // arc length at each sample
    float total_ = 0.f;
};

}  // namespace ff
