#pragma once

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>

namespace ff {

// Shows one shape at its object's transform. Opaque shapes are drawn in batches per kind;
// transparent ones (colour alpha < 1 with `transparent` set) are drawn back to front after them.
class MeshRenderer : public Component {
  public:
    MeshRenderer() = default;
    explicit MeshRenderer(MeshKind kind, glm::vec4 tint = glm::vec4(1.f))
        : mesh(kind), colour(tint) {}

    MeshKind mesh = MeshKind::Box;
    glm::vec4 colour{1.f};
    // Added on top of the lit colour; glows in the dark and ignores shadows.
    glm::vec3 emissive{0.f};
    // Strength of the highlight from the sun, 0 (chalk) to 1 (plastic).
    float gloss = 0.25f;
    // Rounded boxes: corner radius in world units, kept round under any scale.
    float cornerRadius = 0.08f;
    bool castShadows = true;
    bool receiveShadows = true;
    bool transparent = false;
    // A finer touch on a larger shape (a muscle on a limb, a badge on a shirt): left out where
    // it is only a few pixels across, and sooner in a crowded view.
    bool detail = false;

    // A mesh made at run time (MeshKind::Custom). Call MarkMeshChanged after editing it.
    void SetCustomMesh(std::shared_ptr<MeshData> data);
    const std::shared_ptr<MeshData>& customMesh() const { return custom_; }
    void MarkMeshChanged() { ++customVersion_; }
    std::uint64_t customVersion() const { return customVersion_; }

  private:
    std::shared_ptr<MeshData> custom_;
    std::uint64_t customVersion_ = 0;
};

}  // namespace ff
