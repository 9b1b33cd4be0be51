#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Canvas.h"

#include <glm/vec2.hpp>

namespace game {

// Fits its canvas to the window's shape, again whenever the window changes size: on screens at
// least as tall as 16:9 the reference height grows with the screen, so the layout keeps its
// width; on shorter or wide ones the canvas matches the height instead.
class CanvasReferenceScaler : public ff::Component {
  public:
    static constexpr float kTallRatio = 1.777f;

    ff::Handle<ff::ui::Canvas> cs;

    glm::vec2 GetScreenReferenceResolution() const;

    void Start() override;
    void Update() override;

  private:
    void Apply(glm::vec2 screen);

    glm::vec2 authoredReference_{0.f};
    float authoredMatch_ = 0.f;
    glm::vec2 appliedFor_{0.f};
};

// Gives every screen-space root canvas of the world a scaler.
void AddCanvasReferenceScalers(ff::World& world);

}  // namespace game
