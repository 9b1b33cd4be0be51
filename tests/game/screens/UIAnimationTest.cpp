/*
 * Plays the interface's small animations in a test world and samples scale, position, opacity or
 * speed partway and after the end. Entrances are configured while their element is hidden and
 * begin when it is activated. The other tests cover the press effect of a button, a child that
 * copies its parent's scale and loops with random speeds.
 */
#include "engine/animation/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/screens/AnimButton.h"
#include "game/screens/AnimationUIConfig.h"
#include "game/screens/RandomSpeedAnim.h"
#include "game/screens/ResembleSize.h"
#include "tests/engine/core/FrameHelpers.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

namespace {

using game::AnimationUIConfig;
using game::TypeAnimUi;

class UiAnimation : public ::testing::Test {
  protected:
    // A hidden element with an entrance of the kind; shown by the test.
    AnimationUIConfig* Entrance(TypeAnimUi kind) {
        auto* element = ui.Box("Popup", {540.f, 960.f}, {400.f, 300.f});
        // Hiding the element before the component is added lets a test fill in the settings before
        // the entrance starts.
        element->gameObject().SetActive(false);
        auto* config = element->gameObject().AddComponent<AnimationUIConfig>();
        config->typeAnimUi = kind;
        return config;
    }
    float ScaleOf(const ff::Component& c) const { return c.transform().localScale().x; }

    uitest::UiWorld ui;
};

TEST_F(UiAnimation, AScaleEntranceWaitsForItsDelayThenGrowsToItsLayout) {
    auto* config = Entrance(TypeAnimUi::ScaleFromTo);
    config->SizeFrom = glm::vec3(0.f);
    config->SizeTo = glm::vec3(1.f);
    config->timeScale = 0.3f;
    config->timeDelayScale = 0.1f;
    config->gameObject().SetActive(true);
    // With a 0.1 s delay and a 0.3 s growth, the samples fall at 0.08 s, inside the delay, at 0.2
    // s, about a third of the way up, and at 0.5 s, past the end at 0.4 s.
    fftest::Advance(ui.world, 0.08f);
    EXPECT_EQ(ScaleOf(*config), 0.f) << "invisible during the delay";
    fftest::Advance(ui.world, 0.12f);
    EXPECT_GT(ScaleOf(*config), 0.f);
    EXPECT_LT(ScaleOf(*config), 1.f);
    fftest::Advance(ui.world, 0.3f);
    EXPECT_EQ(config->transform().localScale(), glm::vec3(1.f));
}

TEST_F(UiAnimation, HiddenAndShownAgainMidWayItStillSettlesInItsLayout) {
    auto* config = Entrance(TypeAnimUi::MoveFromToByVector);
    config->posFromVector = {0.f, -600.f};
    config->posToVector = {40.f, 20.f};
    config->timeMoveVector = 0.4f;
    config->gameObject().SetActive(true);
    fftest::Advance(ui.world, 0.2f);
    config->gameObject().SetActive(false);
    fftest::Advance(ui.world, 0.1f);
    config->gameObject().SetActive(true);
    // No frame runs between showing and this check, so the start position must be applied on
    // activation; otherwise the element would flash where it was left.
    EXPECT_EQ(config->rect->anchoredPosition, glm::vec2(0.f, -600.f)) << "starts again";
    // The full 0.4 s is needed again, since the 0.2 s played before hiding doesn't count.
    fftest::Advance(ui.world, 0.6f);
    EXPECT_EQ(config->rect->anchoredPosition, glm::vec2(40.f, 20.f));
}

TEST_F(UiAnimation, AFadeEntranceBringsTheGroupFromClearToOpaque) {
    auto* config = Entrance(TypeAnimUi::Fade);
    // The group joins after the config but before activation, so it is there when the fade starts.
    auto* group = config->gameObject().AddComponent<ff::ui::CanvasGroup>();
    config->gameObject().SetActive(true);
    // Checked before a frame has run: the element must not be visible for a moment before it fades
    // in.
    EXPECT_EQ(group->alpha(), 0.f);
    fftest::Advance(ui.world, 0.4f);
    EXPECT_EQ(group->alpha(), 1.f);
}

TEST_F(UiAnimation, TwoQuickPressesOfAnAnimatedButtonEndAtItsScale) {
    auto* element = ui.Box("Btn", {540.f, 960.f}, {200.f, 100.f});
    element->transform().SetLocalScale(glm::vec3(2.f));
    auto* button = element->gameObject().AddComponent<ff::ui::Button>();
    element->gameObject().AddComponent<game::AnimButton>();
    int presses = 0;
    button->AddListener([&] { ++presses; });
    // One frame lets the new components start before the first click.
    ui.world.Step(fftest::kFrame);
    button->Click();
    fftest::Advance(ui.world, 0.05f);
    EXPECT_LT(ScaleOf(*element), 2.f);
    // This click lands while the button is already shrunk. Taking the current size as the base
    // would push it below 2 * 0.9 = 1.8 and leave it smaller than 2 for good.
    button->Click();
    fftest::Advance(ui.world, 0.1f);
    EXPECT_GE(ScaleOf(*element), 1.8f - 1e-5f) << "never below 0.9 of its scale";
    fftest::Advance(ui.world, 0.4f);
    EXPECT_EQ(element->transform().localScale(), glm::vec3(2.f));
    EXPECT_EQ(presses, 2) << "the presses are the button's as usual";
}

TEST_F(UiAnimation, ACopyFollowsItsParentsScaleAndLoopsRunAtRandomSpeeds) {
    auto* parent = ui.world.CreateObject("Parent");
    auto* copy = ui.world.CreateObject("Copy", parent)->AddComponent<game::ResembleSize>();
    // Three different values would reveal swapped axes or a single factor used for the whole
    // scale.
    parent->transform().SetLocalScale({2.f, 3.f, 4.f});
    ui.world.Step(fftest::kFrame);
    EXPECT_EQ(copy->transform().localScale(), glm::vec3(2.f, 3.f, 4.f));

    std::vector<ff::Animator*> animators;
    for (int i = 0; i < 20; ++i) {
        auto* o = ui.world.CreateObject("Loop");
        animators.push_back(o->AddComponent<ff::Animator>());
        o->AddComponent<game::RandomSpeedAnim>();
    }
    ui.world.Step(fftest::kFrame);
    // The starting values lie outside the range 0.8 to 1.2 on the far side, so the first speed
    // replaces both.
    float lowest = 2.f;
    float highest = 0.f;
    for (const auto* a : animators) {
        lowest = std::min(lowest, a->Speed());
        highest = std::max(highest, a->Speed());
    }
    EXPECT_GE(lowest, 0.8f);
    EXPECT_LE(highest, 1.2f);
    // Fails only if the twenty speeds are identical.
    EXPECT_LT(lowest, highest) << "copies do not move in step";
}

}  // namespace
