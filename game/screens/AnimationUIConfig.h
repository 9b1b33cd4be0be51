#pragma once

#include "engine/core/Component.h"
#include "engine/core/Easing.h"
#include "engine/core/Handle.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>

namespace ff {
class GameObject;
namespace ui {
class UIElement;
}
}  // namespace ff

namespace game {

enum class TypeAnimUi : std::int32_t {
    MoveFromToByObject = 0,
    MoveFromToByVector = 1,
    ScaleFromTo = 2,
    Fade = 3,
};

// One entrance animation each time the element is shown. Nothing is cancelled: shown again
// before a tween ends, a new one starts from the start value (the older one still ends at the
// authored end, so the element always settles in its layout).
class AnimationUIConfig : public ff::Component {
  public:
    TypeAnimUi typeAnimUi = TypeAnimUi::ScaleFromTo;

    ff::Handle<ff::GameObject> posFrom;
    ff::Handle<ff::GameObject> posTo;
    float timeMove = 0.3f;
    float timeDelayMove = 0.f;
    ff::Ease EaseMove = ff::Ease::OutQuad;

    glm::vec2 posFromVector{0.f};
    glm::vec2 posToVector{0.f};
    float timeMoveVector = 0.3f;
    float timeDelayMoveVector = 0.f;
    ff::Ease EaseMoveVector = ff::Ease::OutQuad;
    // The element's rectangle, taken from its object when it wakes.
    ff::Handle<ff::ui::UIElement> rect;

    glm::vec3 SizeFrom{0.f};
    glm::vec3 SizeTo{1.f};
    float timeScale = 0.3f;
    float timeDelayScale = 0.f;
    ff::Ease EaseScale = ff::Ease::OutBack;

    // The fade has no authored values of its own: the element's group fades in over this long.
    float timeFade = 0.25f;

    void Awake() override;
    void OnEnable() override;

  private:
    void MoveByObject();
    void MoveByVector();
    void Scale();
    void FadeIn();
};

}  // namespace game
