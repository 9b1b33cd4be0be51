#include "game/level/WorldSetup.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/core/MathUtil.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/GameManager.h"
#include "game/level/LevelData.h"
#include "game/level/Prefabs.h"
#include "game/screens/UIController.h"
#include "game/world/AreaController.h"
#include "game/world/EffectManager.h"
#include "game/world/MapManager.h"
#include "game/world/TypeArea.h"

namespace game {

namespace {

constexpr glm::vec4 kRingColour{0.35f, 0.9f, 0.55f, 0.55f};
constexpr glm::vec4 kGateColour{0.95f, 0.55f, 0.25f, 1.f};
constexpr glm::vec4 kMachineColour{0.25f, 0.28f, 0.36f, 1.f};

ff::GameObject* Marker(ff::World& w, ff::GameObject* parent, const std::string& name,
                       glm::vec3 worldPos) {
    ff::GameObject* o = w.CreateObject(name, parent);
    o->transform().SetPosition(worldPos);
    return o;
}

ff::GameObject* Solid(ff::World& w, ff::GameObject* parent, const std::string& name,
                      glm::vec3 localPos, glm::vec3 size, glm::vec4 colour) {
    ff::GameObject* o = w.CreateObject(name, parent);
    o->transform().SetLocalPosition(localPos);
    o->transform().SetLocalScale(size);
    o->AddComponent<ff::MeshRenderer>(ff::MeshKind::RoundedBox, colour);
    o->AddComponent<ff::BoxCollider>(glm::vec3(1.f));
    return o;
}

// A camera that takes over while shown, looking from `from` at `at`.
ff::GameObject* ShowCamera(ff::World& w, const std::string& name, glm::vec3 from, glm::vec3 at) {
    ff::GameObject* o = w.CreateObject(name);
    o->transform().SetPosition(from);
    o->transform().LookAt(at);
    o->AddComponent<ff::VirtualCamera>()->priority = 20;
    o->SetActive(false);
    return o;
}

// The spot's own camera, looking at the player standing in it.
ff::Handle<ff::GameObject> SpotCamera(ff::World& w, const LevelArea& a, const char* suffix) {
    return ShowCamera(w, a.name + suffix, a.camera, a.position + glm::vec3(0.f, 1.5f, 0.f))
        ->handle();
}

void AddRings(ff::World& w, ff::GameObject* spot, AreaController& area, float radius) {
    for (int i = 0; i < 2; ++i) {
        ff::GameObject* ring = w.CreateObject("Circle" + std::to_string(i), spot);
        const float d = radius * 2.f * (i == 0 ? 1.f : 0.7f);
        ring->transform().SetLocalPosition({0.f, 0.02f + 0.01f * static_cast<float>(i), 0.f});
        ring->transform().SetLocalScale({d, 0.02f, d});
        auto* r = ring->AddComponent<ff::MeshRenderer>(ff::MeshKind::Cylinder, kRingColour);
        r->transparent = true;
        r->castShadows = false;
        area.circle.push_back(ring->handle());
    }
}

void BuildArea(ff::World& w, ff::GameObject* root, const LevelArea& a) {
    ff::GameObject* spot = w.CreateObject(a.name, root);
    spot->transform().SetPosition(a.position);
    spot->AddComponent<ff::SphereCollider>(a.radius, glm::vec3(0.f, 1.f, 0.f), true);
    auto* area = spot->AddComponent<AreaController>();
    area->typeArea = *ParseTypeArea(a.type);
    area->powerToUnlock = a.powerToUnlock;
    area->posInArea = Marker(w, spot, "PosIn", a.posIn)->handle();
    area->posOutArea = Marker(w, spot, "PosOut", a.posOut)->handle();
    switch (area->typeArea) {
        case TypeArea::Train: {
            area->rotatePlayerTrain = a.rotation;
            area->idEx = a.idEx;
            area->idWeight = a.idWeight;
            // The machine stands behind the lifting spot, under the player's back.
            Solid(w, spot, "Machine", {0.f, 0.3f, 0.f}, {1.4f, 0.6f, 2.6f}, kMachineColour)
                ->GetComponent<ff::BoxCollider>()
                ->isTrigger = true;
            area->camTraining = SpotCamera(w, a, "Camera");
            AddRings(w, spot, *area, a.radius);
            break;
        }
        case TypeArea::IO: {
            area->idMap = a.idMap;
            area->centerMapIO = Marker(w, spot, "CenterMapIO", a.center)->handle();
            area->range = a.range;
            area->cornerMap = Marker(w, spot, "CornerMap", a.center)->handle();
            // The gate stands in the wall opening just outside the spot and sinks to open.
            ff::GameObject* gateRoot =
                Marker(w, root, a.name + "Gate", a.posOut + glm::vec3(3.5f, 0.f, 0.f));
            Solid(w, gateRoot, "Bars", {0.f, 3.f, 0.f}, {0.6f, 6.f, 10.f}, kGateColour);
            area->gateIO = gateRoot->handle();
            break;
        }
        case TypeArea::Boxing:
            area->rotatePlayerBoxing = a.rotation;
            area->camBoxing = SpotCamera(w, a, "Camera");
            AddRings(w, spot, *area, a.radius);
            break;
        case TypeArea::Slapking:
            area->rotatePlayerSlap = a.rotation;
            area->camSlap1 = SpotCamera(w, a, "Camera1");
            AddRings(w, spot, *area, a.radius);
            break;
        case TypeArea::Sumo:
            area->rotateSumo = a.rotation;
            area->camSumo = SpotCamera(w, a, "Camera");
            AddRings(w, spot, *area, a.radius);
            break;
        case TypeArea::FreeForAll:
            area->centerMapFreeForAll = Marker(w, spot, "CenterFreeForAll", a.center)->handle();
            area->rangeFreeForAll = a.range;
            break;
        default:
            break;
    }
}

void BuildBarrier(ff::World& w, ff::GameObject* root, const LevelBarrier& b) {
    ff::GameObject* o = w.CreateObject(b.idMap == 1 ? "MapGate" : "MapDoors", root);
    auto* map = o->AddComponent<MapManager>();
    map->idMap = b.idMap;
    map->camShowUnlock = ShowCamera(w, o->name() + "Camera", b.unlockCamera, b.center)->handle();
    if (b.idMap == 1) {
        ff::GameObject* gate = Marker(w, o, "Gate", b.center);
        Solid(w, gate, "Panel", {0.f, 3.f, 0.f}, {b.width, 6.f, 0.8f}, kGateColour);
        map->gateMap = gate->handle();
    } else {
        // Each door hangs on a hinge at its outer edge and swings open away from the map.
        const float half = b.width / 2.f;
        for (int side = 0; side < 2; ++side) {
            const float sign = side == 0 ? -1.f : 1.f;
            ff::GameObject* hinge = Marker(w, o, side == 0 ? "Door1" : "Door2",
                                           b.center + glm::vec3(sign * half, 0.f, 0.f));
            Solid(w, hinge, "Panel", {-sign * half / 2.f, 3.f, 0.f}, {half, 6.f, 0.6f},
                  {0.55f, 0.35f, 0.85f, 1.f});
            (side == 0 ? map->door1Map3 : map->door2Map3) = hinge->handle();
        }
    }
}

}  // namespace

void BuildWorldSpots(ff::World& w, const LevelData& level, GameManager& game) {
    ff::GameObject* root = w.CreateObject("Spots");
    for (const LevelArea& a : level.areas) {
        BuildArea(w, root, a);
    }
    for (const LevelBarrier& b : level.barriers) {
        BuildBarrier(w, root, b);
    }

    auto* effects = w.CreateObject("EffectManager")->AddComponent<EffectManager>();
    for (int i = 0; i < prefabs::kEffectCount; ++i) {
        effects->listFx.push_back(&prefabs::Effect(i));
    }
    for (int k = 0; k < prefabs::kRewardKinds; ++k) {
        effects->listFxReward.push_back(&prefabs::RewardCounter(k));
    }

    ff::GameObject* field = w.CreateObject("SpawnEnergy");
    for (std::size_t i = 0; i < level.spawnCorners.size(); ++i) {
        Marker(w, field, "Corner" + std::to_string(i), level.spawnCorners[i]);
    }
    game.parrentSpawnEnergy = field->handle();
    game.objEnergy = &prefabs::EnergyPickup();
}

}  // namespace game
