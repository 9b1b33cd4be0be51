/*
 * Stores the fill amount; std::clamp alone would let not-a-number through.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace ff::ui {

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::isnan(amount) ? 0.f : std::clamp(amount, 0.f, 1.f);
}

}  // namespace ff::ui
