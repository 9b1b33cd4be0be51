/*
 * Turns the level's data into live objects in two passes. BuildWorldSpots makes a spot for each
 * area, a barrier for each map entry, the effect lists and the pickup field, and BuildGuides then
 * adds the tutorial markers and the optional floor line. BuildWorldSpots has to run first, because
 * the WorldSpots it returns holds the gate the tutorial links to. The boxing, slap and sumo
 * entries in that result point into the LevelData passed in, so that data must stay alive and in
 * place while they are used.
 */
#include "game/level/WorldSetup.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/core/MathUtil.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRibbon.h"
#include "game/art/GymProps.h"
#include "game/core/GameManager.h"
#include "game/core/TypeArea.h"
#include "game/level/LevelData.h"
#include "game/level/Prefabs.h"
#include "game/screens/UIController.h"
#include "game/world/AreaController.h"
#include "game/world/CameraShake.h"
#include "game/world/DirectionArrow.h"
#include "game/world/EffectManager.h"
#include "game/world/MapManager.h"
#include "game/world/TutorialController.h"

namespace game {

namespace {

// Colliders are centred at half this height, 3, so each one reaches from its part's origin up to
// 6.
constexpr float kGateHeight = 6.f;
constexpr float kArenaOpening = 10.f;  // the gap in the east wall of map 1

// The position is set after parenting and in world space, so coordinates from the level go in
// unchanged even when the parent has been moved. BuildGuides passes a null parent for a marker
// that belongs to nothing.
ff::GameObject* Marker(ff::World& w, ff::GameObject* parent, const std::string& name,
                       glm::vec3 worldPos) {
    ff::GameObject* o = w.CreateObject(name, parent);
    o->transform().SetPosition(worldPos);
    return o;
}

// A barrier part stops the walkers until it opens.
void Block(ff::GameObject* part, glm::vec3 size, glm::vec3 center) {
    part->AddComponent<ff::BoxCollider>(size, center);
}

// A camera that takes over while shown, looking from `from` at `at`.
ff::GameObject* ShowCamera(ff::World& w, const std::string& name, glm::vec3 from, glm::vec3 at) {
    ff::GameObject* o = w.CreateObject(name);
    o->transform().SetPosition(from);
    // Needs the position set first, since the direction is worked out from where the camera
    // stands.
    o->transform().LookAt(at);
    o->AddComponent<ff::VirtualCamera>()->priority = 20;
    // Starts hidden, so building a level full of these cameras does not take the view away from
    // the player.
    o->SetActive(false);
    return o;
}

// The spot's own camera, looking at the player standing in it.
ff::Handle<ff::GameObject> SpotCamera(ff::World& w, const LevelArea& a, const char* suffix) {
    return ShowCamera(w, a.name + suffix, a.camera, a.position + glm::vec3(0.f, 1.5f, 0.f))
        ->handle();
}

// Adds an outer ring and an inner one at 70 percent, so a radius of 4 gives rings of 4 and 2.8.
// The colour comes from typeArea, which must be set before this is called.
void AddRings(ff::World& w, ff::GameObject* spot, AreaController& area, float radius) {
    const glm::vec3 colour = AreaRingColour(area.typeArea);
    area.circle.push_back(BuildAreaRing(w, radius, colour, spot)->handle());
    area.circle.push_back(BuildAreaRing(w, radius * 0.7f, colour, spot)->handle());
}

// Builds what every spot shares (collider, controller, entry and exit markers), then lets the type
// decide which cameras, rings, machine or gate are added. Controller fields that belong to other
// types keep their defaults.
AreaController* BuildArea(ff::World& w, ff::GameObject* root, const LevelArea& a) {
    ff::GameObject* spot = w.CreateObject(a.name, root);
    spot->transform().SetPosition(a.position);
    // The sphere's centre is lifted by 1, so at floor height it reaches a little less than the
    // radius: about 1.73 for a radius of 2.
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
            // The machine is built round the lifter, who faces the way the spot says.
            BuildGymMachine(w, a.machine, spot)->transform().SetLocalEulerAngles(a.rotation);
            area->camTraining = SpotCamera(w, a, "Camera");
            AddRings(w, spot, *area, a.radius);
            break;
        }
        case TypeArea::IO: {
            area->idMap = a.idMap;
            area->centerMapIO = Marker(w, spot, "CenterMapIO", a.center)->handle();
            area->range = a.range;
            // The corners become children of one object in list order, and the controller keeps
            // only that parent. An empty list leaves a parent with no children.
            ff::GameObject* corners = Marker(w, spot, "CornerMap", a.center);
            for (std::size_t i = 0; i < a.corners.size(); ++i) {
                Marker(w, corners, "Corner" + std::to_string(i), a.corners[i]);
            }
            area->cornerMap = corners->handle();
            // The gate stands in the wall opening just outside the spot and sinks to open.
            ff::GameObject* at =
                Marker(w, root, a.name + "Gate", a.posOut + glm::vec3(3.5f, 0.f, 0.f));
            at->transform().SetEulerAngles({0.f, 90.f, 0.f});  // across the east opening
            // The marker is parented to the root and not to the spot, so the gate does not follow
            // the spot's transform. With posOut at (10, 0, 4) it stands at (13.5, 0, 4), and the
            // quarter turn makes its width run along z.
            const BarrierParts gate = BuildGate(w, kArenaOpening, kGateHeight, at);
            // The collider sits on the moving part, so the blocked space goes down together with
            // the gate.
            Block(gate.gate, {kArenaOpening, kGateHeight, 0.6f}, {0.f, kGateHeight / 2.f, 0.f});
            area->gateIO = gate.gate->handle();
            break;
        }
        // The camera aims at the midpoint of the two fighters, raised by 1.4: with posIn at x 2
        // and the opponent at x 4 it looks at x 3.
        case TypeArea::Boxing:
            area->rotatePlayerBoxing = a.rotation;
            // The ring's camera looks between the fighters and shakes with the punches.
            area->camBoxing = ShowCamera(w, a.name + "Camera", a.camera,
                                         (a.posIn + a.opponent) * 0.5f + glm::vec3(0.f, 1.4f, 0.f))
                                  ->handle();
            area->camBoxing->AddComponent<CameraShake>();
            AddRings(w, spot, *area, a.radius);
            break;
        // The second camera continues the line from player to opponent by 1.4 times its length.
        // With the player at z 0 and the opponent at z 2 it stands at z 4.8, then shifts 1.2 along
        // x and 1.6 up. That shift is in world axes, so it is sideways only for a pair standing
        // along z.
        case TypeArea::Slapking:
            area->rotatePlayerSlap = a.rotation;
            area->camSlap1 = SpotCamera(w, a, "Camera1");
            // The second view looks at the player from over the opponent's shoulder.
            area->camSlap2 =
                ShowCamera(w, a.name + "Camera2",
                           a.opponent + (a.opponent - a.posIn) * 1.4f + glm::vec3(1.2f, 1.6f, 0.f),
                           a.posIn + glm::vec3(0.f, 1.4f, 0.f))
                    ->handle();
            area->camSlap1->AddComponent<CameraShake>();
            area->camSlap2->AddComponent<CameraShake>();
            AddRings(w, spot, *area, a.radius);
            break;
        case TypeArea::Sumo:
            area->rotateSumo = a.rotation;
            area->camSumo = SpotCamera(w, a, "Camera");
            AddRings(w, spot, *area, a.radius);
            break;
        // Gets neither rings nor a camera, just the centre and range of its field.
        case TypeArea::FreeForAll:
            area->centerMapFreeForAll = Marker(w, spot, "CenterFreeForAll", a.center)->handle();
            area->rangeFreeForAll = a.range;
            break;
        // These types need only the shared parts. Naming them in place of a default lets a
        // compiler warn when a new TypeArea has no case.
        case TypeArea::Free:
        case TypeArea::TeamMatch:
        case TypeArea::BossFight:
            break;
    }
    return area;
}

// Map 1 gets a single gate and any other id gets a pair of doors; the handles of the kind not
// built stay empty.
void BuildBarrier(ff::World& w, ff::GameObject* root, const LevelBarrier& b) {
    ff::GameObject* o = w.CreateObject(b.idMap == 1 ? "MapGate" : "MapDoors", root);
    auto* map = o->AddComponent<MapManager>();
    map->idMap = b.idMap;
    map->camShowUnlock = ShowCamera(w, o->name() + "Camera", b.unlockCamera, b.center)->handle();
    ff::GameObject* at = Marker(w, o, "Barrier", b.center);
    if (b.idMap == 1) {
        const BarrierParts gate = BuildGate(w, b.width, kGateHeight, at);
        Block(gate.gate, {b.width, kGateHeight, 0.8f}, {0.f, kGateHeight / 2.f, 0.f});
        map->gateMap = gate.gate->handle();
    } else {
        // Each door hangs at its outer end and reaches to the middle.
        const BarrierParts doors = BuildDoors(w, b.width, at);
        const float half = b.width / 2.f;
        // Each collider starts at its door's own origin and runs inward. For a width of 10, door1
        // covers 0 to 5 along its x axis and door2 covers -5 to 0, so the closed pair fills the
        // opening.
        Block(doors.door1, {half, kGateHeight, 0.6f}, {half / 2.f, kGateHeight / 2.f, 0.f});
        Block(doors.door2, {half, kGateHeight, 0.6f}, {-half / 2.f, kGateHeight / 2.f, 0.f});
        map->door1Map3 = doors.door1->handle();
        map->door2Map3 = doors.door2->handle();
    }
}

}  // namespace

WorldSpots BuildWorldSpots(ff::World& w, const LevelData& level, GameManager& game, bool drawn) {
    WorldSpots spots;
    ff::GameObject* root = w.CreateObject("Spots");
    for (const LevelArea& a : level.areas) {
        AreaController* area = BuildArea(w, root, a);
        // Both tests are needed, as battle grounds of other maps have gates too. If several areas
        // match, the last one wins; if none does, the handle stays empty.
        if (area->typeArea == TypeArea::IO && area->idMap == 1) {
            spots.gateMap1 = area->gateIO;
        }
        if (area->typeArea == TypeArea::Boxing) {
            // Stores the address of the level's own entry, which is why the loop must take areas
            // by reference: a copy would be gone after this pass.
            spots.boxing.push_back({&a, area->handle<AreaController>()});
        }
        if (area->typeArea == TypeArea::Slapking) {
            spots.slap.push_back({&a, area->handle<AreaController>()});
        }
        if (area->typeArea == TypeArea::Sumo) {
            spots.sumo.push_back({&a, area->handle<AreaController>()});
        }
    }
    for (const LevelBarrier& b : level.barriers) {
        BuildBarrier(w, root, b);
    }

    auto* effects = w.CreateObject("EffectManager")->AddComponent<EffectManager>();
    // The lists hold addresses of shared prefabs and not copies. Index i in each list is prefab i,
    // so the filling order has to match the numbers used to pick an effect.
    for (int i = 0; i < prefabs::kEffectCount; ++i) {
        effects->listFx.push_back(&prefabs::Effect(i));
    }
    for (int i = 0; i < prefabs::kStreamEffectCount; ++i) {
        effects->listFxMoveTarget.push_back(&prefabs::StreamEffect(i));
    }
    for (int k = 0; k < prefabs::kRewardKinds; ++k) {
        effects->listFxReward.push_back(&prefabs::RewardCounter(k));
    }

    // The pickup field is an object whose children mark its corners; the game manager receives
    // only the parent.
    ff::GameObject* field = w.CreateObject("SpawnEnergy");
    for (std::size_t i = 0; i < level.spawnCorners.size(); ++i) {
        Marker(w, field, "Corner" + std::to_string(i), level.spawnCorners[i]);
    }
    game.parrentSpawnEnergy = field->handle();
    game.objEnergy = &prefabs::EnergyPickup(drawn);
    return spots;
}

void BuildGuides(ff::World& w, const LevelData& level, const WorldSpots& spots,
                 ff::GameObject& player, bool drawn) {
    ff::GameObject* root = w.CreateObject("TutorialController");
    auto* tutorial = root->AddComponent<TutorialController>();
    // Stays empty when the level has no battle ground for map 1.
    tutorial->gateIO = spots.gateMap1;
    tutorial->arrow = &prefabs::TutorialArrow(drawn);
    tutorial->posPlayerTut = Marker(w, root, "PosPlayerTut", level.tutorial.start)->handle();
    tutorial->posTutTrain = Marker(w, root, "PosTutTrain", level.tutorial.train)->handle();
    tutorial->posTutIO = Marker(w, root, "PosTutIO", level.tutorial.battleGround)->handle();

    // A level without this point simply gets no guiding line.
    if (level.directionArrow) {
        // Created outside the tutorial's root, so hiding or removing that object leaves the line
        // alone.
        ff::GameObject* o = Marker(w, nullptr, "DirectionArrow", *level.directionArrow);
        auto* line = o->AddComponent<ff::LineRibbon>();
        line->width = 0.9f;
        line->colour = {1.f, 0.85f, 0.3f, 0.85f};
        line->pattern = ff::RibbonPattern::Arrows;
        line->patternLength = 1.6f;
        o->AddComponent<DirectionArrow>()->target = player.handle();
    }
}

}  // namespace game
