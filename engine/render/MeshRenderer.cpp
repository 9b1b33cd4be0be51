/*
 * Takes shared run-time geometry, selects it and raises the change counter.
 */
#include "engine/render/MeshRenderer.h"

#include <utility>

namespace ff {

void MeshRenderer::SetCustomMesh(std::shared_ptr<MeshData> data) {
    custom_ = std::move(data);
    mesh = MeshKind::Custom;
    ++customVersion_;
}

}  // namespace ff
