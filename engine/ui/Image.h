#pragma once

#include "engine/ui/Graphic.h"

#include <string>

namespace ff::ui {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };
// Where the filled part starts: Left or Right for horizontal fills, Bottom or Top for
// vertical ones, any of the four for radial fills (the side the sweep starts from).
enum class FillOrigin { Left, Right, Bottom, Top };

// A sprite (by name; empty for a plain rectangle) tinted by the colour, optionally with
// rounded corners and drawn only in part (bars, countdown circles).
class Image : public Graphic {
  public:
    std::string sprite;
    // The second colour of two-tone pictures (a garment's trim, a pet's markings).
    glm::vec4 accent{1.f};
    float cornerRadius = 0.f;  // element units
    FillMethod fillMethod = FillMethod::None;
    FillOrigin fillOrigin = FillOrigin::Left;
    bool fillClockwise = true;  // radial fills

    float fillAmount() const { return fillAmount_; }
    // Clamped to [0, 1]; not-a-number reads as 0.
    void SetFillAmount(float amount);

  private:
    float fillAmount_ = 1.f;
};

}  // namespace ff::ui
