/*
 * Places pooled effects in the world and flies reward counters across the canvas to their icons.
 * World effects go through Spawn, which validates the id before taking a pooled copy. A reward
 * flight takes a copy, puts it under a canvas, plans its route with PlanFlight and tweens it
 * there, running the caller's callback on landing, or at once if the counter cannot be shown. The
 * manager publishes itself both as a static instance and as the world's SceneEffects service.
 */
#include "game/world/EffectManager.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UITweens.h"
#include "game/core/CurrencyManager.h"
#include "game/core/SCR_Pool.h"
#include "game/screens/UIController.h"
#include "game/screens/UIControllerMain.h"
#include "game/world/ParticleMoveTarget.h"

#include <fmt/format.h>

#include <utility>

namespace game {

EffectManager* EffectManager::instance = nullptr;

namespace {

// Returns null when there is no main screen, its icon handle is empty or the kind is unknown.
// SpawnRewardFx accepts that null and runs the callback without a flight.
ff::ui::UIElement* IconOf(RewardKind kind) {
    const UIControllerMain* screen = UIControllerMain::Get();
    if (screen == nullptr) {
        return nullptr;
    }
    switch (kind) {
        case kRewardEnergy:
            return screen->iconEnergy.get();
        case kRewardGem:
            return screen->iconGem.get();
        case kRewardPower:
            return screen->iconPower.get();
    }
    return nullptr;
}

}  // namespace

void EffectManager::Awake() {
    instance = this;
    world().SetService<SceneEffects>(this);
}

// Each registration is cleared only if it still points here, so destroying an old manager does not
// unregister one that has since taken its place.
void EffectManager::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
    if (world().GetService<SceneEffects>() == this) {
        world().SetService<SceneEffects>(nullptr);
    }
}

ff::GameObject* EffectManager::Spawn(const std::vector<const ff::Template*>& list, int idFx,
                                     glm::vec3 position) {
    // The range test must come before the lookup, since ids come straight from callers. With three
    // templates only 0 to 2 pass, and an empty slot in that range is refused too.
    if (idFx < 0 || idFx >= static_cast<int>(list.size()) || list[idFx] == nullptr) {
        ff::Log::Error(fmt::format("effects: no effect template {}", idFx));
        return nullptr;
    }
    ff::GameObject* fx = SCR_Pool::GetFreeObject(world(), *list[idFx]);
    if (fx == nullptr) {
        return nullptr;
    }
    fx->transform().SetParent(&transform(), true);
    fx->transform().SetPosition(position);
    return fx;
}

ff::GameObject* EffectManager::SpawnFx(int idFx, glm::vec3 position) {
    return Spawn(listFx, idFx, position);
}

ff::GameObject* EffectManager::SpawnFx(int idFx, glm::vec3 position, float scale) {
    ff::GameObject* fx = Spawn(listFx, idFx, position);
    if (fx != nullptr) {
        fx->transform().SetLocalScale(glm::vec3(scale));
    }
    return fx;
}

// The effect appears at target, while its particles are drawn toward posTarget. A copy without a
// ParticleMoveTarget is still returned, but the callback is then dropped.
ff::GameObject* EffectManager::SpawnFxMoveTargetAndScale(int idFx, glm::vec3 target, float scale,
                                                         ff::Transform* posTarget,
                                                         std::function<void()> complete) {
    ff::GameObject* fx = Spawn(listFxMoveTarget, idFx, target);
    if (fx == nullptr) {
        return nullptr;
    }
    fx->transform().SetLocalScale(glm::vec3(scale));
    if (auto* mover = fx->GetComponent<ParticleMoveTarget>()) {
        // Both fields are overwritten on every spawn, because a pooled copy may carry the goal and
        // callback of its previous use. A null posTarget gives an empty handle, with which the
        // mover neither pulls particles nor reports completion.
        mover->TargetMove =
            posTarget != nullptr ? posTarget->gameObject().handle() : ff::Handle<ff::GameObject>();
        mover->actionMoveComplete = std::move(complete);
    }
    return fx;
}

// Works out the flight in the canvas space of the target icon. The duration is random, so counters
// launched together land at slightly different times.
RewardFlight EffectManager::PlanFlight(const ff::Transform& start,
                                       const ff::ui::UIElement& target) {
    RewardFlight flight;
    flight.end = target.canvasPosition();
    flight.duration = world().random().Range(kMinFlightSeconds, kMaxFlightSeconds);
    const glm::vec2 disc = world().random().InsideUnitCircle();
    const ff::Camera* camera = ff::Camera::Main(world());
    const ff::ui::Canvas* canvas = target.canvas();
    if (camera == nullptr || canvas == nullptr) {
        // Nothing to project through: the counter rises at the icon itself.
        flight.start = flight.bend = flight.end;
        return flight;
    }
    // The source is projected to the window first, so the rise and the bend are measured in pixels
    // before conversion to canvas units. A source at pixel height 600 starts its counter at 400,
    // which is higher on screen, and the bend lies up to 250 pixels from that start in any
    // direction.
    const glm::vec3 projected = camera->WorldToScreenPoint(start.position());
    // Window pixels grow downwards.
    const glm::vec2 startPixel(projected.x, projected.y - kRisePixels);
    flight.start = canvas->ScreenToCanvas(startPixel);
    flight.bend = canvas->ScreenToCanvas(startPixel + disc * kBendPixels);
    return flight;
}

// A missing icon is not checked here: SpawnRewardFx handles it and still runs the landed callback.
void EffectManager::FlyReward(RewardKind kind, float amount, const ff::Transform& from,
                              std::function<void()> landed) {
    SpawnRewardFx(kind, amount, from, IconOf(kind), std::move(landed));
}

void EffectManager::SpawnRewardFx(int idFx, float amount, const ff::Transform& _startPos,
                                  ff::ui::UIElement* _targetUI, std::function<void()> fxCompelte) {
    const bool known =
        idFx >= 0 && idFx < static_cast<int>(listFxReward.size()) && listFxReward[idFx] != nullptr;
    if (!known || _targetUI == nullptr) {
        // A reward is never lost for want of its counter: it is credited at once.
        ff::Log::Error(fmt::format("effects: no reward counter {} or no target icon", idFx));
        if (fxCompelte) {
            fxCompelte();
        }
        return;
    }
    ff::GameObject* counter = SCR_Pool::GetFreeObject(world(), *listFxReward[idFx]);
    // A copy that lacks a UIElement cannot be moved in canvas space. It is hidden again before the
    // callback runs, so it does not linger on screen.
    auto* element = counter != nullptr ? counter->GetComponent<ff::ui::UIElement>() : nullptr;
    if (element == nullptr) {
        ff::Log::Error(fmt::format("effects: reward counter {} is not a screen element", idFx));
        if (counter != nullptr) {
            counter->SetActive(false);
        }
        if (fxCompelte) {
            fxCompelte();
        }
        return;
    }
    ff::GameObject* canvasMain =
        UIController::instance != nullptr ? UIController::instance->CanvasMain.get() : nullptr;
    // With no main canvas from the UI controller, the counter goes under the icon's own canvas,
    // the same one PlanFlight converts its points for.
    if (canvasMain == nullptr && _targetUI->canvas() != nullptr) {
        canvasMain = &_targetUI->canvas()->gameObject();
    }
    if (canvasMain != nullptr) {
        counter->transform().SetParent(&canvasMain->transform(), false);
    }
    if (auto* text = counter->GetComponentInChildren<ff::ui::Text>(true)) {
        text->text = CurrencyManager::Convert(amount);
    }
    const RewardFlight flight = PlanFlight(_startPos, *_targetUI);
    // The parent has to be set before this, as the canvas position is meant for the counter's
    // place under its new canvas. The tween then starts from here, which is why its path lists
    // only the bend and the end.
    element->SetCanvasPosition(flight.start);
    // The callback holds handles rather than pointers, because the counter, the icon or the
    // manager may be destroyed during the flight. The reward callback depends on none of them and
    // runs first; hiding the counter and pulsing the icon are each skipped if their objects are
    // gone.
    ff::ui::DoPathInCanvas(*element, {flight.bend, flight.end}, flight.duration, kPathResolution)
        .SetEase(ff::Ease::InQuad)
        .OnComplete([self = handle<EffectManager>(), done = std::move(fxCompelte),
                     copy = counter->handle(), icon = _targetUI->handle<ff::ui::UIElement>()] {
            if (done) {
                done();
            }
            if (copy) {
                copy->SetActive(false);
            }
            if (self && icon) {
                self->ScaleBig(icon->transform(), kPulseScale, kPulseSeconds);
            }
        });
}

void EffectManager::ScaleBig(ff::Transform& object, float amount, float duration) {
    ff::Transform* t = &object;
    // A new pulse takes over from one still running, so every landing shows.
    ff::DoKill(object);
    // The second tween starts only when the first completes, so a pulse with the default constants
    // grows to 1.25 in 0.25 seconds and is back after 0.5. It returns to exactly 1, not to the
    // scale found at the start, so a pulse that interrupts another cannot leave the object
    // enlarged.
    ff::DoScale(object, amount, duration).SetEase(ff::Ease::OutQuad).OnComplete([t, duration] {
        ff::DoScale(*t, 1.f, duration).SetEase(ff::Ease::OutQuad);
    });
}

}  // namespace game
