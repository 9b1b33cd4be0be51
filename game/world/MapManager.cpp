/*
 * Removes or opens the barrier in front of a map according to the saved count of open maps. Start
 * hides a barrier whose map is already open, without animation, while the unlock event plays the
 * opening, shows a camera for a while and logs the unlock. The opened_ flag joins the two paths,
 * so a barrier opens only once.
 */
#include "game/world/MapManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "game/core/EventDispatcher.h"
#include "game/core/PlayerprefSave.h"
#include "game/services/AnalyticManager.h"

#include <utility>

namespace game {

namespace {

void Hide(const ff::Handle<ff::GameObject>& object) {
    if (object) {
        object->SetActive(false);
    }
}

}  // namespace

void MapManager::OnEnable() {
    RegisterListener<EventID::OnUnlockNewMap>(*this, &MapManager::OnUnlockNewMap);
}

void MapManager::Start() {
    Hide(camShowUnlock);
    // The same condition as in the event handler: barrier 1 is gone once the count reaches 2,
    // barrier 2 once it reaches 3.
    if (idMap < PlayerprefSave::TotalMapCurrent() && (idMap == 1 || idMap == 2)) {
        HideBarrier();
        opened_ = true;
    }
}

void MapManager::HideBarrier() {
    if (idMap == 2) {
        Hide(door1Map3);
        Hide(door2Map3);
    } else if (idMap == 1) {
        Hide(gateMap);
    }
}

void MapManager::DelayNormal() {
    Hide(camShowUnlock);
}

void MapManager::ShowUnlockCamera() {
    if (camShowUnlock) {
        camShowUnlock->SetActive(true);
    }
    // The camera is hidden after 3 seconds, while the opening itself takes 5 and finishes out of
    // its view.
    Invoke(kShowUnlockSeconds, [this] { DelayNormal(); });
}

void MapManager::OnUnlockNewMap() {
    // Two maps can open on the same level, and then the count has passed this barrier's map
    // by the time it hears of it; a barrier still standing opens as soon as its map is open.
    if (opened_ || PlayerprefSave::TotalMapCurrent() < idMap + 1) {
        return;
    }
    if (idMap == 2) {
        // Set before the tweens start, so another unlock event during the 5 seconds of opening
        // does not restart them.
        opened_ = true;
        // Both doors turn for the same time, so the first door's completion hides the pair. The
        // handles are copied into the callback, which therefore does not need this component.
        const auto doors = std::make_pair(door1Map3, door2Map3);
        if (door1Map3) {
            ff::DoLocalRotate(door1Map3->transform(), {0.f, -90.f, 0.f}, kOpenSeconds)
                .SetEase(ff::Ease::Linear)
                .OnComplete([doors] {
                    Hide(doors.first);
                    Hide(doors.second);
                });
        }
        if (door2Map3) {
            ff::DoLocalRotate(door2Map3->transform(), {0.f, 90.f, 0.f}, kOpenSeconds)
                .SetEase(ff::Ease::Linear);
        }
        ShowUnlockCamera();
        AnalyticManager::LogEvent_unlock_map3();
    } else if (idMap == 1) {
        opened_ = true;
        if (gateMap) {
            ff::DoLocalMoveY(gateMap->transform(), kGateOpenHeight, kOpenSeconds)
                .SetEase(ff::Ease::Linear)
                .OnComplete([gate = gateMap] { Hide(gate); });
        }
        ShowUnlockCamera();
        // Only a tutorial at step 2 moves on; any other step is left as it is.
        if (PlayerprefSave::TypeTutorial() == 2) {
            PlayerprefSave::SetTypeTutorial(3);
        }
        AnalyticManager::LogEvent_unlock_map2();
    }
}

}  // namespace game
