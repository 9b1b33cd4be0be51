/*
 * Keeps the main screen's bars in step with the stored power level and runs the timed effects
 * around them. A level-power event or Start leads to OnChangeLevelPower, which draws the body bar
 * from the exercise table, then the map bar from the map table, and unlocks the next map when the
 * level matches its need. The map, body and booster fills all move through TweenFill. Fade and
 * DelayReceiveReward take callbacks from other code and run them later, once the overlay is opaque
 * or a delay has passed.
 */
#include "game/screens/UIControllerMain.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "game/core/EventDispatcher.h"
#include "game/core/PlayerprefSave.h"
#include "game/data/Datamanager.h"
#include "game/screens/UIController.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace game {

namespace {

// A fill moves to its new value in a short tween; a newer value replaces one still moving.
void TweenFill(ff::ui::Image& image, float to) {
    // Ends the tweens tied to this image's life, so two never drive the same fill at once.
    image.world().tweens().Kill(image.life());
    ff::ui::DoFillAmount(image, to, UIControllerMain::kBarSeconds);
}

void UpdateBooster(const ff::Handle<ff::ui::Image>& fill, float value, float valueMax) {
    if (!fill) {
        return;
    }
    // The container, not just the fill, is switched off at zero, so the whole bar disappears; a
    // positive value brings it back, 3 of 12 filling a quarter.
    ff::Transform* container = fill->transform().parent();
    if (value > 0.f) {
        if (container != nullptr) {
            container->gameObject().SetActive(true);
        }
        TweenFill(*fill, value / valueMax);
    } else if (container != nullptr) {
        container->gameObject().SetActive(false);
    }
}

}  // namespace

std::string BodyPercentText(float share) {
    return fmt::format("{}%", ff::RoundHalfEven(static_cast<double>(share) * 100.0, 2));
}

UIControllerMain* UIControllerMain::Get() {
    if (UIController::instance == nullptr || !UIController::instance->CanvasMain) {
        return nullptr;
    }
    return UIController::instance->CanvasMain->GetComponentInChildren<UIControllerMain>(true);
}

void UIControllerMain::OnEnable() {
    RegisterListener<EventID::OnChangeLevelPower>(*this, &UIControllerMain::OnChangeLevelPower);
}

void UIControllerMain::Start() {
    datamanager = Datamanager::instance;
    // Draws the current state once, without waiting for the first event.
    OnChangeLevelPower();
    for (const auto* fill : {&imgFillSkate, &imgFillMagnet}) {
        if (*fill && (*fill)->transform().parent() != nullptr) {
            (*fill)->transform().parent()->gameObject().SetActive(false);
        }
    }
}

void UIControllerMain::DrawBodyBar(int level) {
    if (datamanager->GetIdModelMuscle(static_cast<float>(level + 1)) > kLastModelWithBar) {
        Show(objProgressBody, false);
        return;
    }
    const float power = datamanager->GetPower(level);
    const int model = datamanager->GetIdModelMuscle(power);
    // The filtered rows are kept until the model changes, so a level gained within the same model
    // skips the table scan.
    if (model != modelBodyCurrent) {
        dataUpgrades.clear();
        modelBodyCurrent = model;
        for (const DataUpgrade& row : datamanager->Tables().dataGame.Exercise) {
            if (row.IdBody == model) {
                dataUpgrades.push_back(row);
            }
        }
    }
    // The row's position among the model's rows is the progress: with 5 rows, the third has index
    // 2 and a share of 0.5.
    const auto it = std::find_if(dataUpgrades.begin(), dataUpgrades.end(),
                                 [power](const DataUpgrade& row) { return row.Power == power; });
    const int index = it == dataUpgrades.end() ? -1 : static_cast<int>(it - dataUpgrades.begin());
    // A model with a single level is complete as soon as it is reached.
    const float share = dataUpgrades.size() < 2 ? 1.f
                                                : static_cast<float>(index) /
                                                      static_cast<float>(dataUpgrades.size() - 1);
    if (imgFillProgressBody) {
        TweenFill(*imgFillProgressBody, share);
    }
    if (txtProgressBody) {
        txtProgressBody->text = BodyPercentText(share);
    }
    Show(objProgressBody, true);
}

void UIControllerMain::OnChangeLevelPower() {
    // The event can arrive before Start has set the pointer; with no manager yet, nothing is
    // drawn.
    if (datamanager == nullptr) {
        datamanager = Datamanager::instance;
        if (datamanager == nullptr) {
            return;
        }
    }
    const int level = PlayerprefSave::LevelPower();
    DrawBodyBar(level);

    const int total = PlayerprefSave::TotalMapCurrent();
    const auto& maps = datamanager->Tables().dataMap;
    // A map count outside the table (every map open, or a damaged save) has no next map.
    if (total < 0 || total >= static_cast<int>(maps.size())) {
        Show(objProgress, false);
        return;
    }
    Show(objProgress, true);
    // The count doubles as an index: with 2 maps open, row 2 is the third map, the next to open.
    const int need = maps[static_cast<std::size_t>(total)].levelpowerNeed;
    if (imgFillProgress) {
        TweenFill(*imgFillProgress, static_cast<float>(level) / static_cast<float>(need));
    }
    if (txtProgress) {
        // Both numbers are shown one higher than stored: level 4 with need 9 reads 5/10.
        txtProgress->text = fmt::format("{}/{}", level + 1, need + 1);
    }
    if (level == need) {
        // Raised before the recursive call, which then redraws for the following map and opens
        // that one too if its need is the same level. The unlock event is posted after the bars
        // have been redrawn.
        PlayerprefSave::SetTotalMapCurrent(total + 1);
        ff::Log::Write(fmt::format(" PlayerprefSave.TotalMapCurrent: {}", total + 1));
        OnChangeLevelPower();
        PostEvent<EventID::OnUnlockNewMap>(*this);
    }
}

void UIControllerMain::Fade(std::function<void()> action) {
    if (!fadeChangeStatus) {
        if (action) {
            action();
        }
        return;
    }
    ff::ui::CanvasGroup& overlay = *fadeChangeStatus;
    overlay.SetAlpha(0.f);
    overlay.gameObject().SetActive(true);
    ff::ui::DoFade(overlay, 1.f, kFadeInSeconds)
        .OnComplete([group = fadeChangeStatus, step = std::move(action)] {
            // Runs while the overlay is opaque, so the switch is not seen.
            if (step) {
                step();
            }
            // The action may have destroyed the overlay.
            if (!group) {
                return;
            }
            ff::ui::DoFade(*group, 0.f, kFadeOutSeconds)
                .SetDelay(kFadeHoldSeconds)
                .OnComplete([group] {
                    if (group) {
                        group->gameObject().SetActive(false);
                    }
                });
        });
}

// A coroutine taking its arguments by value, so reward lives in its frame across the wait, after
// the caller's own copy is gone.
ff::Sequence UIControllerMain::RewardAfter(std::function<void()> reward, float timeDelay) {
    co_await ff::Wait{timeDelay};
    if (reward) {
        reward();
    }
}

void UIControllerMain::DelayReceiveReward(std::function<void()> reward, float timeDelay) {
    StartSequence(RewardAfter(std::move(reward), timeDelay));
}

void UIControllerMain::UpdateValueFillSkate(float _value, float _valueMax) {
    UpdateBooster(imgFillSkate, _value, _valueMax);
}

void UIControllerMain::UpdateValueFillMagnet(float _value, float _valueMax) {
    UpdateBooster(imgFillMagnet, _value, _valueMax);
}

}  // namespace game
