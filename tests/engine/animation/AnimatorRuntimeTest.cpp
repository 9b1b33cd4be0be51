/*
 * Drives an animation state machine through controllers parsed from JSON and checks its states,
 * events, parameters and log messages. Recorder wraps one animator on the shared machine: inputs
 * go in through setters, Update moves time on, and the event callback writes down what fired.
 * Setting a trigger changes no state by itself; the next Update acts on it, so the tests step a
 * frame before they look. Play and SetController switch at once. A state entered by a trigger is
 * given the whole step of that update, and the expected times count it.
 */
#include "engine/animation/AnimatorControllerLoader.h"
#include "engine/animation/AnimatorRuntime.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include "tests/engine/core/FrameHelpers.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using ff::AnimationEvent;
using ff::AnimatorRuntime;

using fftest::kFrame;

// A small machine: a 1 s loop with an event a quarter in, a 1 s one-shot that hands back to the
// loop at its end, and a third state reached from anywhere.
const char* kMachine = R"({
  "parameters": [
    {"name": "speed", "type": "float", "default": 1},
    {"name": "go", "type": "trigger"},
    {"name": "jump", "type": "trigger"},
    {"name": "restart", "type": "trigger"},
    {"name": "kind", "type": "int", "default": 0},
    {"name": "ready", "type": "bool"}
  ],
  "defaultState": "Loop",
  "states": [
    {"name": "Loop", "clip": {"name": "loop", "length": 1.0, "loop": true},
     "speedParameter": "speed", "events": [{"name": "Beat", "time": 0.25, "intParameter": 7}]},
    {"name": "Once", "clip": {"name": "once", "length": 1.0, "loop": false},
     "events": [{"name": "Start", "time": 0}, {"name": "Half", "normalizedTime": 0.5},
                {"name": "End", "time": 1.0}]},
    {"name": "Far", "clip": {"name": "far", "length": 2.0, "loop": true}}
  ],
  "transitions": [
    {"from": "any", "to": "Far", "conditions": [{"parameter": "jump", "mode": "trigger"}],
     "duration": 0},
    {"from": "any", "to": "Once", "conditions": [{"parameter": "restart", "mode": "trigger"}],
     "duration": 0, "toSelf": true},
    {"from": "Loop", "to": "Once", "conditions": [{"parameter": "go", "mode": "trigger"},
                                                  {"parameter": "kind", "mode": "equals",
                                                   "value": 1}], "duration": 0.25},
    {"from": "Once", "to": "Loop", "exitTime": 1.0, "duration": 0},
    {"from": "Far", "to": "Loop", "conditions": [{"parameter": "ready", "mode": "true"}],
     "exitTime": 0.5, "duration": 0}
  ]
})";

// Parses the text on each call instead of keeping one result, so every Recorder and each swap back
// to this machine starts from a fresh parse.
std::shared_ptr<const ff::AnimatorController> Machine() {
    return ff::ParseAnimatorController(kMachine, "machine.json", "machine");
}

// An animator on the test machine that records the events it fires.
struct Recorder {
    AnimatorRuntime anim{Machine()};
    std::vector<std::string> fired;
    std::vector<int> ints;

    // The callback captures this, so a Recorder has to stay where it was built: a copy would still
    // report into the old object. The name is copied into a std::string and so outlasts the event
    // it came from.
    Recorder() {
        anim.SetEventCallback([this](const AnimationEvent& e) {
            fired.emplace_back(e.name);
            ints.push_back(e.intParameter);
        });
    }
    // Adding 0.5 rounds to the nearest whole frame, because the division may land just under an
    // integer and the cast would then drop a frame. With frames of 1/60 s, 10 s makes 600 updates
    // and 0.9 s makes 54.
    void Run(float seconds) {
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) {
            anim.Update(kFrame);
        }
    }
    int Count(const std::string& name) const {
        return static_cast<int>(std::count(fired.begin(), fired.end(), name));
    }
};

struct SpeedCase {
    float speed;
    int beats;  // over 10 s of a 1 s loop with one event
};

class EventsPerLoop : public ::testing::TestWithParam<SpeedCase> {};

// Ten seconds move Loop on by 10 times the speed. At speed 3 it ends at 30, having passed 0.25,
// 1.25 and so on up to 29.25, which makes 30 beats.
TEST_P(EventsPerLoop, OneEventEachTimeTheLoopPassesIt) {
    Recorder r;
    r.anim.SetFloat("speed", GetParam().speed);
    r.Run(10.f);
    EXPECT_EQ(r.Count("Beat"), GetParam().beats);
    // Zero and negative speeds share this branch: time holds at 0 instead of running backwards, so
    // an exact comparison is right.
    if (GetParam().speed <= 0) {
        EXPECT_EQ(r.anim.NormalizedTime(), 0.f) << "a frozen state does not move";
    } else {
        EXPECT_NEAR(r.anim.NormalizedTime(), 10.f * GetParam().speed, 1e-3)
            << "normalised time counts the loops";
    }
    // Every event must carry the 7 from the machine's text. With no events the list is empty and
    // all_of is true.
    EXPECT_TRUE(std::all_of(r.ints.begin(), r.ints.end(), [](int i) { return i == 7; }));
}

INSTANTIATE_TEST_SUITE_P(Speeds, EventsPerLoop,
                         ::testing::Values(SpeedCase{1.f, 10}, SpeedCase{3.f, 30},
                                           SpeedCase{0.f, 0}, SpeedCase{-2.f, 0}));

// Follows one Loop through uneven steps to 0.2, 0.3, 1.2, 1.3, 1.6 and 4.6 s. An event is due when
// a step crosses its time in some pass, so the count follows the distance covered and not the
// number of updates.
TEST(AnimatorEvents, LongFramesAndWrapsStillFireEveryPass) {
    Recorder r;
    r.anim.Update(0.2f);
    EXPECT_EQ(r.Count("Beat"), 0);
    r.anim.Update(0.1f);  // passes 0.25
    EXPECT_EQ(r.Count("Beat"), 1);
    r.anim.Update(0.9f);  // 0.3 -> 1.2: wraps, not yet at 1.25
    EXPECT_EQ(r.Count("Beat"), 1);
    r.anim.Update(0.1f);  // 1.2 -> 1.3
    EXPECT_EQ(r.Count("Beat"), 2);
    r.anim.Update(0.3f);  // 1.3 -> 1.6 (float steps: a hair under 1.6)
    r.anim.Update(3.f);   // covers 2.25, 3.25 and 4.25
    EXPECT_EQ(r.Count("Beat"), 5);
    EXPECT_NEAR(r.anim.NormalizedTime(), 4.6f, 1e-4);

    // A one-shot clip skipped over in one frame still fires each of its events once, in order,
    // including the one at its very start.
    r.fired.clear();
    r.anim.Play("Once");
    r.anim.Update(0.95f);
    EXPECT_EQ(r.fired, (std::vector<std::string>{"Start", "Half"}));
    // Once reaches 1.05 here: End fires, the exit at 1.0 is taken, and the 0.05 s left over moves
    // Loop, too little to reach its Beat at 0.25.
    r.anim.Update(0.1f);
    EXPECT_EQ(r.fired, (std::vector<std::string>{"Start", "Half", "End"}));
    EXPECT_EQ(r.anim.CurrentStateName(), "Loop");
}

// Both conditions of the transition must hold in the same update. A trigger that has not led to a
// transition keeps waiting, and GetBool shows whether it is pending.
TEST(AnimatorTransitions, TriggerIsConsumedByTheTransitionThatUsesIt) {
    Recorder r;
    r.anim.SetTrigger("go");
    r.anim.Update(kFrame);
    EXPECT_EQ(r.anim.CurrentStateName(), "Loop") << "kind must be 1 as well";
    EXPECT_TRUE(r.anim.GetBool("go")) << "an unused trigger stays set";
    r.anim.SetInteger("kind", 1);
    r.anim.Update(kFrame);
    EXPECT_EQ(r.anim.CurrentStateName(), "Once");
    EXPECT_FALSE(r.anim.GetBool("go")) << "the transition used the trigger up";

    // kind is still 1 from above, so the cleared trigger is the one thing that holds the animator
    // in Loop.
    r.anim.SetTrigger("go");
    r.anim.ResetTrigger("go");
    r.anim.Play("Loop");
    r.anim.Update(kFrame);
    EXPECT_EQ(r.anim.CurrentStateName(), "Loop") << "a reset trigger fires nothing";
}

TEST(AnimatorTransitions, ExitTimeHandsOverWhenTheClipEnds) {
    Recorder r;
    r.anim.SetInteger("kind", 1);
    r.anim.SetTrigger("go");
    r.anim.Update(kFrame);
    ASSERT_EQ(r.anim.CurrentStateName(), "Once");
    r.Run(0.9f);
    EXPECT_EQ(r.anim.CurrentStateName(), "Once");
    // One frame, 54 frames and this step add up to 1.067 s in Once. Loop therefore starts with
    // 0.067 s behind it, which is also its normalised time at speed 1 and length 1 s.
    r.anim.Update(0.15f);  // passes 1.0 by about 0.07 s
    EXPECT_EQ(r.anim.CurrentStateName(), "Loop");
    EXPECT_GT(r.anim.NormalizedTime(), 0.f) << "the rest of the frame goes to the new state";
    EXPECT_LT(r.anim.NormalizedTime(), 0.1f);
    EXPECT_EQ(r.Count("End"), 1) << "the event at the exit moment still fires";
}

// On a looping clip the exit moment comes round once per pass, at 0.5 and then at 1.5, and the
// conditions count at that moment. Becoming ready in between has no effect until the next one.
TEST(AnimatorTransitions, LoopingExitTimeWaitsForItsConditionsAtTheNextPass) {
    Recorder r;
    r.anim.SetTrigger("jump");
    r.anim.Update(kFrame);
    ASSERT_EQ(r.anim.CurrentStateName(), "Far");
    r.Run(1.5f);  // passes 0.5 of the 2 s loop while not ready
    EXPECT_EQ(r.anim.CurrentStateName(), "Far");
    r.anim.SetBool("ready", true);
    r.Run(1.f);  // normalised 1.26: ready, but the exit moment is behind
    EXPECT_EQ(r.anim.CurrentStateName(), "Far");
    // Far has now had 1/60 + 1.5 + 1 + 0.5 s, about 3.017 s or 1.508 of its 2 s clip, so the
    // crossing comes at the very end of this run.
    r.Run(0.5f);  // passes normalised 1.5
    EXPECT_EQ(r.anim.CurrentStateName(), "Loop");
}

// Without toSelf, a transition from any state is passed over while its target is already current,
// and its trigger stays pending.
TEST(AnimatorTransitions, AnyStateSkipsItsOwnTargetUnlessAllowed) {
    Recorder r;
    r.anim.SetTrigger("jump");
    r.anim.Update(kFrame);
    ASSERT_EQ(r.anim.CurrentStateName(), "Far");
    r.Run(0.5f);
    const float before = r.anim.NormalizedTime();
    r.anim.SetTrigger("jump");
    r.anim.Update(kFrame);
    EXPECT_EQ(r.anim.CurrentStateName(), "Far");
    EXPECT_GT(r.anim.NormalizedTime(), before) << "not restarted";
    EXPECT_TRUE(r.anim.GetBool("jump")) << "left for a later state";

    r.anim.SetTrigger("restart");
    // jump is still pending and its transition is listed first, but it leads to the current state,
    // so restart is the one taken in this frame.
    r.anim.Update(kFrame);
    EXPECT_EQ(r.anim.CurrentStateName(), "Once");
    r.anim.Update(kFrame);
    EXPECT_EQ(r.anim.CurrentStateName(), "Far") << "the pending trigger fires once elsewhere";
    EXPECT_FALSE(r.anim.GetBool("jump"));

    r.anim.SetTrigger("restart");
    r.anim.Update(kFrame);
    r.Run(0.5f);
    r.anim.SetTrigger("restart");
    r.anim.Update(kFrame);
    EXPECT_EQ(r.anim.CurrentStateName(), "Once");
    EXPECT_LT(r.anim.NormalizedTime(), 0.05f) << "toSelf restarts the state";
    // Start fired on each entry into Once: twice from Far and once from Once itself.
    EXPECT_EQ(r.Count("Start"), 3);
}

// Covers two conditions that were met earlier and must not linger: a trigger that has been used,
// and a bool put back by Reset.
TEST(AnimatorTransitions, ConditionsAreReadAgainAfterTheValuesTheyReadChange) {
    Recorder r;
    r.anim.Play("Once");
    r.anim.Update(kFrame);
    r.anim.SetTrigger("restart");
    r.anim.Update(kFrame);
    r.Run(0.5f);
    // One restart leaves Once at 1/60 + 0.5 = 0.517. Were the trigger read again, the state would
    // keep starting over, its time would stay near 0 and Start would be counted more often.
    EXPECT_GT(r.anim.NormalizedTime(), 0.45f) << "a used-up trigger does not fire again";
    EXPECT_EQ(r.Count("Start"), 2);

    // Ready, in the long loop, before its exit moment: a reset must clear that readiness.
    r.anim.SetTrigger("jump");
    r.anim.SetBool("ready", true);
    r.anim.Update(kFrame);
    ASSERT_EQ(r.anim.CurrentStateName(), "Far");
    r.anim.Update(kFrame);
    // ready is given no default in the machine, so it reads false after Reset. The 1.5 s that
    // follow take Far to 0.75, past the exit at 0.5 that would otherwise lead to Loop.
    r.anim.Reset();
    r.anim.Play("Far");
    r.Run(1.5f);  // passes normalised 0.5
    EXPECT_EQ(r.anim.CurrentStateName(), "Far") << "not ready since the reset";
}

TEST(AnimatorCrossFade, TwoClipsPlayDuringTheFadeAndTheOldOneFiresNothing) {
    Recorder r;
    r.anim.SetFloat("speed", 1.f);
    r.anim.Update(0.2f);  // Loop at 0.2, its event at 0.25 ahead
    r.anim.SetInteger("kind", 1);
    r.anim.SetTrigger("go");  // fades over 0.25 s
    // The transition is taken at the start of this update, so the full 0.1 s counts for both
    // states: Loop goes from 0.2 to 0.3 and the fade reaches 0.1 / 0.25 = 0.4. Loop crosses 0.25
    // on the way, which is why the Beat check below means something.
    r.anim.Update(0.1f);
    EXPECT_EQ(r.anim.CurrentStateName(), "Once");
    EXPECT_TRUE(r.anim.IsInTransition());
    EXPECT_EQ(r.anim.ClipsPlaying(), 2);
    ASSERT_NE(r.anim.FadingState(), nullptr);
    EXPECT_EQ(r.anim.FadingState()->name, "Loop");
    EXPECT_NEAR(r.anim.FadingNormalizedTime(), 0.3f, 1e-5) << "the old state keeps moving";
    EXPECT_NEAR(r.anim.FadeWeight(), 0.4f, 1e-5);
    r.anim.Update(0.1f);
    EXPECT_EQ(r.Count("Beat"), 0) << "the state being left fires no events";
    // Now 0.3 s into a fade of 0.25 s, so the old state is dropped and FadingState gives null.
    r.anim.Update(0.1f);
    EXPECT_FALSE(r.anim.IsInTransition());
    EXPECT_EQ(r.anim.ClipsPlaying(), 1);
    EXPECT_EQ(r.anim.FadingState(), nullptr);

    r.anim.CrossFade("Far", 0.f);
    EXPECT_EQ(r.anim.CurrentStateName(), "Far");
    EXPECT_FALSE(r.anim.IsInTransition()) << "a fade of 0 s switches at once";
    r.anim.CrossFade("Loop", 0.5f);
    r.anim.Update(kFrame);
    EXPECT_EQ(r.anim.ClipsPlaying(), 2);
}

// Play without a time does nothing when the state is already current, which lets a caller repeat
// it. With a time it moves there even within the same state.
TEST(AnimatorPlay, PlayEntersFromTheStartAndLeavesTheCurrentStateAlone) {
    Recorder r;
    r.anim.Play("Once");
    EXPECT_EQ(r.anim.CurrentStateName(), "Once");
    EXPECT_EQ(r.anim.NormalizedTime(), 0.f);
    r.anim.Update(0.3f);
    r.anim.Play("Once");  // asked again every frame, as a fight move is
    r.anim.Update(0.3f);
    // Had the second Play restarted the move, this would read 0.3 and Half, at 0.5, would not have
    // fired.
    EXPECT_NEAR(r.anim.NormalizedTime(), 0.6f, 1e-5);
    EXPECT_EQ(r.Count("Half"), 1) << "the move plays through to its events";
    r.anim.Play("Once", 0.f);
    EXPECT_EQ(r.anim.NormalizedTime(), 0.f) << "an explicit time restarts it";
    r.anim.Update(kFrame);
    EXPECT_EQ(r.Count("Start"), 2);

    // The event at time 0 waits while the speed is 0 and is not lost: the first update that moves
    // time fires it.
    r.anim.SetSpeed(0.f);
    r.anim.Play("Once", 0.f);
    r.anim.Update(kFrame);
    EXPECT_EQ(r.Count("Start"), 2) << "frozen: not even the event at its start";
    r.anim.SetSpeed(1.f);
    r.anim.Update(kFrame);
    EXPECT_EQ(r.Count("Start"), 3);
}

TEST(AnimatorPlay, NonLoopingTimeGoesPastOneAndHolds) {
    auto c = ff::ParseAnimatorController(R"({"parameters": [], "defaultState": "Fall",
        "states": [{"name": "Fall", "clip": {"name": "f", "length": 0.5, "loop": false},
                    "events": [{"name": "Down", "time": 0.5}]}],
        "transitions": []})",
                                         "fall.json", "fall");
    AnimatorRuntime anim(c);
    int downs = 0;
    anim.SetEventCallback([&](const AnimationEvent&) { ++downs; });
    for (int i = 0; i < 60; ++i) {
        anim.Update(kFrame);
    }
    // Time keeps counting after the clip ends, so 60 frames of 1/60 s over a length of 0.5 s read
    // 2. Down sits at the end of the clip and fires on the one crossing, not again on later
    // frames.
    EXPECT_NEAR(anim.NormalizedTime(), 2.f, 1e-3) << "1 s of a 0.5 s clip";
    EXPECT_EQ(downs, 1);
}

TEST(AnimatorPlay, MissingStatesAndParametersAreLoggedOnceAndIgnored) {
    auto sink = std::make_shared<ff::CaptureSink>();
    ff::Log::AddSink(sink);
    // Built after the sink is added, so a message from parsing the machine would also show up in
    // the exact list below.
    Recorder r;
    r.anim.SetLabel("bot 3");
    r.anim.Play("Runn");
    r.anim.Play("Runn");
    r.anim.CrossFade("Runn", 0.2f);
    r.anim.SetFloat("spead", 2.f);
    r.anim.SetFloat("spead", 3.f);
    r.anim.SetFloat("kind", 1.f);  // an int
    EXPECT_EQ(r.anim.GetInteger("kind"), 0);
    EXPECT_EQ(r.anim.CurrentStateName(), "Loop");
    // Only EXPECT checks stand before this line. An ASSERT that failed would leave the function
    // and keep the sink attached for later tests.
    ff::Log::RemoveSink(sink);
    // Six bad calls yield three lines, in order of first use. Play and CrossFade share the report
    // for a state, so Runn, asked for three times, appears once.
    EXPECT_EQ(sink->Lines(), (std::vector<std::string>{
                                 "animator on bot 3: controller \"machine\" has no state \"Runn\"",
                                 "animator on bot 3: controller \"machine\" has no parameter "
                                 "\"spead\"",
                                 "animator on bot 3: parameter \"kind\" of controller "
                                 "\"machine\" is int, not float"}));
}

TEST(AnimatorController, SwapKeepsSharedParametersAndStartsInTheNewDefault) {
    Recorder r;
    r.anim.SetFloat("speed", 2.5f);
    r.anim.SetInteger("kind", 4);
    r.anim.SetBool("ready", true);
    // Both controllers have a state called Far, so ending up in Stand shows that the current state
    // is not carried over by name.
    r.anim.Play("Far");
    auto other = ff::ParseAnimatorController(R"({
        "parameters": [{"name": "speed", "type": "float"}, {"name": "kind", "type": "bool"},
                       {"name": "fresh", "type": "int", "default": 9}],
        "defaultState": "Stand",
        "states": [{"name": "Stand", "clip": {"name": "s", "length": 1, "loop": true}},
                   {"name": "Far", "clip": {"name": "f", "length": 1, "loop": true}}],
        "transitions": []})",
                                             "other.json", "other");
    r.anim.SetController(other);
    EXPECT_EQ(r.anim.CurrentStateName(), "Stand");
    EXPECT_FLOAT_EQ(r.anim.GetFloat("speed"), 2.5f) << "same name and type: kept";
    EXPECT_FALSE(r.anim.GetBool("kind")) << "same name, other type: default";
    EXPECT_EQ(r.anim.GetInteger("fresh"), 9);

    r.anim.SetController(Machine());
    EXPECT_EQ(r.anim.CurrentStateName(), "Loop");
    EXPECT_FLOAT_EQ(r.anim.GetFloat("speed"), 2.5f);
    // ready was true before the first swap, but the other controller has no such parameter, so the
    // value was lost there and the default comes back.
    EXPECT_FALSE(r.anim.GetBool("ready"));
}

// An id is built from a name alone, before any controller is involved. speed is the first
// parameter of the machine and the second of the later controller, so an id tied to a position
// would write the 3 into lean.
TEST(AnimatorController, ParameterIdsHoldAcrossControllersAndReportLikeNames) {
    const ff::AnimatorParameterId speed("speed");
    const ff::AnimatorParameterId kind("kind");
    const ff::AnimatorParameterId unheardOf("never named before");
    auto sink = std::make_shared<ff::CaptureSink>();
    ff::Log::AddSink(sink);
    Recorder r;
    r.anim.SetFloat(speed, 2.f);
    EXPECT_FLOAT_EQ(r.anim.GetFloat("speed"), 2.f);
    r.anim.SetFloat(kind, 1.f);
    r.anim.SetFloat(unheardOf, 1.f);

    // "speed" sits elsewhere in this controller, which was made after the ids.
    r.anim.SetController(ff::ParseAnimatorController(R"({
        "parameters": [{"name": "lean", "type": "float"}, {"name": "speed", "type": "float"}],
        "defaultState": "Stand",
        "states": [{"name": "Stand", "clip": {"name": "s", "length": 1, "loop": true}}],
        "transitions": []})",
                                                     "lean.json", "lean"));
    r.anim.SetFloat(speed, 3.f);
    EXPECT_FLOAT_EQ(r.anim.GetFloat("speed"), 3.f);
    EXPECT_FLOAT_EQ(r.anim.GetFloat("lean"), 0.f);
    ff::Log::RemoveSink(sink);
    EXPECT_EQ(sink->Lines(),
              (std::vector<std::string>{
                  "animator: parameter \"kind\" of controller \"machine\" is int, not float",
                  "animator: controller \"machine\" has no parameter \"never named before\""}));
}

TEST(AnimatorEvents, HandlersMayDriveTheAnimatorTheyHearFrom) {
    Recorder r;
    r.anim.SetInteger("kind", 1);
    // Like the end of a repetition that pauses the exercise, or a blow that swaps the set.
    r.anim.SetEventCallback([&](const AnimationEvent& e) {
        r.fired.emplace_back(e.name);
        if (e.name == "Half") {
            // The swap happens inside Update, while Once is still being played. 0.4 s of the frame
            // remain after Half, enough to reach Beat at 0.25 in the new Loop, yet the list below
            // has no Beat: the rest of the frame is not spent there.
            r.anim.SetController(Machine());
            r.anim.SetTrigger("jump");
        }
    });
    r.anim.Play("Once");
    r.anim.Update(0.9f);
    EXPECT_EQ(r.fired, (std::vector<std::string>{"Start", "Half"}));
    EXPECT_EQ(r.anim.CurrentStateName(), "Loop");
    // jump was set during the previous update and stays pending until this one.
    r.anim.Update(kFrame);
    EXPECT_EQ(r.anim.CurrentStateName(), "Far");
}

}  // namespace
