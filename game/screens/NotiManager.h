#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string>

namespace ff::ui {
class Text;
class UIElement;
}  // namespace ff::ui

namespace game {

// The one-line toast every screen uses for short messages. It lives across scene loads.
class NotiManager : public ff::Component {
  public:
    static NotiManager* instance;

    // Seconds the toast takes from posFrom to posTo; it starts fading after kFadeDelay.
    static constexpr float kMoveSeconds = 1.5f;
    static constexpr float kFadeDelay = 1.f;
    static constexpr float kFadeSeconds = 0.4f;
    // Shown when writes stop reaching the save file.
    static constexpr const char* kUnsavedText = "Progress is not being saved!";

    ff::Handle<ff::ui::Text> txtDes;
    ff::Handle<ff::ui::UIElement> posFrom;
    ff::Handle<ff::ui::UIElement> posTo;
    bool isShowNoti = false;

    // A second text while a toast is moving replaces the first on the same toast.
    void ShowNoti(const std::string& _noti);

    void Awake() override;
    void OnDestroy() override;
};

// Shows a toast when the toast manager exists.
void ShowToast(const std::string& text);

}  // namespace game
