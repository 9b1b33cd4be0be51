#pragma once

#include "engine/core/Component.h"

namespace ff {

// Keeps its object turned to the main camera, through the world's FaceCameraSystem (without
// one it does nothing). A turn set by anyone else holds until the next turn.
class FaceCamera final : public Component {
  public:
    enum class Mode {
        // Looks along the camera's forward with the camera's up: one turn, shared by every
        // such object, made when the camera turns (and once for an object as it is shown).
        AlongView,
        // Points its forward from its position at the camera's, with the world's up: made
        // when the object or the camera moves.
        AtCamera,
    };
    // Read when the component is enabled.
    Mode mode = Mode::AlongView;

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class FaceCameraSystem;
    std::uint32_t seen_ = 0;  // the object's change count after its last turn
    bool fresh_ = true;       // not turned since it was enabled
};

}  // namespace ff
