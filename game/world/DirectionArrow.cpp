/*
 * Keeps a ribbon drawn along the navigation path from the target to this object. A repeating
 * sequence started by Draw recomputes and copies the path points, while Update separately scrolls
 * the pattern every frame. The sequence ends and hides the ribbon once the target handle goes
 * empty, so a target assigned later needs another Draw call.
 */
#include "game/world/DirectionArrow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/render/LineRibbon.h"

#include <cstring>

namespace game {

void DirectionArrow::Awake() {
    if (auto* line = gameObject().GetComponent<ff::LineRibbon>()) {
        Path = line->handle<ff::LineRibbon>();
    }
}

void DirectionArrow::Start() {
    Draw();
}

void DirectionArrow::Draw() {
    if (Path) {
        Path->SetEnabled(true);
    }
    // Stopping the earlier sequence first keeps a repeated Draw from leaving two refresh loops
    // running side by side.
    refresh_.Stop();
    refresh_ = StartSequence(DrawPathToCollectable());
}

ff::Sequence DirectionArrow::DrawPathToCollectable() {
    while (target) {
        RefreshPath();
        co_await ff::Wait{PathUpdateSpeed};
    }
    if (Path) {
        Path->SetEnabled(false);
    }
}

void DirectionArrow::RefreshPath() {
    const auto* navigation = world().GetService<ff::NavigationSystem>();
    const ff::NavMesh* mesh = navigation != nullptr ? navigation->mesh() : nullptr;
    if (mesh != nullptr) {
        const PathQuery query{mesh->serial(), target->transform().position(),
                              transform().position()};
        static_assert(sizeof(PathQuery) == sizeof(std::uint64_t) + 6 * sizeof(float));
        // The bytes can be compared because the assertion above rules out padding. Any change of
        // mesh or of either end asks for a new path; otherwise path_ still holds the answer.
        if (!asked_ || std::memcmp(&*asked_, &query, sizeof query) != 0) {
            mesh->CalculatePath(query.from, query.to, path_);
            asked_ = query;
        }
    } else {
        path_ = ff::NavPath{};
        // Forgetting the last query forces a fresh calculation when a mesh returns, even if
        // neither end has moved.
        asked_.reset();
    }
    if (path_.status == ff::NavPathStatus::None || path_.corners.empty()) {
        // The line keeps its last points; the log says so once, not four times a second.
        if (!reportedNoPath_) {
            ff::Log::Write("direction arrow: no walkable path from " + target->name());
            reportedNoPath_ = true;
        }
        return;
    }
    reportedNoPath_ = false;
    if (Path) {
        Path->points = path_.corners;
        for (glm::vec3& p : Path->points) {
            // The offset counts in tenths: the default of 1 lifts each corner by 0.1.
            p.y += 0.1f * PathHeightOffset;
        }
    }
}

void DirectionArrow::Update() {
    offset += world().time().deltaTime * scrollSpeed;
    if (offset >= kOffsetWrap) {
        offset = 0.f;
    }
    if (Path) {
        Path->patternOffset = offset;
    }
}

}  // namespace game
