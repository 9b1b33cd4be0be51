/*
 * Builds one scene with two canvases, nested groups, a clipping panel and a disabled button, then
 * checks the flat list that BuildDrawList makes from it. Items come out in drawing order, so the
 * assertions address them by index, and the name check has to hold for the later indices to mean
 * anything.
 */
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/UiFixture.h"

namespace {

using uitest::UiWorld;

TEST(DrawList, OrderAlphaTintAndClip) {
    UiWorld ui;
    auto* overlay = ff::ui::CreateCanvas(ui.world, "overlay");
    // The overlay's element is created first, yet the higher sort order moves "fade" to the end of
    // the list.
    overlay->sortOrder = 10;
    ui.Box("fade", {540.f, 960.f}, {1080.f, 1920.f}, &overlay->gameObject());

    auto* panel = ui.Box("panel", {540.f, 960.f}, {800.f, 800.f});
    panel->gameObject().AddComponent<ff::ui::CanvasGroup>()->SetAlpha(0.5f);
    auto* inner = ui.Box("inner", {100.f, 100.f}, {100.f, 100.f}, &panel->gameObject());
    inner->gameObject().AddComponent<ff::ui::CanvasGroup>()->SetAlpha(0.5f);
    auto* label = inner->gameObject().AddComponent<ff::ui::Text>();
    label->color = {1.f, 1.f, 1.f, 0.8f};
    auto* btn = ui.Box("btn", {700.f, 100.f}, {100.f, 100.f}, &panel->gameObject());
    btn->gameObject().AddComponent<ff::ui::Button>()->interactable = false;
    panel->clipChildren = true;
    auto* hiddenKid = ui.Box("hidden", {0.f, 0.f}, {10.f, 10.f}, &panel->gameObject());
    hiddenKid->gameObject().SetActive(false);

    const auto items = ff::ui::BuildDrawList(ui.world);
    std::vector<std::string> names;
    for (const auto& i : items) {
        names.push_back(i.graphic->gameObject().name());
    }
    // "inner" appears twice because it carries both an image and a text, image first. The inactive
    // "hidden" element gives no item.
    EXPECT_EQ(names, (std::vector<std::string>{"panel", "inner", "inner", "btn", "fade"}));
    EXPECT_FLOAT_EQ(items[0].groupAlpha, 0.5f);
    EXPECT_FLOAT_EQ(items[1].groupAlpha, 0.25f) << "nested groups multiply";
    EXPECT_FLOAT_EQ(items[2].color.w, 0.8f * 0.25f) << "the text's own alpha too";
    EXPECT_FLOAT_EQ(items[3].color.x, 0.78f) << "a disabled button draws tinted";
    // Clipping applies to the panel's children, not to the panel's own graphic.
    EXPECT_FALSE(items[0].clipped);
    EXPECT_TRUE(items[1].clipped);
    EXPECT_EQ(items[1].clip, panel->canvasRect());
    EXPECT_EQ(items[4].canvas, overlay);
    // The panel's lower-left corner is (540 - 400, 960 - 400) = (140, 560). The inner box is
    // centred 100 units in from there and is 100 wide, so its own corner lies 50 units in.
    EXPECT_EQ(items[1].corners[0], glm::vec2(140.f + 50.f, 560.f + 50.f));

    // A turned, scaled element reports both for drawing its text and sprite.
    btn->transform().SetLocalEulerAngles({0.f, 0.f, 30.f});
    btn->transform().SetLocalScale({2.f, 3.f, 1.f});
    const auto turned = ff::ui::BuildDrawList(ui.world);
    EXPECT_NEAR(turned[3].rotation, 30.f, 1e-3f);
    EXPECT_NEAR(turned[3].unitScale.x, 2.f, 1e-4f);
    EXPECT_NEAR(turned[3].unitScale.y, 3.f, 1e-4f);
}

}  // namespace
