#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/data/FaceMaterial.h"

#include <glm/vec3.hpp>

namespace game {

// Draws a face on the head ball it sits in the middle of: eyes, brows, mouth, blush, sweat
// drops and tears from a face material. It follows the BodyFace on the same object, so the
// game changes faces by setting that material.
class FaceView : public ff::Component {
  public:
    float radius = 0.25f;  // of the head ball
    glm::vec3 skin{0.93f, 0.69f, 0.52f};
    glm::vec3 brows{0.22f, 0.15f, 0.1f};

    // Face `id` of the face table (when the data is loaded; ids are clamped to the table).
    void SetFace(int id);
    void SetFace(const FaceMaterial& material);
    const FaceMaterial& shown() const { return shown_; }

    void LateUpdate() override;

  private:
    void Rebuild(const FaceMaterial& material);

    FaceMaterial shown_;
    bool built_ = false;
    ff::Handle<ff::GameObject> features_;
};

// The face a body wears before the game gives it one.
FaceMaterial NeutralFace();

}  // namespace game
