/*
 * Evaluates a smooth curve through a list of points by travelled distance, so equal steps of t
 * cover roughly equal lengths. Measure samples each segment at resolution_ steps and stores the
 * running length; Evaluate searches that table and turns the hit back into a segment and a local
 * parameter. The table describes the current points and resolution, so each change to them must be
 * followed by Measure.
 */
#include "engine/core/CatmullRom.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace ff {

CatmullRomPath::CatmullRomPath(std::vector<glm::vec3> points, int resolution)
    : points_(std::move(points)), resolution_(std::max(1, resolution)) {
    Measure();
}

void CatmullRomPath::Assign(glm::vec3 start, std::span<const glm::vec3> rest, int resolution) {
    points_.clear();
    points_.push_back(start);
    points_.insert(points_.end(), rest.begin(), rest.end());
    resolution_ = std::max(1, resolution);
    Measure();
}

void CatmullRomPath::MoveStart(glm::vec3 start) {
    if (points_.empty()) {
        points_.push_back(start);
    } else {
        points_.front() = start;
    }
    // Moving the first point alters the lengths of the early segments and so every later running
    // total; the whole table is rebuilt.
    Measure();
}

void CatmullRomPath::Measure() {
    cumulative_.clear();
    total_ = 0.f;
    cumulative_.push_back(0.f);
    if (points_.size() < 2) {
        return;
    }
    const std::size_t segments = points_.size() - 1;
    // Three points at resolution 10 give 2 * 10 + 1 = 21 entries, the extra one being the leading
    // 0.
    cumulative_.reserve(segments * static_cast<std::size_t>(resolution_) + 1);
    glm::vec3 prev = points_.front();
    for (std::size_t s = 0; s < segments; ++s) {
        for (int k = 1; k <= resolution_; ++k) {
            const glm::vec3 p = Segment(s, static_cast<float>(k) / static_cast<float>(resolution_));
            total_ += glm::distance(prev, p);
            cumulative_.push_back(total_);
            prev = p;
        }
    }
}

glm::vec3 CatmullRomPath::Segment(std::size_t i, float u) const {
    // The ends are mirrored so the curve starts and ends on its first and last points.
    const glm::vec3 p1 = points_[i];
    const glm::vec3 p2 = points_[i + 1];
    const glm::vec3 p0 = i == 0 ? p1 + (p1 - p2) : points_[i - 1];
    const glm::vec3 p3 = i + 2 < points_.size() ? points_[i + 2] : p2 + (p2 - p1);
    const float u2 = u * u;
    const float u3 = u2 * u;
    // At u = 0 this is p1 and at u = 1 it is p2, so neighbouring segments meet at their shared
    // point.
    return 0.5f * ((2.f * p1) + (-p0 + p2) * u + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * u2 +
                   (-p0 + 3.f * p1 - 3.f * p2 + p3) * u3);
}

glm::vec3 CatmullRomPath::Evaluate(float t) const {
    if (points_.empty()) {
        return glm::vec3(0.f);
    }
    // Covers coinciding points as well, where there is no length to travel along.
    if (points_.size() == 1 || total_ <= 0.f) {
        return points_.front();
    }
    t = std::clamp(t, 0.f, 1.f);
    const float target = t * total_;
    // Finds the first entry at or past the target, so the target lies between entries idx - 1 and
    // idx.
    const auto it = std::lower_bound(cumulative_.begin(), cumulative_.end(), target);
    std::size_t idx = static_cast<std::size_t>(it - cumulative_.begin());
    if (idx == 0) {
        return points_.front();
    }
    if (idx >= cumulative_.size()) {
        return points_.back();
    }
    const float a = cumulative_[idx - 1];
    const float b = cumulative_[idx];
    const float local = b > a ? (target - a) / (b - a) : 0.f;
    const std::size_t sample = idx - 1;  // sample k covers [k, k+1] of resolution steps
    // With resolution 10 and idx 14, sample 13 is step 3 of segment 1, giving u = (3 + local) /
    // 10.
    const std::size_t seg = sample / static_cast<std::size_t>(resolution_);
    const float step = static_cast<float>(sample % static_cast<std::size_t>(resolution_));
    const float u = (step + local) / static_cast<float>(resolution_);
    return Segment(std::min(seg, points_.size() - 2), u);
}

}  // namespace ff
