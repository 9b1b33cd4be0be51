/*
 * Moves one text across the canvas and fades it out, with isShowNoti marking a move in progress so
 * that a second call only swaps the text. Other code gets in through ShowToast, and Awake hooks
 * the unsaved-progress notice to it as well.
 */
#include "game/screens/NotiManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UITweens.h"
#include "game/core/PlayerprefSave.h"

namespace game {

NotiManager* NotiManager::instance = nullptr;

void NotiManager::Awake() {
    instance = this;
    world().DontDestroyOnLoad(&transform().root()->gameObject());
    PlayerprefSave::SetUnsavedNotice([] { ShowToast(kUnsavedText); });
}

void NotiManager::OnDestroy() {
    // A newer manager may already own the pointer and the notice, so only the current owner clears
    // them.
    if (instance == this) {
        instance = nullptr;
        PlayerprefSave::SetUnsavedNotice(nullptr);
    }
}

void NotiManager::ShowNoti(const std::string& _noti) {
    if (!txtDes) {
        return;
    }
    txtDes->text = _noti;
    if (isShowNoti) {
        return;
    }
    isShowNoti = true;
    // The previous toast's fade left the alpha at 0.
    txtDes->color = glm::vec4(1.f);
    auto* element = txtDes->gameObject().GetComponent<ff::ui::UIElement>();
    if (element == nullptr || !posFrom || !posTo) {
        isShowNoti = false;
        return;
    }
    element->SetCanvasPosition(posFrom->canvasPosition());
    ff::ui::DoMoveInCanvas(*element, posTo->canvasPosition(), kMoveSeconds)
        .OnComplete([self = handle<NotiManager>()] {
            if (self) {
                self->isShowNoti = false;
            }
        });
    // Ends at 1.4 s, before the move's 1.5 s, so it cannot dim the next toast.
    ff::ui::DoFade(*txtDes, 0.f, kFadeSeconds).SetDelay(kFadeDelay);
}

void ShowToast(const std::string& text) {
    if (NotiManager::instance != nullptr) {
        NotiManager::instance->ShowNoti(text);
    }
}

}  // namespace game
