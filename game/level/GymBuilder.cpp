#include "game/level/GymBuilder.h"

#include "engine/core/World.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"

namespace game {

namespace {

// The gym's palette: warm floors per map, soft walls.
constexpr glm::vec4 kFloorColour[] = {
    {0.93f, 0.80f, 0.62f, 1.f},  // map 1: light wood
    {0.70f, 0.84f, 0.93f, 1.f},  // map 2: pale blue rubber
    {0.86f, 0.76f, 0.93f, 1.f},  // map 3: lilac
};
constexpr glm::vec4 kWallColour{0.97f, 0.95f, 0.92f, 1.f};
constexpr float kFloorThickness = 1.f;

// A floor is a slab whose top is the walkable surface.
glm::vec3 FloorSize(const LevelFloor& f) {
    return {f.size.x, kFloorThickness, f.size.y};
}
glm::vec3 FloorCenter(const LevelFloor& f) {
    return f.center - glm::vec3(0.f, kFloorThickness / 2.f, 0.f);
}

// Seams between the floor's mats, so walking reads as motion over the ground.
void AddFloorSeams(ff::World& w, ff::GameObject* parent, const LevelFloor& f, glm::vec4 colour) {
    constexpr float kSpacing = 5.f;
    constexpr float kWidth = 0.12f;
    const glm::vec4 seam(glm::vec3(colour) * 0.86f, 1.f);
    const glm::vec2 half = f.size / 2.f;
    auto line = [&](glm::vec3 at, glm::vec3 size) {
        ff::GameObject* o = w.CreateObject("Seam", parent);
        o->transform().SetPosition(at);
        o->transform().SetLocalScale(size);
        auto* r = o->AddComponent<ff::MeshRenderer>(ff::MeshKind::Box, seam);
        r->castShadows = false;
    };
    for (float x = -half.x + kSpacing; x < half.x - 0.01f; x += kSpacing) {
        line(f.center + glm::vec3(x, 0.005f, 0.f), {kWidth, 0.01f, f.size.y});
    }
    for (float z = -half.y + kSpacing; z < half.y - 0.01f; z += kSpacing) {
        line(f.center + glm::vec3(0.f, 0.005f, z), {f.size.x, 0.01f, kWidth});
    }
}

ff::GameObject* Box(ff::World& w, ff::GameObject* parent, const std::string& name, glm::vec3 center,
                    glm::vec3 size, glm::vec4 colour, int layer) {
    ff::GameObject* o = w.CreateObject(name, parent);
    o->transform().SetPosition(center);
    o->transform().SetLocalScale(size);
    o->SetLayer(layer);
    auto* r = o->AddComponent<ff::MeshRenderer>(ff::MeshKind::RoundedBox, colour);
    r->cornerRadius = 0.15f;
    // The collider's size is in the object's local units: the scale makes it the box's size.
    o->AddComponent<ff::BoxCollider>(glm::vec3(1.f));
    return o;
}

}  // namespace

void NameLayers(ff::World& world) {
    world.SetLayerName(layers::kEnergy, "Energy");
    world.SetLayerName(layers::kPlayer, "Player");
    world.SetLayerName(layers::kCharacter, "Character");
    world.SetLayerName(layers::kDash, "Dash");
    world.SetLayerName(layers::kGround, "Ground");
}

ff::NavMeshBuildResult BuildGymNavMesh(const LevelData& level, ff::NavigationSystem* navigation) {
    ff::NavGeometry nav;
    for (const LevelFloor& f : level.floors) {
        nav.AddBox(FloorCenter(f), FloorSize(f) / 2.f, ff::NavSurface::Walkable);
    }
    for (const LevelWall& wall : level.walls) {
        nav.AddBox(wall.center, wall.size / 2.f, ff::NavSurface::Obstacle);
    }
    ff::NavMeshBuildSettings settings;
    settings.cellSize = 0.4f;
    settings.agentRadius = 0.6f;
    // The navigation system keeps the mesh it built last and each one on disk, so a start with
    // the same level reads it back instead of building it again.
    return navigation != nullptr ? navigation->Load(nav, settings, level.source)
                                 : ff::NavMesh::Build(nav, settings, level.source);
}

ff::GameObject* BuildGymEnvironment(ff::World& world, const LevelData& level,
                                    std::shared_ptr<ff::NavMesh> navMesh) {
    ff::GameObject* root = world.CreateObject("Gym");
    for (const LevelFloor& f : level.floors) {
        const glm::vec4 colour = kFloorColour[(f.map - 1) % 3];
        ff::GameObject* floor =
            Box(world, root, f.name, FloorCenter(f), FloorSize(f), colour, layers::kGround);
        floor->GetComponent<ff::MeshRenderer>()->cornerRadius = 0.05f;
        floor->GetComponent<ff::MeshRenderer>()->castShadows = false;
        AddFloorSeams(world, root, f, colour);
    }
    for (const LevelWall& wall : level.walls) {
        Box(world, root, wall.name, wall.center, wall.size, kWallColour, layers::kGround);
    }
    if (auto* navigation = world.GetService<ff::NavigationSystem>()) {
        navigation->SetMesh(std::move(navMesh));
    }
    return root;
}

}  // namespace game
