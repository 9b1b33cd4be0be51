/*
 * Turns the command line of the simulator or the window game into one Options value. ParseOptions
 * walks the arguments once, left to right, checks values as it reads them and stops at the first
 * bad one with a message in `error`. Rules that join two options wait until the walk is over, so
 * the order of the flags does not matter to them. ResolveDataDir then picks the save directory
 * from the result and the environment.
 */
#include "apps/flexforge-sim/Options.h"

#include "game/core/CurrencyManager.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace ff::app {

namespace {

// A finite number: strtod also reads "inf" and "nan".
bool ParseDouble(const std::string& s, double& out) {
    char* end = nullptr;
    // strtod sets errno on a range error but never clears it, so a value left from an earlier call
    // would fail a good number.
    errno = 0;
    out = std::strtod(s.c_str(), &end);
    // The end must be the string's end, so "12x" is refused; errno catches "1e999".
    return !s.empty() && end == s.c_str() + s.size() && errno == 0 && std::isfinite(out);
}

// Stricter than ParseDouble: from_chars takes no leading space or plus sign, and for an unsigned
// type no minus either. A number too large for T comes back as an error, and "12a" fails because
// parsing stops before the end.
template <typename T>
bool ParseInteger(const std::string& s, T& out) {
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

}  // namespace

std::string Usage(AppKind kind) {
    // The flags are listed by hand, so an option added to ParseOptions has to be added here too;
    // only the ad modes come from a shared text.
    if (kind == AppKind::Sim) {
        return "usage: flexforge-sim [--scene NAME] [--seconds T] [--seed N] [--data-dir DIR]\n"
               "                     [--clock \"YYYY-MM-DD HH:MM:SS\"]\n"
               "                     [--script FILE | --scenario NAME] [--set-int KEY=V]\n"
               "                     [--set-float KEY=V] [--set-string KEY=V] [--ads MODE]\n"
               "                     [--remote-config FILE|URL] [--network on|off|device]\n"
               "                     [--probe-url URL] [--release-feed FILE|URL] [--frame-times]\n"
               "                     [--bot goal|monkey] [--state-hash] [--record FILE]\n"
               "  --ads MODE: " +
               std::string(AdModesHelp());
    }
    return "usage: flexforge [--data-dir DIR] [--seed N] [--scene NAME] [--set-int KEY=V]\n"
           "                 [--clock \"YYYY-MM-DD HH:MM:SS\"]\n"
           "                 [--set-float KEY=V] [--set-string KEY=V] [--ads MODE]\n"
           "                 [--remote-config FILE|URL] [--network on|off|device]\n"
           "                 [--probe-url URL] [--release-feed FILE|URL]\n"
           "                 [--script FILE] [--screenshot FILE [--after SECONDS]]\n"
           "                 [--crowd in-view|spread]\n"
           "  --ads MODE: " +
           std::string(AdModesHelp());
}

std::optional<Options> ParseOptions(AppKind kind, const std::vector<std::string>& args,
                                    std::string& error) {
    // Starts from the defaults. When a flag is repeated the last value wins, except for the --set
    // options, which pile up in order.
    Options o;
    bool sawAfter = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument and moves `i` past it, so the loop does not read it as a flag.
        // Whatever stands there is taken: "--scene --seed" sets the scene to "--seed".
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + ": missing value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a bad argument later in the line still makes the
            // whole parse fail.
            o.help = true;
        } else if (a == "--scene") {
            if (!value(o.scene)) {
                return std::nullopt;
            }
        } else if (a == "--seed") {
            if (!value(v)) {
                return std::nullopt;
            }
            if (!ParseInteger(v, o.seed)) {
                error = "--seed: not a non-negative integer: \"" + v + "\"";
                return std::nullopt;
            }
        } else if (a == "--clock") {
            if (!value(v)) {
                return std::nullopt;
            }
            o.clock = game::CurrencyManager::ParseDateTime(v);
            if (!o.clock) {
                error = "--clock: not a local time \"YYYY-MM-DD HH:MM:SS\": \"" + v + "\"";
                return std::nullopt;
            }
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) {
                return std::nullopt;
            }
            // An empty path in Options means the default directory, so an empty argument is
            // refused here instead of silently choosing that.
            if (o.dataDir.empty()) {
                error = "--data-dir: empty path";
                return std::nullopt;
            }
        } else if (a == "--network") {
            if (!value(v)) {
                return std::nullopt;
            }
            if (v == "on") {
                o.network = Options::Network::On;
            } else if (v == "off") {
                o.network = Options::Network::Off;
            } else if (v == "device") {
                o.network = Options::Network::Device;
            } else {
                error = "--network: expected on, off or device, got \"" + v + "\"";
                return std::nullopt;
            }
        } else if (a == "--release-feed") {
            // An empty value is accepted and means the same as leaving the flag out: no feed.
            if (!value(o.releaseFeed)) {
                return std::nullopt;
            }
        } else if (a == "--probe-url") {
            if (!value(o.probeUrl)) {
                return std::nullopt;
            }
        } else if (a == "--remote-config") {
            if (!value(o.remoteConfig)) {
                return std::nullopt;
            }
            if (o.remoteConfig.empty()) {
                error = "--remote-config: empty file or address";
                return std::nullopt;
            }
        } else if (a == "--ads") {
            // The mode is parsed only if a value was there, so the missing-value message is not
            // overwritten.
            if (!value(v) || !ParseAdMode(v, o.ads, error)) {
                return std::nullopt;
            }
        } else if (a == "--set-int" || a == "--set-float" || a == "--set-string") {
            if (!value(v)) {
                return std::nullopt;
            }
            // Splits at the first equals sign, so "name=a=b" gives the key "name" and the text
            // "a=b". An empty key is refused; an empty value is fine for a string but fails the
            // number checks.
            const auto eq = v.find('=');
            if (eq == std::string::npos || eq == 0) {
                error = a + ": expected KEY=VALUE, got \"" + v + "\"";
                return std::nullopt;
            }
            StoreOverride s{StoreOverride::Type::String, v.substr(0, eq), v.substr(eq + 1)};
            if (a == "--set-int") {
                s.type = StoreOverride::Type::Int;
                if (!ParseInteger(s.text, s.intValue)) {
                    error = a + ": not a 32-bit integer: \"" + s.text + "\"";
                    return std::nullopt;
                }
            } else if (a == "--set-float") {
                s.type = StoreOverride::Type::Float;
                double d = 0;
                // The range is tested as a double, before the cast, because converting a value
                // beyond float's range is undefined. 1e39 is a valid double and is refused here.
                if (!ParseDouble(s.text, d) || std::fabs(d) > std::numeric_limits<float>::max()) {
                    error = a + ": not a 32-bit number: \"" + s.text + "\"";
                    return std::nullopt;
                }
                s.floatValue = static_cast<float>(d);
            }
            o.overrides.push_back(std::move(s));
        } else if (kind == AppKind::Sim && a == "--seconds") {
            if (!value(v)) {
                return std::nullopt;
            }
            // Both limits are allowed values, so 0 and kMaxRunSeconds themselves pass.
            if (!ParseDouble(v, o.seconds) || o.seconds < 0 || o.seconds > kMaxRunSeconds) {
                error = "--seconds: not a number from 0 to " + std::to_string(kMaxRunSeconds) +
                        ": \"" + v + "\"";
                return std::nullopt;
            }
            // Tells an explicit "--seconds 10" from the default, which is also 10.
            o.secondsGiven = true;
        } else if (a == "--script") {
            if (!value(o.scriptPath)) {
                return std::nullopt;
            }
        } else if (kind == AppKind::Sim && a == "--scenario") {
            if (!value(o.scenario)) {
                return std::nullopt;
            }
        } else if (kind == AppKind::Sim && a == "--frame-times") {
            o.frameTimes = true;
        } else if (kind == AppKind::Sim && a == "--bot") {
            if (!value(o.bot)) {
                return std::nullopt;
            }
            if (o.bot != "goal" && o.bot != "monkey") {
                error = "--bot: expected goal or monkey, got \"" + o.bot + "\"";
                return std::nullopt;
            }
        } else if (kind == AppKind::Sim && a == "--state-hash") {
            o.stateHash = true;
        } else if (kind == AppKind::Sim && a == "--record") {
            if (!value(o.recordPath)) {
                return std::nullopt;
            }
            if (o.recordPath.empty()) {
                error = "--record: empty path";
                return std::nullopt;
            }
        } else if (kind == AppKind::Window && a == "--screenshot") {
            if (!value(o.screenshotPath)) {
                return std::nullopt;
            }
        } else if (kind == AppKind::Window && a == "--after") {
            if (!value(v)) {
                return std::nullopt;
            }
            // Unlike --seconds, this has no upper limit beyond being finite.
            if (!ParseDouble(v, o.screenshotAfter) || o.screenshotAfter < 0) {
                error = "--after: not a non-negative number: \"" + v + "\"";
                return std::nullopt;
            }
            // The delay has a default of its own, so its value cannot show whether the flag was
            // given.
            sawAfter = true;
        } else if (kind == AppKind::Window && a == "--crowd") {
            if (!value(v)) {
                return std::nullopt;
            }
            if (v == "in-view") {
                o.crowd = CrowdPlace::InView;
            } else if (v == "spread") {
                o.crowd = CrowdPlace::Spread;
            } else {
                error = "--crowd: expected in-view or spread, got \"" + v + "\"";
                return std::nullopt;
            }
        } else {
            // A flag that belongs only to the other program ends up here as well, such as --bot in
            // the window game.
            error = a + ": unknown argument";
            return std::nullopt;
        }
    }
    // Tested after the loop, so the pair is caught whichever came first.
    if (!o.scriptPath.empty() && !o.scenario.empty()) {
        error = "--scenario: cannot be combined with --script";
        return std::nullopt;
    }
    if (sawAfter && o.screenshotPath.empty()) {
        error = "--after: only meaningful with --screenshot";
        return std::nullopt;
    }
    return o;
}

std::string ResolveDataDir(const Options& options) {
    if (!options.dataDir.empty()) {
        return options.dataDir;
    }
    // A variable set to nothing counts as unset; otherwise the path would become "/flexforge" at
    // the root. With XDG_DATA_HOME=/data the result is "/data/flexforge".
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::string(xdg) + "/flexforge";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::string(home) + "/.local/share/flexforge";
    }
    // With neither variable usable, the save goes in a directory relative to where the program was
    // started, so another start directory means another save.
    return ".flexforge";
}

}  // namespace ff::app
