// An animation controller file: refused with an error that names it, or a controller that plays
// for a while, with its parameters set every way, without stalling (libFuzzer's time-out).
#include "engine/animation/AnimatorControllerLoader.h"
#include "engine/animation/AnimatorRuntime.h"
#include "fuzz/FuzzSupport.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

void Play(const std::shared_ptr<const ff::AnimatorController>& controller) {
    ff::AnimatorRuntime runtime(controller);
    runtime.SetEventCallback([](const ff::AnimationEvent&) {});
    for (int frame = 0; frame < 240; ++frame) {
        for (const ff::AnimatorParameter& p : controller->parameters) {
            // Every kind of write, so each condition can come true at some frame.
            runtime.SetTrigger(p.name);
            runtime.SetBool(p.name, frame % 2 == 0);
            runtime.SetInteger(p.name, frame % 3);
            runtime.SetFloat(p.name, static_cast<float>(frame % 5) - 2.f);
        }
        runtime.Update(1.f / 60.f);
        fuzz::Check(std::isfinite(runtime.NormalizedTime()), "a state's time stays a number");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::shared_ptr<const ff::AnimatorController> controller;
    try {
        controller = ff::ParseAnimatorController(fuzz::AsText(data, size), "fuzz.json", "fuzz");
    } catch (const ff::AnimationContentError& e) {
        fuzz::Check(std::string_view(e.what()).starts_with("fuzz.json"), "an error names the file");
        return 0;
    }
    fuzz::Check(controller != nullptr, "a controller that parsed exists");
    Play(controller);
    return 0;
}
