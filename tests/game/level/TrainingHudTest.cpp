/*
 * Builds the training HUD in a bare world and checks the layout of the more-energy popup by
 * geometry. The build fills the controller's training canvas, and the popup is then found by name
 * below it. The canvas rectangles of its five named parts are tested against the popup's bounds
 * and against one another.
 */
#include "game/level/TrainingHud.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/UIElement.h"
#include "game/screens/UIController.h"

#include <gtest/gtest.h>

namespace {

// Strict comparisons let neighbours share an edge: spans 0 to 10 and 10 to 20 do not overlap.
bool Overlap(const ff::ui::Rect& a, const ff::ui::Rect& b) {
    return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

bool Inside(const ff::ui::Rect& inner, const ff::ui::Rect& outer) {
    return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y &&
           inner.max().x <= outer.max().x && inner.max().y <= outer.max().y;
}

// The more-energy amount ("Get 300") once lay under the Watch button.
TEST(TrainingHud, TheMoreEnergyOfferShowsEachPartClearOfTheOthers) {
    ff::World world(1);
    game::UIController* root = nullptr;
    world.Build([&] {
        root = world.CreateObject("UI")->AddComponent<game::UIController>();
        game::BuildTrainingHud(world, *root);
    });
    ASSERT_TRUE(root->CanvasTraining);
    const ff::Transform* popup = root->CanvasTraining->transform().FindDeep("PopupMoreEnergy");
    ASSERT_NE(popup, nullptr);
    const ff::ui::Rect bounds = popup->gameObject().GetComponent<ff::ui::UIElement>()->canvasRect();
    const char* parts[] = {"TxtTitle", "Icon", "TxtEnergy", "BtnMoreEnergy", "BtnNoThanks"};
    for (const char* a : parts) {
        const ff::ui::Rect ra =
            popup->Find(a)->gameObject().GetComponent<ff::ui::UIElement>()->canvasRect();
        EXPECT_TRUE(Inside(ra, bounds)) << a;
        for (const char* b : parts) {
            const ff::ui::Rect rb =
                popup->Find(b)->gameObject().GetComponent<ff::ui::UIElement>()->canvasRect();
            // Both names come from the same array, so comparing pointers is enough to skip a part
            // against itself, which would count as an overlap.
            EXPECT_TRUE(a == b || !Overlap(ra, rb)) << a << " and " << b;
        }
    }
}

}  // namespace
