#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Sequence.h"
#include "engine/navigation/NavMesh.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <optional>

namespace ff {
class GameObject;
class LineRibbon;
}  // namespace ff

namespace game {

// A guiding line on the floor along the walkable path from `target` (a moving node, usually
// the player) to the arrow's own place, refreshed four times a second, its painted arrows
// travelling along it. With no target the line is hidden.
class DirectionArrow : public ff::Component {
  public:
    static constexpr float kOffsetWrap = 10.f;

    ff::Handle<ff::GameObject> target;
    ff::Handle<ff::LineRibbon> Path;
    float PathHeightOffset = 1.f;
    float SpawnHeightOffset = 1.f;
    float PathUpdateSpeed = 0.25f;
    float scrollSpeed = 0.5f;
    float offset = 0.f;

    // Shows the line and (re)starts its refreshes.
    void Draw();

    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    ff::Sequence DrawPathToCollectable();
    void RefreshPath();
    ff::SequenceHandle refresh_;
    // The ends and the mesh a path was last asked for: the same question asked again (a
    // resting player, a still arrow) has the same answer. Ends compare bit for bit.
    struct PathQuery {
        std::uint64_t mesh = 0;
        glm::vec3 from{0.f};
        glm::vec3 to{0.f};
    };
    ff::NavPath path_;  // kept, so a refresh reuses its storage
    std::optional<PathQuery> asked_;
    bool reportedNoPath_ = false;
};

}  // namespace game
