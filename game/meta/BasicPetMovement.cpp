/*
 * Moves a pet after one target, turns it toward another and pays out its energy, as three separate
 * steps of each frame. Its scale switches between 1 for the shop's preview and originScale, the
 * avatar's body size, which is recomputed on every enable. The payout timer runs only while the
 * saved current pet is this one.
 */
#include "game/meta/BasicPetMovement.h"

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/World.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerprefSave.h"
#include "game/core/SceneEffects.h"
#include "game/data/Datamanager.h"
#include "game/meta/ShopController.h"
#include "game/screens/UIController.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace game {

namespace {

constexpr float kNearEnough = 0.1f;

bool ShopOpen() {
    return ShopController::instance != nullptr && ShopController::instance->isShopOn;
}

}  // namespace

// The polynomial approximates e^-x, which keeps the spring stable on long steps. Starting at rest
// with smoothTime equal to dt, x is 2 and exp is 1 / 6.8, so about 44 percent of the gap is left
// after one call. dt must be above zero.
glm::vec3 SmoothDamp(glm::vec3 from, glm::vec3 to, glm::vec3& velocity, float smoothTime,
                     float maxSpeed, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float x = omega * dt;
    const float exp = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    glm::vec3 change = from - to;
    const float maxChange = maxSpeed * smoothTime;
    const float length = glm::length(change);
    // Caps the speed by pulling the target closer: a maxSpeed of 20 and a smoothTime of 0.02 allow
    // a gap of 0.4.
    if (length > maxChange) {
        change *= maxChange / length;
    }
    const glm::vec3 target = from - change;
    const glm::vec3 temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    glm::vec3 out = target + (change + temp) * exp;
    // Never past the goal.
    if (glm::dot(to - from, out - to) > 0.f) {
        out = to;
        velocity = (out - to) / dt;
    }
    return out;
}

float BasicPetMovement::BodySize() {
    const Datamanager* data = Datamanager::instance;
    return data != nullptr ? data->GetSize(PlayerprefSave::LevelPower()) : 1.f;
}

// The sibling index is the pet id, so the children must stand in the same order as dataPet. An
// index outside the table keeps the default itemPet.
void BasicPetMovement::Start() {
    idPet = transform().GetSiblingIndex();
    if (const Datamanager* data = Datamanager::instance) {
        const auto& pets = data->Tables().dataPet;
        if (idPet >= 0 && idPet < static_cast<int>(pets.size())) {
            itemPet = pets[static_cast<std::size_t>(idPet)];
        }
    }
    timeTemp = timeReward;
    if (!ShopOpen()) {
        originScale = glm::vec3(BodySize());
        transform().SetLocalScale(originScale);
    }
}

// The body size is stored even while the shop is open, so that closing the preview has a current
// size to return to.
void BasicPetMovement::OnEnable() {
    originScale = glm::vec3(BodySize());
    if (ShopOpen()) {
        transform().SetLocalScale(glm::vec3(1.f));
    }
    RegisterListener<EventID::OnShowModelOnUI>(*this, &BasicPetMovement::OnShowModelOnUI);
}

void BasicPetMovement::OnShowModelOnUI(const bool& shown) {
    transform().SetLocalScale(shown ? glm::vec3(1.f) : originScale);
}

void BasicPetMovement::Update() {
    const float dt = world().time().deltaTime;
    Follow(dt);
    Face(dt);
    Payout(dt);
}

void BasicPetMovement::Follow(float dt) {
    const GameManager* game = GameManager::instance;
    if (!targetToMove || game == nullptr || dt <= 0.f ||
        (game->Status() != StatusAction::Free && game->Status() != StatusAction::IO)) {
        return;
    }
    const glm::vec3 at = transform().position();
    const glm::vec3 goal = targetToMove->transform().position();
    if (glm::length(goal - at) > kNearEnough) {
        // The smoothing time is speed times dt, so a larger speed value makes the pet approach
        // more slowly.
        transform().SetPosition(SmoothDamp(at, goal, velocity, speed * dt, maxSpeed, dt));
    }
}

void BasicPetMovement::Face(float dt) {
    if (!targetToLook) {
        return;
    }
    glm::vec3 toward = targetToLook->transform().position() - transform().position();
    // Height is dropped to keep the pet upright, and a near-zero vector returns early because it
    // cannot be normalized.
    toward.y = 0.f;
    if (glm::length(toward) < 1e-4f) {
        return;
    }
    // Turns by a share of the remaining angle, 0.1 for a speedRotation of 5 and a dt of 0.02; the
    // clamp stops a long frame from overshooting.
    const glm::quat look = ff::LookRotation(glm::normalize(toward));
    transform().SetRotation(
        glm::slerp(transform().rotation(), look, std::clamp(speedRotation * dt, 0.f, 1.f)));
}

void BasicPetMovement::Payout(float dt) {
    if (idPet != PlayerprefSave::IdPetCurrent()) {
        return;
    }
    if (timeTemp > 0.f) {
        timeTemp -= dt;
        return;
    }
    timeTemp = timeReward;
    const float amount = itemPet.enrergy;
    // Captures just the number, so it does not depend on the pet still existing when the reward
    // lands.
    auto credit = [amount] {
        if (UIController::instance != nullptr) {
            UIController::instance->UpdateEnergy(amount);
        }
    };
    if (SceneEffects* effects = world().GetService<SceneEffects>()) {
        effects->FlyReward(kRewardEnergy, amount, transform(), credit);
    } else {
        credit();
    }
}

}  // namespace game
