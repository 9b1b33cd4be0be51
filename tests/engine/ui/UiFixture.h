#pragma once

#include "engine/camera/ScreenMetrics.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UIInputSystem.h"

#include <string>

namespace uitest {

inline constexpr float kFrame = 1.f / 60;

// A world with a 1080 x 1920 window, the UI input system and one canvas at the reference size,
// so canvas units are window pixels with y flipped.
struct UiWorld {
    ff::World world;
    ff::ScreenMetrics screen;
    ff::ui::UIInputSystem input{world};
    ff::ui::Canvas* canvas = nullptr;

    explicit UiWorld(glm::vec2 screenSize = {1080.f, 1920.f}) {
        screen.size = screenSize;
        world.SetService(&screen);
        canvas = ff::ui::CreateCanvas(world, "Canvas");
    }

    // An element with a raycast image; `center` and `size` in canvas units from the lower-left.
    ff::ui::UIElement* Box(const std::string& name, glm::vec2 center, glm::vec2 size,
                           ff::GameObject* parent = nullptr) {
        auto* e =
            ff::ui::CreateElement(world, name, parent != nullptr ? parent : &canvas->gameObject());
        e->anchorMin = e->anchorMax = glm::vec2(0.f);
        e->anchoredPosition = center;
        e->sizeDelta = size;
        e->gameObject().AddComponent<ff::ui::Image>();
        return e;
    }

    // A Box with a button that counts its clicks.
    ff::ui::Button* CountingButton(const std::string& name, glm::vec2 center, glm::vec2 size,
                                   int* clicks, ff::GameObject* parent = nullptr) {
        auto* b = Box(name, center, size, parent)->gameObject().AddComponent<ff::ui::Button>();
        b->AddListener([clicks] { ++*clicks; });
        return b;
    }

    // Window pixel of a canvas point.
    glm::vec2 Px(glm::vec2 canvasPoint) const { return canvas->CanvasToScreen(canvasPoint); }

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            world.Step(kFrame);
        }
    }
    void Down(int id, glm::vec2 canvasPoint) {
        world.input().TouchDown(id, Px(canvasPoint));
        Frame();
    }
    void MoveTo(int id, glm::vec2 canvasPoint) {
        world.input().TouchMove(id, Px(canvasPoint));
        Frame();
    }
    void Up(int id, glm::vec2 canvasPoint) {
        world.input().TouchUp(id, Px(canvasPoint));
        Frame();
    }
    void Tap(glm::vec2 canvasPoint, int id = 1) {
        Down(id, canvasPoint);
        Up(id, canvasPoint);
    }
};

}  // namespace uitest
