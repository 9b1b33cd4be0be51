/*
 * Plays the game without waiting for real time: it reads the options, loads a script or scenario,
 * starts the host, then steps the world by 1/60 s until the planned frames are done or the game
 * quits. The summary goes to stdout as one line of JSON and errors go to stderr. The status is 0
 * for success, 1 when the recording cannot be finished, 2 when setup fails and 3 when a watched
 * invariant broke.
 */
#include "apps/flexforge-sim/SimMain.h"

#include "apps/flexforge-sim/AppHost.h"
#include "apps/flexforge-sim/Bot.h"
#include "apps/flexforge-sim/Invariants.h"
#include "apps/flexforge-sim/StateHash.h"
#include "game/core/ContentPaths.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

namespace ff::app {

int RunSimulator(const std::vector<std::string>& args) {
    std::string error;
    auto options = ParseOptions(AppKind::Sim, args, error);
    if (!options) {
        std::fprintf(stderr, "flexforge-sim: %s\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::puts(Usage(AppKind::Sim).c_str());
        return 0;
    }
    std::string scriptPath = options->scriptPath;
    // A scenario replaces a script path given beside it.
    if (!options->scenario.empty()) {
        scriptPath = game::ContentPath("scenarios/" + options->scenario + ".txt");
        if (!std::filesystem::exists(scriptPath)) {
            std::fprintf(stderr, "flexforge-sim: --scenario: no scenario named \"%s\"\n",
                         options->scenario.c_str());
            return 2;
        }
    }
    Script script;
    if (!scriptPath.empty()) {
        auto loaded = LoadScript(scriptPath, error);
        if (!loaded) {
            std::fprintf(stderr, "flexforge-sim: %s\n", error.c_str());
            return 2;
        }
        script = std::move(*loaded);
        // The command line wins over the script's scene. This must be settled before the host is
        // built from the options.
        if (options->scene.empty()) {
            options->scene = script.scene;
        }
    }

    AppHost host(*options);
    if (!host.Start(error)) {
        std::fprintf(stderr, "flexforge-sim: %s\n", error.c_str());
        return 2;
    }
    // Taken out now because the next line moves the script away.
    const double scriptSeconds = script.seconds;
    host.SetScript(std::move(script));
    if (!options->recordPath.empty() && !host.StartRecording(options->recordPath, error)) {
        std::fprintf(stderr, "flexforge-sim: %s\n", error.c_str());
        return 2;
    }
    std::unique_ptr<Bot> bot = MakeBot(options->bot, options->seed);
    // Set exactly when there is a bot, which is why the report below may use it after testing only
    // bot.
    std::optional<InvariantWatch> watch;
    if (bot) {
        watch.emplace(host.world(), host.store());
    }
    std::vector<ScriptEvent> input;

    // An explicit time wins, then the script's @seconds, then the option's default; @seconds 0
    // counts as not given.
    const double seconds =
        options->secondsGiven || scriptSeconds <= 0.0 ? options->seconds : scriptSeconds;
    constexpr double kStep = 1.0 / 60.0;
    // Rounded, not cut, because the division can land just below a whole number and lose a frame.
    // Ten seconds give 600 frames.
    const auto planned = static_cast<std::int64_t>(std::llround(seconds / kStep));
    host.world().MeasurePhases(options->frameTimes);
    const auto wallStart = std::chrono::steady_clock::now();
    FrameStats sum;
    std::int64_t frames = 0;
    // The game may quit before the planned end (the settings' quit button).
    while (frames < planned && !host.app().QuitRequested()) {
        // Computed from the frame count instead of added up, so rounding errors do not pile up
        // over a long run.
        const double now = static_cast<double>(frames) * kStep;
        if (bot) {
            // The bot decides from the world as the last step left it, and both its input and the
            // script's are handed over before the step of this frame.
            bot->Act(Observe(host.world(), now), input);
            host.Queue(input);
        }
        host.ApplyScript(now);
        host.world().Step(static_cast<float>(kStep));
        host.app().ReapOpeners();
        ++frames;
        if (watch) {
            // The step has passed, so the check carries the time at its end.
            watch->Check(now + kStep, host.app().QuitRequested());
        }
        if (options->frameTimes) {
            const FrameStats& s = host.world().stats();
            for (std::size_t p = 0; p < s.phaseMs.size(); ++p) {
                sum.phaseMs[p] += s.phaseMs[p];
            }
            sum.totalMs += s.totalMs;
        }
    }
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    auto summary = host.Summary(frames, static_cast<double>(frames) * kStep, wall);
    // A run can end with no frames, and the means below divide by their count.
    if (options->frameTimes && frames > 0) {
        // Mean cost of a frame by phase, in microseconds.
        static constexpr const char* kPhases[] = {"input",     "physics",     "update",
                                                  "sequences", "tweens",      "navigation",
                                                  "animation", "late_update", "end_of_frame"};
        nlohmann::json phases;
        const double n = static_cast<double>(frames);
        // kPhases is indexed along with phaseMs and needs a name for each entry, in the same
        // order. A phase that took 3 ms over 600 frames shows as 5.
        for (std::size_t p = 0; p < sum.phaseMs.size(); ++p) {
            phases[kPhases[p]] = sum.phaseMs[p] * 1000.0 / n;
        }
        phases["frame"] = sum.totalMs * 1000.0 / n;
        summary["frame_us"] = phases;
    }
    if (bot) {
        summary["bot"] = bot->Report();
        summary["invariants"] = watch->Report();
    }
    if (options->stateHash) {
        summary["state_hash"] = StateHash(host.world(), host.store());
    }
    std::puts(summary.dump().c_str());
    // The summary is already printed, so it is there even when the run ends in status 1 or 3. A
    // recording failure is reported ahead of a broken invariant.
    if (!host.FinishRecording(static_cast<double>(frames) * kStep, error)) {
        std::fprintf(stderr, "flexforge-sim: %s\n", error.c_str());
        return 1;
    }
    if (watch && !watch->Held()) {
        std::fprintf(stderr, "flexforge-sim: %s\n", watch->FirstBreak().c_str());
        return 3;
    }
    return 0;
}

}  // namespace ff::app
