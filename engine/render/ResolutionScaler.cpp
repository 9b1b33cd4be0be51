#include "engine/render/ResolutionScaler.h"

#include <algorithm>
#include <cmath>

namespace ff {

namespace {

// Frames over the budget aim a little below it, so the next run lands inside; frames well
// under it grow the share by at most a small step, so a lighter moment does not overshoot.
constexpr float kAimBelow = 0.9f;
constexpr float kGrowBelow = 0.75f;
constexpr float kAimGrowing = 0.85f;
constexpr float kMaxGrowth = 2.f * ResolutionScaler::kStep;

}  // namespace

ResolutionScaler::ResolutionScaler(const Limits& limits)
    : limits_(limits), scale_(std::clamp(1.f, limits.minScale, limits.maxScale)) {}

float ResolutionScaler::Observe(float frameSeconds) {
    if (!(frameSeconds > 0.f)) {
        return scale_;
    }
    run_[count_++] = frameSeconds;
    if (count_ < kRun) {
        return scale_;
    }
    count_ = 0;
    std::nth_element(run_.begin(), run_.begin() + kRun / 2, run_.end());
    scale_ = Judge(run_[kRun / 2]);
    return scale_;
}

float ResolutionScaler::Judge(float medianSeconds) const {
    const float budget = limits_.budgetSeconds;
    float wanted = scale_;
    if (medianSeconds > budget) {
        wanted = scale_ * std::sqrt(budget * kAimBelow / medianSeconds);
        // Rounded down: a share that still misses the budget would be judged again next run.
        wanted = std::floor(wanted / kStep) * kStep;
    } else if (medianSeconds < budget * kGrowBelow) {
        wanted =
            std::min(scale_ * std::sqrt(budget * kAimGrowing / medianSeconds), scale_ + kMaxGrowth);
        wanted = std::floor(wanted / kStep) * kStep;
        wanted = std::max(wanted, scale_);
    }
    return std::clamp(wanted, limits_.minScale, limits_.maxScale);
}

}  // namespace ff
