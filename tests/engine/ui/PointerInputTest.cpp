/*
 * Drives the UI with simulated touches and mouse input and checks which buttons click, how buttons
 * behave when clicked from code, and how scroll lists and grid layouts place and move their
 * content. The fixture's Down, MoveTo and Up each queue one input event in canvas coordinates and
 * then step a frame, so the effects can be read right after the call. Tests that need several
 * events within one frame talk to the world's input directly. Click counters are plain integers
 * that the button listeners write to through pointers, so they must outlive the clicks.
 */
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ListLayout.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/engine/ui/UiFixture.h"

namespace {

using ff::ui::Button;
using uitest::UiWorld;

// Two overlapping buttons; the later sibling, `top`, is drawn over `bottom`.
struct Overlap {
    // Must stay the first member: the button initialisers below use it, and members are
    // initialised in declaration order. Creating `bottom` before `top` is also what puts `top` in
    // front.
    UiWorld ui;
    int topClicks = 0;
    int bottomClicks = 0;
    Button* bottom = ui.CountingButton("bottom", {500.f, 500.f}, {300.f, 300.f}, &bottomClicks);
    Button* top = ui.CountingButton("top", {550.f, 550.f}, {300.f, 300.f}, &topClicks);
    // The buttons cover 350 to 650 and 400 to 700 on both axes, so this point lies inside both.
    static constexpr glm::vec2 kBoth{520.f, 520.f};
};

// One change to a fresh Overlap, followed by the clicks each button should have counted after a
// single tap on the shared point.
struct HitCase {
    const char* name;
    std::function<void(Overlap&)> setup;
    int top;
    int bottom;
};
class HitTesting : public ::testing::TestWithParam<HitCase> {};

TEST_P(HitTesting, TapGoesToTheTopmostShownTarget) {
    Overlap o;
    GetParam().setup(o);
    o.ui.Tap(Overlap::kBoth);
    EXPECT_EQ(o.topClicks, GetParam().top);
    EXPECT_EQ(o.bottomClicks, GetParam().bottom);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HitTesting,
    ::testing::Values(
        HitCase{"plain", [](Overlap&) {}, 1, 0},
        HitCase{"top hidden", [](Overlap& o) { o.top->gameObject().SetActive(false); }, 0, 1},
        HitCase{"top image not a target",
                [](Overlap& o) {
                    // The button component stays enabled; without a raycast target on its image
                    // the press finds `bottom` instead.
                    o.top->gameObject().GetComponent<ff::ui::Image>()->raycastTarget = false;
                },
                0, 1},
        HitCase{"top group lets presses through",
                [](Overlap& o) {
                    o.top->gameObject().AddComponent<ff::ui::CanvasGroup>()->blocksRaycasts = false;
                },
                0, 1},
        HitCase{"top faded out but still blocking",
                [](Overlap& o) {
                    // Zero alpha alone does not stop an element from taking presses;
                    // blocksRaycasts does that separately.
                    o.top->gameObject().AddComponent<ff::ui::CanvasGroup>()->SetAlpha(0.f);
                },
                1, 0},
        // A greyed-out button swallows the press rather than clicking what lies behind it.
        HitCase{"top not interactable", [](Overlap& o) { o.top->interactable = false; }, 0, 0},
        HitCase{"top's group not interactable",
                [](Overlap& o) {
                    o.top->gameObject().AddComponent<ff::ui::CanvasGroup>()->interactable = false;
                },
                0, 0},
        HitCase{"bottom moved to the front",
                [](Overlap& o) { o.bottom->transform().SetSiblingIndex(1); }, 0, 1},
        HitCase{"bottom on a canvas sorted higher",
                [](Overlap& o) {
                    auto* front = ff::ui::CreateCanvas(o.ui.world, "front");
                    front->sortOrder = 5;
                    // The sort order of the new canvas outranks sibling order, so `bottom` wins
                    // although it was created first.
                    o.bottom->transform().SetParent(&front->transform(), false);
                },
                0, 1},
        HitCase{"top's canvas disabled",
                [](Overlap& o) {
                    auto* c = ff::ui::CreateCanvas(o.ui.world, "second");
                    o.top->transform().SetParent(&c->transform(), false);
                    c->SetEnabled(false);
                },
                0, 1}),
    [](const auto& p) {
        // GoogleTest accepts only letters, digits and underscores in parameter names, so "top's
        // canvas disabled" becomes "top_s_canvas_disabled". Case names must still differ after
        // this replacement, since duplicates are rejected.
        std::string n = p.param.name;
        for (char& ch : n) {
            // The cast matters because std::isalnum has undefined behaviour for negative char
            // values other than EOF.
            if (!std::isalnum(static_cast<unsigned char>(ch))) {
                ch = '_';
            }
        }
        return n;
    });

TEST(PointerInput, ClickNeedsTheReleaseOverThePressedElement) {
    UiWorld ui;
    int a = 0, b = 0;
    ui.CountingButton("a", {200.f, 200.f}, {200.f, 200.f}, &a);
    Button* bButton = ui.CountingButton("b", {800.f, 200.f}, {200.f, 200.f}, &b);

    ui.Down(1, {200.f, 200.f});
    ui.MoveTo(1, {800.f, 200.f});
    ui.Up(1, {800.f, 200.f});
    EXPECT_EQ(a + b, 0) << "released over another button";

    ui.Down(1, {200.f, 200.f});
    // This point is over neither button. Leaving the pressed element does not cancel the press;
    // only the place of the release counts.
    ui.MoveTo(1, {600.f, 900.f});
    ui.MoveTo(1, {210.f, 190.f});
    ui.Up(1, {210.f, 190.f});
    EXPECT_EQ(a, 1) << "wandered off and came back";

    ui.Down(2, {800.f, 200.f});
    EXPECT_TRUE(bButton->pressed());
    // Sent directly because the fixture's Up has no way to mark a touch as canceled.
    ui.world.input().TouchUp(2, ui.Px({800.f, 200.f}), /*canceled=*/true);
    ui.Frame();
    EXPECT_FALSE(bButton->pressed());
    EXPECT_EQ(b, 0) << "a canceled touch never clicks";

    // Down and up reported between two frames still make a click.
    ui.world.input().TouchDown(3, ui.Px({800.f, 200.f}));
    ui.world.input().TouchUp(3, ui.Px({800.f, 200.f}));
    ui.Frame();
    EXPECT_EQ(b, 1);
}

TEST(PointerInput, MouseIsAPointerOnlyWhileNoTouchIsDown) {
    UiWorld ui;
    int clicks = 0;
    ui.CountingButton("b", {540.f, 960.f}, {300.f, 300.f}, &clicks);
    auto& in = ui.world.input();
    const glm::vec2 px = ui.Px({540.f, 960.f});

    in.MouseMove(px);
    in.MouseButton(0, true);
    ui.Frame();
    in.MouseButton(0, false);
    ui.Frame();
    EXPECT_EQ(clicks, 1) << "mouse alone";

    // A window that mirrors the mouse as a touch must not click twice.
    in.MouseButton(0, true);
    in.TouchDown(0, px);
    ui.Frame();
    in.MouseButton(0, false);
    in.TouchUp(0, px);
    ui.Frame();
    // One extra frame gives a leftover mouse press the chance to show up as a third click.
    ui.Frame();
    EXPECT_EQ(clicks, 2);
}

TEST(PointerInput, LabelsAndChildImagesPassThePressToTheirButton) {
    UiWorld ui;
    int clicks = 0;
    Button* b = ui.CountingButton("b", {540.f, 960.f}, {400.f, 200.f}, &clicks);
    auto* label = ff::ui::CreateElement(ui.world, "label", &b->gameObject());
    label->Stretch();
    // The stretched text covers the whole button, so the press at the centre lands where the label
    // lies.
    label->gameObject().AddComponent<ff::ui::Text>()->text = "Play";
    ui.Box("icon", {0.f, 0.f}, {80.f, 80.f}, &b->gameObject());  // a raycast image inside
    ui.Tap({540.f, 960.f});
    // The button's lower-left corner is (340, 860) and the icon spans 40 units around it, so (350,
    // 870) lies on both.
    ui.Tap({350.f, 870.f});  // on the icon at the button's lower-left corner
    EXPECT_EQ(clicks, 2);
}

TEST(PointerInput, IsPointerOverUI) {
    UiWorld ui;
    ui.Box("panel", {540.f, 300.f}, {1080.f, 600.f});
    auto& in = ui.world.input();
    in.TouchDown(4, ui.Px({100.f, 100.f}));
    in.TouchDown(5, ui.Px({100.f, 1500.f}));
    // The panel covers y from 0 to 600, so touch 4 and the mouse are over it and touch 5 is not.
    // The mouse position is still answered for while touches are down.
    in.MouseMove(ui.Px({500.f, 500.f}));
    ui.Frame();
    EXPECT_TRUE(ui.input.IsPointerOverUI(4));
    EXPECT_FALSE(ui.input.IsPointerOverUI(5));
    EXPECT_FALSE(ui.input.IsPointerOverUI(6)) << "no such touch";
    EXPECT_TRUE(ui.input.IsPointerOverUI(ff::ui::UIInputSystem::kMousePointerId));
}

TEST(Buttons, ProgrammaticClickObeysVisibilityAndInteractable) {
    UiWorld ui;
    int clicks = 0;
    Button* b = ui.CountingButton("BtnPlay", {540.f, 960.f}, {200.f, 100.f}, &clicks);
    EXPECT_TRUE(b->Click());
    b->interactable = false;
    EXPECT_FALSE(b->Click());
    b->interactable = true;
    // The group sits on the canvas object, above the button, so this also covers state inherited
    // from an ancestor.
    auto* group = ui.canvas->gameObject().AddComponent<ff::ui::CanvasGroup>();
    group->blocksRaycasts = false;
    EXPECT_FALSE(b->Click()) << "under a group that lets presses through";
    group->blocksRaycasts = true;
    ui.canvas->gameObject().SetActive(false);
    EXPECT_FALSE(b->Click());
    ui.canvas->gameObject().SetActive(true);
    // Only the first call ran the listener; the three refused ones returned false without
    // counting.
    EXPECT_EQ(clicks, 1);

    // Listeners: removal by id, and a listener that removes the others while running.
    int other = 0;
    const auto id = b->AddListener([&] { ++other; });
    b->RemoveListener(id);
    b->Click();
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(other, 0);
    // The counting listener from CountingButton is removed along with the others, which is why
    // `clicks` stays at 3 afterwards.
    b->AddListener([&] { b->RemoveAllListeners(); });
    b->AddListener([&] { ++other; });
    EXPECT_TRUE(b->Click());
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(other, 1) << "listeners set when the click began all run";
    // Click reports whether the button accepted the press, not whether a listener ran, so it is
    // true even with none left.
    EXPECT_TRUE(b->Click());
    EXPECT_EQ(clicks, 3) << "then they are gone";
}

TEST(Buttons, FindByNamePrefersAPressableOne) {
    UiWorld ui;
    int hiddenClicks = 0, greyClicks = 0, liveClicks = 0;
    Button* hidden = ui.CountingButton("BtnClose", {100.f, 100.f}, {50.f, 50.f}, &hiddenClicks);
    hidden->gameObject().SetActive(false);
    Button* grey = ui.CountingButton("BtnClose", {200.f, 100.f}, {50.f, 50.f}, &greyClicks);
    grey->interactable = false;
    // With nothing pressable under that name, the visible but disabled button is preferred to the
    // hidden one, although the hidden one was created first. ClickButton then finds it but cannot
    // press it.
    EXPECT_EQ(ff::ui::FindButton(ui.world, "BtnClose"), grey);
    EXPECT_FALSE(ff::ui::ClickButton(ui.world, "BtnClose"));
    Button* live = ui.CountingButton("BtnClose", {300.f, 100.f}, {50.f, 50.f}, &liveClicks);
    // The pressable button wins despite being the last of the three created.
    EXPECT_EQ(ff::ui::FindButton(ui.world, "BtnClose"), live);
    EXPECT_TRUE(ff::ui::ClickButton(ui.world, "BtnClose"));
    EXPECT_EQ(ff::ui::FindButton(ui.world, "BtnNone"), nullptr);
    EXPECT_EQ(hiddenClicks + greyClicks, 0);
    EXPECT_EQ(liveClicks, 1);
}

// A clipped list of 10 rows of 200 in a 600-tall viewport at the bottom of the screen.
struct ShopList {
    UiWorld ui;
    ff::ui::ScrollList* list = nullptr;
    // Sized once, before the rows are made: each row's listener keeps a pointer to its element,
    // and a resize could leave those pointers dangling.
    std::vector<int> clicks = std::vector<int>(10, 0);
    std::vector<Button*> rows;

    ShopList() {
        ui.world.Build([&] {
            auto* viewport = ui.Box("viewport", {540.f, 300.f}, {1080.f, 600.f});
            viewport->clipChildren = true;
            auto* content = ff::ui::CreateElement(ui.world, "content", &viewport->gameObject());
            content->gameObject().AddComponent<ff::ui::ListLayout>()->spacing = {0.f, 0.f};
            for (int i = 0; i < 10; ++i) {
                // Position and size are left at zero because the ListLayout on the content
                // arranges the rows.
                rows.push_back(ui.CountingButton("row" + std::to_string(i), {0.f, 0.f}, {0.f, 0.f},
                                                 &clicks[static_cast<std::size_t>(i)],
                                                 &content->gameObject()));
            }
            list = viewport->gameObject().AddComponent<ff::ui::ScrollList>();
            list->content = content->handle<ff::ui::UIElement>();
        });
    }
};

TEST(ScrollLists, DraggingOverRowsScrollsWithoutClickingAndClipsHiddenRows) {
    ShopList s;
    // Ten rows of 200 make 2000 units of content; less the 600 that fit in the viewport, 1400
    // remain to scroll.
    EXPECT_FLOAT_EQ(s.list->maxOffset(), 1400.f);
    // Row 0 fills the top 200 of the viewport (canvas y 400..600).
    s.ui.Down(1, {540.f, 500.f});
    EXPECT_TRUE(s.rows[0]->pressed());
    s.ui.MoveTo(1, {540.f, 560.f});
    s.ui.MoveTo(1, {540.f, 800.f});
    EXPECT_FALSE(s.rows[0]->pressed()) << "the drag took the pointer over";
    // The finger went from y = 500 to y = 800, and the whole 300 counts, including the first
    // 60-unit step.
    EXPECT_NEAR(s.list->offset(), 300.f, 1e-3f) << "content follows the finger";
    s.ui.Up(1, {540.f, 800.f});
    EXPECT_EQ(s.clicks[0], 0);

    s.list->SetOffset(5000.f);
    EXPECT_FLOAT_EQ(s.list->offset(), 1400.f) << "clamped at the end";
    s.list->ScrollToTop();
    s.ui.Frame();
    // Row 3 sits below the viewport (canvas y -200..0) and is clipped; so is a tap on the
    // canvas above the viewport where rows scrolled up would be.
    s.ui.Tap({540.f, 300.f});
    EXPECT_EQ(s.clicks[1], 1);
    s.list->SetOffset(600.f);
    s.ui.Frame();
    // Offset 600 moves row 2 to y 600 to 800, just above the viewport. The tap at 700 would hit it
    // without clipping, so the sum has to stay at the 1 already counted. Row 3 now fills y 400 to
    // 600 and takes the next tap.
    s.ui.Tap({540.f, 700.f});
    EXPECT_EQ(s.clicks[0] + s.clicks[1] + s.clicks[2], 1) << "rows above the viewport are clipped";
    s.ui.Tap({540.f, 500.f});
    EXPECT_EQ(s.clicks[3], 1);
}

TEST(ScrollLists, GlideSlowsDownAndStops) {
    ShopList s;
    s.ui.Down(1, {540.f, 100.f});
    for (int i = 1; i <= 6; ++i) {
        // Each frame moves 40 units in 1/60 s, a drag speed of 2400 units per second, well above
        // the 1000 required below.
        s.ui.MoveTo(1, {540.f, 100.f + 40.f * static_cast<float>(i)});
    }
    s.ui.Up(1, {540.f, 340.f});
    const float released = s.list->offset();
    EXPECT_GT(s.list->velocity(), 1000.f);
    s.ui.Frame(10);
    EXPECT_GT(s.list->offset(), released + 100.f) << "keeps gliding after the release";
    // Ten seconds of frames. The velocity is then compared with exactly zero, so the glide has to
    // end in a real stop and not merely become very slow.
    s.ui.Frame(600);
    EXPECT_EQ(s.list->velocity(), 0.f);
    EXPECT_LE(s.list->offset(), s.list->maxOffset());
}

TEST(ListLayouts, GridCellsAndContentHeight) {
    UiWorld ui;
    auto* content = ui.Box("content", {540.f, 960.f}, {1000.f, 10.f});
    // With the pivot at the top centre, y = 960 is the top edge and the content grows downward
    // from it. The left edge is 540 - 500 = 40.
    content->pivot = {0.5f, 1.f};
    auto* layout = content->gameObject().AddComponent<ff::ui::ListLayout>();
    layout->columns = 3;
    layout->cellSize = {0.f, 300.f};
    layout->spacing = {20.f, 40.f};
    layout->padding = 10.f;
    std::vector<ff::ui::UIElement*> cells;
    for (int i = 0; i < 5; ++i) {
        cells.push_back(ui.Box("cell", {0.f, 0.f}, {1.f, 1.f}, &content->gameObject()));
    }
    // Four cells remain, filling one row of three and starting a second. Five cells would also
    // need two rows, so the expected height is 660 either way.
    cells[4]->gameObject().SetActive(false);
    layout->Apply();
    EXPECT_FLOAT_EQ(content->rect().size.y, 10.f + 300.f + 40.f + 300.f + 10.f);
    const ff::ui::Rect r = cells[3]->canvasRect();  // second row, first column
    EXPECT_NEAR(r.min.x, 40.f + 10.f, 1e-3f);
    // A cell width of 0 shares out the row: 1000 less two paddings of 10 and two gaps of 20,
    // divided by three columns, is about 313.33.
    EXPECT_NEAR(r.size.x, (1000.f - 20.f - 40.f) / 3.f, 1e-3f);
    EXPECT_NEAR(r.max().y, 960.f - 10.f - 300.f - 40.f, 1e-3f);
}

}  // namespace
