#pragma once

#include <array>
#include <cstddef>

namespace ff {

// Picks the share of the window's width and height the 3D scene is drawn at so that frames
// keep to a time budget. A software rasteriser's cost grows with the pixels, the square of the
// share, so the share moves by the square root of how far the frames are off the budget. It
// judges the median of a run of frames, so a single slow frame (a scene load) moves nothing,
// and it holds still while frames land between three quarters of the budget and the budget.
class ResolutionScaler {
  public:
    struct Limits {
        float budgetSeconds = 1.f / 60.f;
        float minScale = 0.5f;
        float maxScale = 1.f;
    };

    ResolutionScaler() = default;
    explicit ResolutionScaler(const Limits& limits);

    // Takes one frame's measured time (start of one frame to the start of the next) and
    // returns the share to draw the next frame at.
    float Observe(float frameSeconds);
    float scale() const { return scale_; }

    // Frames judged together; also how many frames a change takes at the least.
    static constexpr std::size_t kRun = 15;
    // Shares move in steps of this size, so the scene's targets are rarely made anew.
    static constexpr float kStep = 1.f / 32.f;

  private:
    float Judge(float medianSeconds) const;

    Limits limits_;
    float scale_ = 1.f;
    std::array<float, kRun> run_{};
    std::size_t count_ = 0;
};

}  // namespace ff
