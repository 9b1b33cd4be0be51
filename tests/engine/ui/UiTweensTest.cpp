/*
 * Runs the UI tween helpers against a small UI world and checks the values they drive. A single
 * parameterised test puts fades, fills, a colour change and an anchor move through the same steps:
 * build a box, start the tween, sample it halfway, then sample it again just past its end. A
 * second test covers moves whose targets are canvas points, using an element under a scaled
 * parent, and what becomes of a running tween when its element is destroyed.
 */
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/engine/ui/UiFixture.h"

namespace {

using uitest::UiWorld;

// Each case starts a one-second linear tween and reads the value it drives.
struct TweenCase {
    const char* name;
    std::function<ff::Tween(UiWorld&)> start;
    std::function<float(UiWorld&)> read;
    // Expected after 30 of the tween's 60 frames, so it is the midpoint between the starting value
    // and the target.
    float half;
    float end;
};
class UiTweenValues : public ::testing::TestWithParam<TweenCase> {};

ff::ui::Image& ImageOf(UiWorld& ui) {
    return *ui.world.Find("box")->GetComponent<ff::ui::Image>();
}

TEST_P(UiTweenValues, HalfwayAndAtTheEnd) {
    const TweenCase& c = GetParam();
    UiWorld ui;
    auto* box = ui.Box("box", {100.f, 100.f}, {50.f, 50.f});
    // Every case shares this one box, so it carries the group and the text as well as the image;
    // each case's lambdas look up the component they need by the name "box".
    box->gameObject().AddComponent<ff::ui::CanvasGroup>();
    box->gameObject().AddComponent<ff::ui::Text>();
    bool done = false;
    c.start(ui).SetEase(ff::Ease::Linear).OnComplete([&] { done = true; });
    ui.Frame(30);
    EXPECT_NEAR(c.read(ui), c.half, 0.02f);
    // 30 + 31 makes 61 frames, one more than the tween's second, so rounding in the summed steps
    // cannot leave it just short of completion.
    ui.Frame(31);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(c.read(ui), c.end);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, UiTweenValues,
    ::testing::Values(
        TweenCase{"ImageFade", [](UiWorld& ui) { return ff::ui::DoFade(ImageOf(ui), 0.f, 1.f); },
                  [](UiWorld& ui) { return ImageOf(ui).color.w; }, 0.5f, 0.f},
        TweenCase{
            "TextFade",
            [](UiWorld& ui) {
                auto* label = ui.world.Find("box")->GetComponent<ff::ui::Text>();
                label->color.w = 0.f;
                return ff::ui::DoFade(*label, 1.f, 1.f);
            },
            [](UiWorld& ui) { return ui.world.Find("box")->GetComponent<ff::ui::Text>()->color.w; },
            0.5f, 1.f},
        TweenCase{"GroupFade",
                  [](UiWorld& ui) {
                      // The group starts at alpha 1, so halfway to 0.2 it reads 0.6.
                      return ff::ui::DoFade(
                          *ui.world.Find("box")->GetComponent<ff::ui::CanvasGroup>(), 0.2f, 1.f);
                  },
                  [](UiWorld& ui) {
                      return ui.world.Find("box")->GetComponent<ff::ui::CanvasGroup>()->alpha();
                  },
                  0.6f, 0.2f},
        TweenCase{"FillClampedAtOne",
                  [](UiWorld& ui) {
                      // Starting from 0 with a target of 2, the raw value is already 1 at half
                      // time. From there on the reading has to stay at 1, which is why both
                      // expected values are the same.
                      ImageOf(ui).SetFillAmount(0.f);
                      return ff::ui::DoFillAmount(ImageOf(ui), 2.f, 1.f);
                  },
                  [](UiWorld& ui) { return ImageOf(ui).fillAmount(); }, 1.f, 1.f},
        TweenCase{"FillDown",
                  [](UiWorld& ui) { return ff::ui::DoFillAmount(ImageOf(ui), 0.f, 1.f); },
                  [](UiWorld& ui) { return ImageOf(ui).fillAmount(); }, 0.5f, 0.f},
        TweenCase{"ColorGreen",
                  [](UiWorld& ui) {
                      // The channel sampled is color.x, which falls from 1 to 0.
                      return ff::ui::DoColor(ImageOf(ui), {0.f, 0.f, 1.f, 1.f}, 1.f);
                  },
                  [](UiWorld& ui) { return ImageOf(ui).color.x; }, 0.5f, 0.f},
        TweenCase{
            "AnchorPos",
            [](UiWorld& ui) {
                return ff::ui::DoAnchorPos(*ui.world.Find("box")->GetComponent<ff::ui::UIElement>(),
                                           {300.f, 100.f}, 1.f);
            },
            [](UiWorld& ui) {
                return ui.world.Find("box")->GetComponent<ff::ui::UIElement>()->anchoredPosition.x;
            },
            200.f, 300.f}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(UiTweens, CanvasMovesLandOnTheirPointAndEndWithTheirElement) {
    UiWorld ui;
    auto* parent = ui.Box("parent", {540.f, 960.f}, {400.f, 400.f});
    // With a scale of 2, the coin's local units differ from canvas units, so a move that wrote
    // canvas points as local ones would miss the icon.
    parent->transform().SetLocalScale({2.f, 2.f, 1.f});
    auto* coin = ui.Box("coin", {0.f, 0.f}, {40.f, 40.f}, &parent->gameObject());
    auto* icon = ui.Box("icon", {1000.f, 1800.f}, {80.f, 80.f});
    // 0.8 s is 48 frames: the check after 20 frames finds the coin on its way, the one after 50
    // finds it arrived.
    ff::ui::DoPathInCanvas(*coin, {{700.f, 400.f}, icon->canvasPosition()}, 0.8f);
    ui.Frame(20);
    EXPECT_GT(glm::distance(coin->canvasPosition(), icon->canvasPosition()), 50.f);
    ui.Frame(30);
    EXPECT_NEAR(glm::distance(coin->canvasPosition(), icon->canvasPosition()), 0.f, 1e-2f);

    ff::ui::DoMoveInCanvas(*coin, {100.f, 100.f}, 1.f);
    ui.Frame(10);
    // A count of exactly one also shows that the finished path tween has left the active list.
    const std::size_t running = ui.world.tweens().activeCount();
    EXPECT_EQ(running, 1u);
    // Destroyed 10 frames into a 60-frame move, so the tween must end because its element is gone
    // and not because its time ran out.
    ui.world.Destroy(&coin->gameObject());
    ui.Frame(2);
    EXPECT_EQ(ui.world.tweens().activeCount(), 0u) << "ends quietly with its element";
}

}  // namespace
