#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerLoader.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include "tests/engine/animation/ShippedControllers.h"
#include "tests/engine/core/FrameHelpers.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using ff::AnimationSystem;
using ff::Animator;
using ff::Component;
using ff::World;

using fftest::kFrame;
using fftest::kShipped;

const ff::AnimatorControllerLibrary& Shipped() {
    static const ff::AnimatorControllerLibrary library = ff::LoadAnimatorControllers(kShipped);
    return library;
}

void Frames(World& w, int n) {
    for (int i = 0; i < n; ++i) {
        w.Step(kFrame);
    }
}

// Hears the animation events of its object, with the event's int parameter.
class Listener : public Component {
  public:
    void OnAnimationEvent(std::string_view name, int intParameter) override {
        heard.push_back(std::string(name) + ":" + std::to_string(intParameter));
        if (onEvent) {
            onEvent(name);
        }
    }
    int Count(std::string_view name) const {
        return static_cast<int>(std::count_if(
            heard.begin(), heard.end(), [&](auto& h) { return h.substr(0, h.find(':')) == name; }));
    }
    std::vector<std::string> heard;
    std::function<void(std::string_view)> onEvent;
};

struct Scene {
    World world;
    AnimationSystem animation{world};

    // An object with an animator on `controller` and a listener.
    std::pair<Animator*, Listener*> Character(const std::string& controller) {
        ff::GameObject* o = world.CreateObject(controller);
        return {o->AddComponent<Animator>(Shipped().at(controller)), o->AddComponent<Listener>()};
    }
};

TEST(AnimatorComponent, EventsReachEveryEnabledComponentOfTheObject) {
    Scene s;
    auto [anim, listener] = s.Character("battleground");
    auto* deaf = anim->gameObject().AddComponent<Listener>();
    deaf->SetEnabled(false);
    s.world.CreateObject("other")->AddComponent<Listener>();
    anim->Play("Punch");
    Frames(s.world, 40);  // 0.67 s: past the blow at 0.35 s and the decisive one at 0.55 s
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"hit:0", "Attack:0"}));
    EXPECT_TRUE(deaf->heard.empty());
    EXPECT_EQ(s.animation.animatorCount(), 1u);
}

TEST(AnimatorComponent, AFightMoveAskedForEveryFrameStillLands) {
    Scene s;
    auto [anim, listener] = s.Character("battleground");
    bool engaged = true;
    listener->onEvent = [&](std::string_view name) { engaged = engaged && name != "Attack"; };
    // The bot asks for its move each frame until its decisive blow clears the duel.
    for (int i = 0; i < 120; ++i) {
        if (engaged) {
            anim->Play("Combo");
        }
        s.world.Step(kFrame);
    }
    EXPECT_FALSE(engaged);
    EXPECT_EQ(listener->Count("hit"), 3);
    EXPECT_EQ(anim->CurrentStateName(), "Move") << "the bot wanders again only in Move";
}

TEST(AnimatorComponent, HiddenAnimatorsStopAndStartOverWhenShown) {
    Scene s;
    auto [anim, listener] = s.Character("boxer");
    anim->Play("DeadAir");
    Frames(s.world, 10);
    const float t = anim->NormalizedTime();
    anim->gameObject().SetActive(false);
    EXPECT_EQ(s.animation.animatorCount(), 0u);
    Frames(s.world, 10);
    EXPECT_EQ(anim->NormalizedTime(), t) << "not stepped while hidden";
    anim->gameObject().SetActive(true);
    EXPECT_EQ(anim->CurrentStateName(), "IdleBoxing") << "a re-shown opponent stands again";
    Frames(s.world, 1);
    EXPECT_GT(anim->NormalizedTime(), 0.f);
}

TEST(AnimatorComponent, AnimatorsMadeOrDroppedByAnEventAreHandledInTheSameFrame) {
    Scene s;
    auto [a, la] = s.Character("battleground");
    auto [b, lb] = s.Character("battleground");
    Animator* late = nullptr;
    // a's decisive blow knocks b out and hides it, and brings a new fighter in.
    la->onEvent = [&, b = b](std::string_view name) {
        if (name == "Attack") {
            b->gameObject().SetActive(false);
            late = s.Character("battleground").first;
            late->Play("Punch");
        }
    };
    a->Play("Punch");
    b->Play("Punch");
    Frames(s.world, 60);
    EXPECT_EQ(lb->Count("Attack"), 0) << "b was stepped after a in the frame it was hidden";
    ASSERT_NE(late, nullptr);
    EXPECT_GT(late->NormalizedTime(), 0.f);
    EXPECT_EQ(s.animation.animatorCount(), 2u);
}

// The training loop as the player's logic drives it: one repetition per loop, taps speed it
// up, the end of a repetition it cannot pay pauses it, and leaving ends it even when paused.
TEST(ShippedPlayerController, ExerciseRepetitions) {
    Scene s;
    auto [anim, listener] = s.Character("player");
    int energy = 7;  // repetitions the player can pay
    int reps = 0;
    listener->onEvent = [&, anim = anim](std::string_view name) {
        if (name == "Train" && energy > 0) {
            --energy;
            ++reps;
        }
        if (name == "EndTrain") {
            anim->SetFloat("speedTrain", 0.f);
        }
    };
    auto trainFor = [&, anim = anim](float seconds, float speed) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) {
            if (energy > 0) {
                anim->SetFloat("speedTrain", speed);
            }
            s.world.Step(kFrame);
        }
    };
    anim->SetInteger("IdEx", 2);
    anim->SetTrigger("train");
    trainFor(6.7f, 1.f);  // three 2.2 s squats
    EXPECT_EQ(anim->CurrentStateName(), "Exercise 2");
    EXPECT_EQ(reps, 3);
    EXPECT_EQ(listener->Count("EndTrain"), 3);
    trainFor(2.2f, 3.f);
    EXPECT_EQ(reps, 6) << "three times as fast";

    trainFor(10.f, 1.f);
    EXPECT_EQ(reps, 7);
    EXPECT_EQ(energy, 0);
    const float paused = anim->NormalizedTime();
    EXPECT_NEAR(paused, 7.f, 0.02f) << "held at the end of the unpaid repetition";
    Frames(s.world, 60);
    EXPECT_EQ(anim->NormalizedTime(), paused);

    anim->SetTrigger("Move");  // leaving training
    Frames(s.world, 1);
    EXPECT_EQ(anim->CurrentStateName(), "Move");
    EXPECT_FALSE(anim->GetBool("Move"));
}

}  // namespace
