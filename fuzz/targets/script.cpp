// An input script (the simulator's --script, the window game's --script): refused with an
// error naming the file and line, or events in time order that the game plays without fault.
#include "apps/flexforge-sim/Script.h"
#include "fuzz/GameRun.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

// Long enough for a tap to reach a button and a drag to move the avatar; a script's own
// length decides nothing here, as a fuzzed one may ask for days.
constexpr double kPlaySeconds = 1.5;

void CheckEvents(const ff::app::Script& script) {
    const auto& events = script.events;
    fuzz::Check(std::is_sorted(events.begin(), events.end(),
                               [](const auto& a, const auto& b) { return a.time < b.time; }),
                "events are in time order");
    for (const ff::app::ScriptEvent& e : events) {
        fuzz::Check(std::isfinite(e.time) && e.time >= 0, "an event's time is a moment of the run");
        fuzz::Check(std::isfinite(e.duration) && e.duration >= 0, "a drag lasts a finite time");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const std::optional<ff::app::Script> script =
        ff::app::ParseScript(std::string(fuzz::AsText(data, size)), "fuzz.txt", error);
    if (!script) {
        fuzz::Check(error.starts_with("fuzz.txt:"), "an error names the file: " + error);
        return 0;
    }
    CheckEvents(*script);
    fuzz::ClearSave();
    fuzz::PlayGame(*script, kPlaySeconds);
    return 0;
}
