/*
 * Moves two sumo wrestlers along the ring's axis and gathers their pushes in clickNumber. The
 * player's pushes arrive as events, while the bot's grow with time as long as pushing is set.
 * CalculatePos starts a slide to the place PlaceFor gives for the current health, and Update
 * carries it out over the following frames.
 */
#include "game/sumo/Sumo.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameManager.h"
#include "game/duel/DuelOpponent.h"

#include <algorithm>

namespace game {

namespace {

// A point of the pool moves a wrestler this far along the ring's axis, so a whole bout stays
// inside the ring.
constexpr float kMetresPerPoint = 0.2f;
// The player stands forward by its share less 13 points, the bot back by its share less 10.
constexpr float kPlayerOffset = 13.f;
constexpr float kBotOffset = 10.f;

}  // namespace

void Sumo::SetUp(const ff::Handle<Sumo>& rival) {
    opponent = rival;
    // A wrestler of 80 against one of 100 has strength 0.8. Without a rival, or with one of no
    // weight, it is 1, which avoids dividing by zero.
    strength = rival && rival->weight > 0.f ? weight / rival->weight : 1.f;
}

void Sumo::CalculatePos() {
    // Starting from the present place lets a new slide take over from an unfinished one without a
    // jump.
    slideFrom_ = Mover().position();
    slideTo_ = PlaceFor(health);
    slideLeft_ = kSlideSeconds;
}

ff::Transform& Sumo::Mover() {
    return transform();
}

void Sumo::Update() {
    if (slideLeft_ <= 0.f) {
        return;
    }
    slideLeft_ = std::max(0.f, slideLeft_ - world().time().deltaTime);
    // slideLeft_ is held at zero, so t ends at exactly 1 and the wrestler stops on slideTo_
    // however long the last frame was.
    const float t = 1.f - slideLeft_ / kSlideSeconds;
    Mover().SetPosition(slideFrom_ + (slideTo_ - slideFrom_) * t);
}

void PlayerSumo::OnEnable() {
    RegisterListener<EventID::PlayerPush>(*this, &PlayerSumo::OnPlayerPush);
}

void PlayerSumo::OnPlayerPush() {
    Push();
}

void PlayerSumo::Push() {
    const GameManager* gm = GameManager::instance;
    if (gm == nullptr || gm->Status() != StatusAction::Sumo) {
        return;
    }
    clickNumber += 1.f;
    // Further pushes do not restart the delay, so fast tapping cannot keep the hint open.
    if (tut && tut->activeSelf() && !hint_.IsRunning()) {
        hint_ = Invoke(kHintSeconds, [hint = tut] {
            if (hint) {
                hint->SetActive(false);
            }
        });
    }
}

glm::vec3 PlayerSumo::PlaceFor(float share) const {
    // A share of 18 is 5 points over the offset, so the player stands 1 m towards the bot; a share
    // below 13 puts it behind its original place.
    return originalPos + towardsBot * ((share - kPlayerOffset) * kMetresPerPoint);
}

std::string BotSumo::Init(float power) {
    weight = power;
    ff::Random& random = world().random();
    bodyCurrent = DressOpponent(controlMuscle, controlSkin, power, random);
    PutOnRandomFace(bodyCurrent, random);
    std::string name = OpponentName(random);
    botClickCount = static_cast<float>(random.Range(1, 5));
    return name;
}

glm::vec3 BotSumo::PlaceFor(float share) const {
    return originalPos - towardsBot * ((share - kBotOffset) * kMetresPerPoint);
}

void BotSumo::Update() {
    Sumo::Update();
    if (pushing) {
        // The rate is drawn once in Init. At 3, half a second adds 1.5, so the count is the same
        // at any frame rate.
        clickNumber += botClickCount * world().time().deltaTime;
    }
}

}  // namespace game
