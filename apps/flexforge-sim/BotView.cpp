/*
 * Takes a snapshot of the game for a bot: the buttons and texts a person could make out and, once
 * the game's managers exist, the player, stored progress, pickups and areas. Observe fills a fresh
 * BotView on each call and does the screen part first, since that needs no manager. Seen is the
 * shared test for visibility, which the host's summary uses as well.
 */
#include "apps/flexforge-sim/BotView.h"

#include "engine/camera/Camera.h"
#include "engine/core/World.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/boxing/BoxingController.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerprefSave.h"
#include "game/core/TypeArea.h"
#include "game/data/Datamanager.h"
#include "game/player/PlayerController.h"
#include "game/slap/SlapController.h"
#include "game/sumo/SumoRing.h"
#include "game/world/AreaController.h"

#include <glm/geometric.hpp>

namespace ff::app {

namespace {

void ObserveScreen(const World& world, BotView& view) {
    for (const ui::Button* b : world.FindObjectsOfType<ui::Button>()) {
        if (Seen(b->gameObject()) && b->IsPressable()) {
            view.buttons.insert(b->gameObject().name());
        }
    }
    for (const ui::Text* t : world.FindObjectsOfType<ui::Text>()) {
        if (t->color.w > 0.f && !t->text.empty() && Seen(t->gameObject())) {
            view.texts.insert(t->text);
        }
    }
}

void ObserveAreas(const World& world, BotView& view) {
    for (const game::AreaController* a : world.FindObjectsOfType<game::AreaController>()) {
        // An area without a sphere collider is still reported, with a radius of 1.
        const auto* ring = a->gameObject().GetComponent<SphereCollider>();
        view.areas.push_back({a->gameObject().name(), std::string(game::TypeAreaName(a->typeArea)),
                              a->transform().position(), ring != nullptr ? ring->radius() : 1.f,
                              a->powerToUnlock});
    }
}

// Zero means no known opponent: a status without one, or a fight whose controller does not exist.
// The cases are spelled out without a default, so a compiler can point at a new status that was
// left out.
float OpponentPower(game::StatusAction status) {
    using S = game::StatusAction;
    switch (status) {
        case S::Boxing:
            return game::BoxingController::instance ? game::BoxingController::instance->PowerEnemy
                                                    : 0.f;
        case S::Slap:
            return game::SlapController::instance ? game::SlapController::instance->PowerEnemy
                                                  : 0.f;
        case S::Sumo:
            return game::SumoRing::instance ? game::SumoRing::instance->PowerEnemy : 0.f;
        case S::Free:
        case S::Train:
        case S::IO:
        case S::FreeForAll:
        case S::TeamMatch:
        case S::BossFight:
            return 0.f;
    }
    return 0.f;
}

}  // namespace

// Compares with exactly zero, so an object shrunk to 0.01 still counts as seen.
bool Seen(const GameObject& object) {
    const glm::vec3 s = object.transform().lossyScale();
    return s.x != 0.f && s.y != 0.f;
}

BotView Observe(const World& world, double time) {
    BotView view;
    view.time = time;
    ObserveScreen(world, view);
    const game::GameManager* gm = game::GameManager::instance;
    const game::Datamanager* data = game::Datamanager::instance;
    // Up to here only the time, buttons and texts are filled in, so a bot has to look at inGym
    // before it relies on the other fields.
    if (gm == nullptr || !gm->playerController || data == nullptr) {
        return view;
    }
    view.inGym = true;
    view.status = game::StatusName(gm->Status());
    view.player = gm->playerController->transform().position();
    if (const Camera* cam = Camera::Main(world)) {
        glm::vec3 f = cam->transform().forward();
        f.y = 0.f;
        // A camera looking straight down leaves almost nothing once the height is removed; the
        // view then keeps its default direction instead of normalizing a near-zero vector.
        if (glm::length(f) > 1e-4f) {
            view.cameraForward = glm::normalize(f);
        }
    }
    const int level = game::PlayerprefSave::LevelPower();
    view.power = data->GetPower(level);
    view.repetitionCost = data->GetEnergy(level);
    view.energy = game::PlayerprefSave::Energy();
    view.gems = game::PlayerprefSave::Gem();
    view.map = game::PlayerprefSave::TotalMapCurrent();
    view.model = data->GetIdModelMuscle(view.power);
    view.opponentPower = OpponentPower(gm->Status());
    for (const Handle<GameObject>& p : gm->listEnergyOnMap) {
        // The list can hold handles whose object is gone, so the handle is tested before it is
        // followed.
        if (p && p->activeInHierarchy()) {
            view.pickups.push_back(p->transform().position());
        }
    }
    ObserveAreas(world, view);
    return view;
}

}  // namespace ff::app
