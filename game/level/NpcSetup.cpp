#include "game/level/NpcSetup.h"

#include "engine/core/World.h"
#include "engine/physics/SphereCollider.h"
#include "game/art/ArtParts.h"
#include "game/art/GymProps.h"
#include "game/level/LevelData.h"
#include "game/meta/NPCController.h"

#include <optional>

namespace game {

namespace {

constexpr float kVolumeRadius = 2.5f;
// A booster's pickup stands inside the ring, in front of its figure as the player comes in.
constexpr glm::vec3 kPickupOffset{0.f, 0.f, -1.5f};

struct NpcLook {
    TypeNPC type;
    glm::vec3 colour;
};

std::optional<NpcLook> LookOf(const std::string& kind) {
    if (kind == "shop")
        return NpcLook{TypeNPC::Shop, {0.35f, 0.85f, 1.f}};
    if (kind == "dailyTask")
        return NpcLook{TypeNPC::npcDailyTask, {1.f, 0.80f, 0.18f}};
    if (kind == "hey")
        return NpcLook{TypeNPC::npcHey, {0.9f, 0.55f, 0.4f}};
    if (kind == "gemStand")
        return NpcLook{TypeNPC::rvGem, {0.35f, 0.85f, 1.f}};
    if (kind == "chest")
        return NpcLook{TypeNPC::Chest, {0.75f, 0.5f, 0.2f}};
    if (kind == "magnet")
        return NpcLook{TypeNPC::magnet, {0.85f, 0.35f, 0.95f}};
    if (kind == "skate")
        return NpcLook{TypeNPC::skate, {0.26f, 0.55f, 0.98f}};
    if (kind == "unlockMap")
        return NpcLook{TypeNPC::npcUnlockDoor, {0.30f, 0.82f, 0.42f}};
    return std::nullopt;  // the punch bag is a zone of its own
}

// A standing figure in the kind's colour: body, head and arms.
void BuildFigure(ff::World& w, ff::GameObject* npc, glm::vec3 colour) {
    Pill(w, npc, {0.f, 0.9f, 0.f}, 0.6f, 1.3f, colour);
    Ball(w, npc, {0.f, 1.8f, 0.f}, glm::vec3(0.45f), {0.95f, 0.78f, 0.62f});
    Pill(w, npc, {-0.4f, 1.0f, 0.f}, 0.18f, 0.8f, Shade(colour, 0.8f));
    Pill(w, npc, {0.4f, 1.0f, 0.f}, 0.18f, 0.8f, Shade(colour, 0.8f));
}

// A chest with a lid hinged at its back edge; returns the lid.
ff::GameObject* BuildChest(ff::World& w, ff::GameObject* npc, glm::vec3 colour) {
    Block(w, npc, {0.f, 0.4f, 0.f}, {1.4f, 0.8f, 0.9f}, colour);
    ff::GameObject* lid = game::Node(w, npc, "ChestLid", {0.f, 0.8f, -0.45f});
    Block(w, lid, {0.f, 0.12f, 0.45f}, {1.45f, 0.24f, 0.95f}, Shade(colour, 1.2f));
    return lid;
}

// The pickup of the stand's booster, if it has one.
void AddBoosterPickup(ff::World& w, const LevelSpot& spot, TypeNPC type, BoosterPickups& out) {
    const bool skate = type == TypeNPC::skate;
    if (!skate && type != TypeNPC::magnet) {
        return;
    }
    ff::GameObject* pickup = BuildBoosterPickup(w, skate);
    pickup->transform().SetPosition(spot.position + kPickupOffset);
    (skate ? out.skateOnMap : out.magnetOnMap).push_back(pickup->handle());
}

}  // namespace

BoosterPickups BuildNpcs(ff::World& w, const LevelData& level) {
    BoosterPickups pickups;
    for (const LevelSpot& spot : level.spots) {
        const std::optional<NpcLook> look = LookOf(spot.kind);
        if (!look) {
            continue;
        }
        ff::GameObject* npc = w.CreateObject(spot.name);
        npc->transform().SetPosition(spot.position);
        npc->AddComponent<ff::SphereCollider>(kVolumeRadius, glm::vec3(0.f, 1.f, 0.f), true);
        auto* controller = npc->AddComponent<NPCController>();
        controller->typeNPC = look->type;
        if (look->type == TypeNPC::Chest) {
            controller->chestLid = BuildChest(w, npc, look->colour)->handle();
        } else {
            BuildFigure(w, npc, look->colour);
        }
        // The circle sits beside the figure, so swelling it leaves the figure as it is.
        ff::GameObject* holder = w.CreateObject(spot.name + "Circle");
        holder->transform().SetPosition(spot.position);
        controller->objCircle = BuildAreaRing(w, kVolumeRadius, look->colour, holder)->handle();
        AddBoosterPickup(w, spot, look->type, pickups);
    }
    return pickups;
}

}  // namespace game
