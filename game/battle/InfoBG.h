#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string>

namespace ff {
class Camera;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace ff

namespace game {

struct FlagSprite;

// The name tag over a fighter: country flag, name and power level. It always faces the same
// way as the main camera, so every tag reads flat on the screen.
class InfoBG : public ff::Component {
  public:
    ff::Handle<ff::ui::Image> flag;
    ff::Handle<ff::ui::Text> playerName;
    ff::Handle<ff::ui::Text> level;
    ff::Handle<ff::Camera> cam;
    // The country code of the flag shown; empty until one is.
    std::string flagName;

    void SetLevel(int levelPower);
    void SetName(const std::string& name);
    void ShowFlag(const FlagSprite& sprite);

    void Start() override;
    void LateUpdate() override;
};

}  // namespace game
