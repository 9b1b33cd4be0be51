/*
 * Reacts to a player entering and leaving a trigger volume. Entry remembers the player, enlarges
 * the object or its circle and, for kinds that offer something, stores a call to RunAction in the
 * player's areaAction; exit shrinks it back and clears that action. RunAction opens the popup,
 * shop, task list or advert that fits the kind. The gem kind also keeps an amount that a timer set
 * in Start raises, and ShowRvGem pays it out after a rewarded advert. Start has to run before the
 * first entry, because it records the resting scale.
 */
#include "game/meta/NPCController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Tween.h"
#include "engine/core/World.h"
#include "game/core/SceneEffects.h"
#include "game/meta/PopupDailyTask.h"
#include "game/meta/PopupRvUnlockMap.h"
#include "game/player/PlayerController.h"
#include "game/screens/NotiManager.h"
#include "game/screens/UIController.h"
#include "game/screens/UIControllerMain.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticManager.h"
#include "game/services/AudioManager.h"

#include <algorithm>

namespace game {

std::function<void(int tab)> NPCController::openShop;

namespace {

constexpr glm::vec3 kLidOpen{-80.f, 0.f, 0.f};

// Takes a pointer to a member, so the popup handle is read from the current main screen at the
// moment of the call. Nothing happens when the screen or the popup is absent.
void ShowPopup(ff::Handle<ff::GameObject> UIControllerMain::*popup) {
    UIControllerMain* main = UIControllerMain::Get();
    if (main != nullptr && main->*popup) {
        (main->*popup)->SetActive(true);
    }
}

// The switch has no default, so a compiler with switch warnings can point out a newly added kind
// that is not placed here. The return after it covers values outside the enum.
bool HasAction(TypeNPC type) {
    switch (type) {
        case TypeNPC::Boxing:
        case TypeNPC::Slap:
        case TypeNPC::npcHey:
            return false;
        case TypeNPC::Shop:
        case TypeNPC::Chest:
        case TypeNPC::skate:
        case TypeNPC::magnet:
        case TypeNPC::rvGem:
        case TypeNPC::npcDailyTask:
        case TypeNPC::npcUnlockDoor:
            return true;
    }
    return false;
}

}  // namespace

bool NPCController::SwellsCircle() const {
    switch (typeNPC) {
        case TypeNPC::Shop:
        case TypeNPC::rvGem:
        case TypeNPC::npcDailyTask:
        case TypeNPC::npcUnlockDoor:
            return true;
        case TypeNPC::Boxing:
        case TypeNPC::Slap:
        case TypeNPC::Chest:
        case TypeNPC::skate:
        case TypeNPC::magnet:
        case TypeNPC::npcHey:
            return false;
    }
    return false;
}

ff::GameObject* NPCController::Swelling() {
    if (SwellsCircle()) {
        // A kind that swells its circle but has none gives null, and Start and Swell then leave
        // the scaling out instead of falling back to the whole object.
        return objCircle ? objCircle.get() : nullptr;
    }
    return &gameObject();
}

void NPCController::Start() {
    if (ff::GameObject* swelling = Swelling()) {
        // Swell works from this recorded scale and not from the current one, so entering again in
        // the middle of a tween does not compound the growth.
        originScale = swelling->transform().localScale();
    }
    if (typeNPC != TypeNPC::rvGem) {
        return;
    }
    // With the defaults the gift starts at 1 * 5 = 5 gems, becomes 10 at the first step after 60 s
    // and stays at 60 * 5 = 300 once timegem reaches its cap.
    gem = timegem * kGemPerMinute;
    // The gift grows by a step a minute for as long as the game runs, up to its cap.
    InvokeRepeating(60.f, 60.f, [this] {
        timegem = std::min(timegem + 1, kMaxMinutes);
        gem = timegem * kGemPerMinute;
    });
}

void NPCController::Swell(bool in) {
    if (ff::GameObject* swelling = Swelling()) {
        ff::DoScale(swelling->transform(), in ? originScale * kSwell : originScale, kSwellSeconds);
    }
}

void NPCController::OnTriggerEnter(ff::GameObject& other) {
    if (!other.CompareTag("Player")) {
        return;
    }
    auto* entering = other.GetComponentInParent<PlayerController>();
    // A tagged object without a PlayerController above it clears the handle, so the swell still
    // plays but no action is handed out.
    player =
        entering != nullptr ? entering->handle<PlayerController>() : ff::Handle<PlayerController>();
    // This kind only plays its sound: it returns before the swell and the action, and
    // OnTriggerExit leaves its scale alone to match.
    if (typeNPC == TypeNPC::npcHey) {
        if (AudioManager::instance != nullptr) {
            AudioManager::instance->PlaySound(kSoundHey);
        }
        return;
    }
    Swell(true);
    if (player && HasAction(typeNPC)) {
        // The action is kept by the player, who may outlive this object, so it holds a handle and
        // checks it before the call.
        player->areaAction = [self = handle<NPCController>()] {
            if (self) {
                self->RunAction();
            }
        };
    }
}

void NPCController::OnTriggerExit(ff::GameObject& other) {
    if (!other.CompareTag("Player")) {
        return;
    }
    if (typeNPC != TypeNPC::npcHey) {
        Swell(false);
    }
    // The lid is turned back to zero rotation on leaving, whether or not RunAction had opened it.
    if (typeNPC == TypeNPC::Chest && chestLid) {
        ff::DoLocalRotate(chestLid->transform(), glm::vec3(0.f), kLidSeconds);
    }
    auto* leaving = other.GetComponentInParent<PlayerController>();
    // The handle keeps the leaving player and is not cleared, so a gem advert that finishes after
    // the exit still has a target for the flying reward.
    player =
        leaving != nullptr ? leaving->handle<PlayerController>() : ff::Handle<PlayerController>();
    if (player) {
        player->areaAction = nullptr;
    }
}

void NPCController::RunAction() {
    // Clearing the action first makes it run once per entry; the next OnTriggerEnter sets it
    // again.
    if (player) {
        player->areaAction = nullptr;
    }
    switch (typeNPC) {
        case TypeNPC::Shop:
            AnalyticManager::LogEvent("OpenShop");
            if (openShop) {
                openShop(0);
            } else {
                ff::Log::Write("The shop is not in the game yet");
            }
            break;
        case TypeNPC::Chest:
            if (chestLid) {
                ff::DoLocalRotate(chestLid->transform(), kLidOpen, kLidSeconds);
            }
            ShowPopup(&UIControllerMain::popupRvChest);
            break;
        case TypeNPC::skate:
            ShowPopup(&UIControllerMain::popupRvSkate);
            break;
        case TypeNPC::magnet:
            ShowPopup(&UIControllerMain::popupRvMagnet);
            break;
        case TypeNPC::rvGem:
            ShowRvGem();
            break;
        case TypeNPC::npcDailyTask:
            if (PopupDailyTask::instance != nullptr) {
                PopupDailyTask::instance->Open();
            }
            break;
        case TypeNPC::npcUnlockDoor:
            if (UIControllerMain* main = UIControllerMain::Get(); main && main->popupRvUnlockMap) {
                if (auto* offer = main->popupRvUnlockMap->GetComponent<PopupRvUnlockMap>()) {
                    // The popup is given the object that opened it before it is activated, so the
                    // link is already there when it is shown.
                    offer->circle = gameObject().handle();
                }
                main->popupRvUnlockMap->SetActive(true);
            }
            break;
        case TypeNPC::Boxing:
        case TypeNPC::Slap:
        case TypeNPC::npcHey:
            break;
    }
}

void NPCController::ShowRvGem() {
    if (AdManager::Instance == nullptr) {
        return;
    }
    AdManager::Instance->ShowReward(
        [self = handle<NPCController>()] {
            if (!self) {
                return;
            }
            // The amount is read when the reward arrives, not when the advert was requested, so a
            // timer step in between counts. The copy held by pay then stays fixed and does not
            // need this object any more.
            const int amount = self->gem;
            auto pay = [amount] {
                if (UIController::instance != nullptr) {
                    UIController::instance->UpdateGem(amount);
                }
            };
            SceneEffects* effects = self->world().GetService<SceneEffects>();
            if (effects != nullptr && self->player) {
                effects->FlyReward(kRewardGem, static_cast<float>(amount),
                                   self->player->gameObject().transform(), pay);
            } else {
                // Without the effects service or a player there is nothing to animate, so the gems
                // are credited directly and not lost.
                pay();
            }
        },
        [] { ShowToast("Ads not available!"); }, "rv_gem_onmap");
}

}  // namespace game
