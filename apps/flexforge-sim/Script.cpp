/*
 * Reads input scripts into time-sorted events and writes single events back as script lines.
 * LoadScript checks and reads the file, then hands its text to ParseScript, which works line by
 * line and gives up at the first bad one. The table in Commands drives both directions:
 * ParseScript looks a command up by name, FormatScriptLine by kind, and both walk its argument
 * letters. Failures come back as nullopt, with a message in error when parsing or loading.
 */
#include "apps/flexforge-sim/Script.h"

#include "apps/flexforge-sim/Options.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <system_error>

namespace ff::app {

namespace {

// A finite number: strtod also reads "inf" and "nan", and a time of nan would never come due.
bool Number(const std::string& s, double& out) {
    // The whole string must be used up: "12x" stops at the x and is refused. The empty string
    // needs its own test, since there end equals the start and the length is 0. The value is
    // written to out even when the result is false.
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && end == s.c_str() + s.size() && std::isfinite(out);
}

// Checked before the cast, which is undefined outside int.
bool Integer(const std::string& s, int& out) {
    // Going through double lets "3.0" and "1e3" pass as 3 and 1000, while "2.5" fails the trunc
    // test.
    double d = 0;
    if (!Number(s, d) || d != std::trunc(d) || d < std::numeric_limits<int>::min() ||
        d > std::numeric_limits<int>::max()) {
        return false;
    }
    out = static_cast<int>(d);
    return true;
}

// One letter stands for one argument, so the length of args is also the exact argument count:
// "inn" fits "0.5 touch-down 0 100 200".
struct Shape {
    ScriptEvent::Kind kind;
    const char* args;  // i = integer, n = number, k = key, s = name
};

// Give each kind one entry, because FormatScriptLine writes the first name it finds for a kind. A
// shape may hold at most five n, the count of number fields in an event, and the first two are
// always x and y.
const std::map<std::string, Shape>& Commands() {
    using K = ScriptEvent::Kind;
    static const std::map<std::string, Shape> table{
        {"touch-down", {K::TouchDown, "inn"}},
        {"touch-move", {K::TouchMove, "inn"}},
        {"touch-up", {K::TouchUp, "inn"}},
        {"tap", {K::Tap, "nn"}},
        {"drag", {K::Drag, "nnnnn"}},
        {"key-down", {K::KeyDown, "k"}},
        {"key-up", {K::KeyUp, "k"}},
        {"joystick", {K::Joystick, "nn"}},
        {"joystick-release", {K::JoystickRelease, ""}},
        {"press", {K::Press, "s"}},
        {"wait", {K::Wait, ""}},
    };
    return table;
}

}  // namespace

namespace {

// Names are matched exactly, case included, so "w" is not a key here.
const std::map<std::string, Key>& KeyNames() {
    static const std::map<std::string, Key> keys{
        {"W", Key::W},           {"A", Key::A},
        {"S", Key::S},           {"D", Key::D},
        {"Up", Key::Up},         {"Down", Key::Down},
        {"Left", Key::Left},     {"Right", Key::Right},
        {"Space", Key::Space},   {"Shift", Key::LeftShift},
        {"Escape", Key::Escape}, {"Enter", Key::Enter},
        {"F1", Key::F1},         {"F11", Key::F11},
    };
    return keys;
}

std::string NameOfKey(Key key) {
    for (const auto& [name, k] : KeyNames()) {
        if (k == key) {
            return name;
        }
    }
    return "";
}

// Enough digits for a float to read back to the same bits.
std::string Num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return buf;
}

// Seventeen significant digits do for a double what nine do for a float; the price is that 0.1 is
// written as 0.10000000000000001.
std::string Num(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

}  // namespace

std::optional<Key> KeyFromName(const std::string& name) {
    const auto it = KeyNames().find(name);
    if (it == KeyNames().end()) {
        return std::nullopt;
    }
    return it->second;
}

// The time written is the parameter; e.time is not used. A tap at 100, 200 with time 1.5 becomes
// "1.5 tap 100 200".
std::optional<std::string> FormatScriptLine(const ScriptEvent& e, double time) {
    for (const auto& [name, shape] : Commands()) {
        if (shape.kind != e.kind) {
            continue;
        }
        std::string line = Num(time) + " " + name;
        // The numbers come in this order in every command that has them.
        const std::string numbers[] = {Num(e.x), Num(e.y), Num(e.x2), Num(e.y2), Num(e.duration)};
        // Counts only the numbers, not the arguments: in "inn" the id takes no slot, so the first
        // n is still x.
        std::size_t n = 0;
        for (const char* a = shape.args; *a != '\0'; ++a) {
            line += ' ';
            switch (*a) {
                case 'i':
                    line += std::to_string(e.id);
                    break;
                case 'n':
                    line += numbers[n++];
                    break;
                case 'k':
                    line += NameOfKey(e.key);
                    break;
                default:
                    // A space would split the name into two words, # would start a comment, and an
                    // empty name would leave the line one argument short.
                    if (e.name.empty() || e.name.find_first_of(" \t\r\n#") != std::string::npos) {
                        return std::nullopt;  // a name the format cannot carry
                    }
                    line += e.name;
                    break;
            }
        }
        return line;
    }
    return std::nullopt;
}

// A repeated @seconds or @scene replaces the earlier one, and both may stand anywhere in the text.
// On success error is left as it was.
std::optional<Script> ParseScript(const std::string& text, const std::string& path,
                                  std::string& error) {
    Script script;
    script.path = path;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    // Reads lineNo when called, so the message names the line being parsed, counted from 1.
    auto fail = [&](const std::string& what) {
        error = path + ":" + std::to_string(lineNo) + ": " + what;
        return std::nullopt;
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        // The comment is cut before the split into words, so # ends the line even inside a word. A
        // carriage return counts as whitespace, so files with Windows line ends read the same.
        const auto hash = raw.find('#');
        std::istringstream words(hash == std::string::npos ? raw : raw.substr(0, hash));
        std::vector<std::string> w;
        for (std::string t; words >> t;) {
            w.push_back(t);
        }
        if (w.empty()) {
            continue;
        }
        if (w[0] == "@seconds") {
            // Number writes straight into script.seconds, which is harmless on a bad value because
            // the script is then dropped.
            if (w.size() != 2 || !Number(w[1], script.seconds) || script.seconds < 0 ||
                script.seconds > kMaxRunSeconds) {
                return fail("@seconds takes one number from 0 to " +
                            std::to_string(kMaxRunSeconds));
            }
            continue;
        }
        if (w[0] == "@scene") {
            if (w.size() != 2) {
                return fail("@scene takes one scene name");
            }
            script.scene = w[1];
            continue;
        }
        ScriptEvent e;
        e.line = lineNo;
        if (!Number(w[0], e.time) || e.time < 0) {
            return fail("expected a time in seconds, got \"" + w[0] + "\"");
        }
        // Also guards the w.size() - 2 below, which is unsigned and would wrap for a lone time.
        if (w.size() < 2) {
            return fail("missing command after the time");
        }
        const auto it = Commands().find(w[1]);
        if (it == Commands().end()) {
            return fail("unknown command \"" + w[1] + "\"");
        }
        e.kind = it->second.kind;
        const std::string shape = it->second.args;
        // "1 tap 5" leaves one word for the two letters of "nn" and is refused here, so the loop
        // below can index w without further checks.
        if (w.size() - 2 != shape.size()) {
            return fail("\"" + w[1] + "\" takes " + std::to_string(shape.size()) +
                        " arguments, got " + std::to_string(w.size() - 2));
        }
        // Holds the n arguments alone, in order, whatever other letters stand between them.
        std::vector<double> nums;
        for (std::size_t i = 0; i < shape.size(); ++i) {
            const std::string& arg = w[i + 2];
            switch (shape[i]) {
                case 'i':
                    if (!Integer(arg, e.id)) {
                        return fail("expected an integer id, got \"" + arg + "\"");
                    }
                    break;
                case 'n': {
                    double d = 0;
                    if (!Number(arg, d)) {
                        return fail("expected a number, got \"" + arg + "\"");
                    }
                    // Positions and axes are kept as floats.
                    if (std::fabs(d) > std::numeric_limits<float>::max()) {
                        return fail("number out of range: \"" + arg + "\"");
                    }
                    nums.push_back(d);
                    break;
                }
                case 'k': {
                    const auto k = KeyFromName(arg);
                    if (!k) {
                        return fail("unknown key \"" + arg + "\"");
                    }
                    e.key = *k;
                    break;
                }
                default:
                    e.name = arg;
                    break;
            }
        }
        auto num = [&](std::size_t i) { return static_cast<float>(nums[i]); };
        if (nums.size() >= 2) {
            e.x = num(0);
            e.y = num(1);
        }
        // The shape of drag has five n, so indexes 2 to 4 exist. The duration stays a double, and
        // 0 is allowed.
        if (e.kind == ScriptEvent::Kind::Drag) {
            e.x2 = num(2);
            e.y2 = num(3);
            e.duration = nums[4];
            if (e.duration < 0) {
                return fail("drag duration must not be negative");
            }
        }
        // Each axis is tested on its own, so (1, 1) passes although it is longer than 1. The test
        // sees the rounded float: 1.00000001 has become 1 and passes.
        if (e.kind == ScriptEvent::Kind::Joystick && (std::abs(e.x) > 1.f || std::abs(e.y) > 1.f)) {
            return fail("joystick axes must lie in [-1, 1]");
        }
        script.events.push_back(e);
    }
    // Lines may be written in any time order. Stability keeps file order among equal times, so a
    // touch-down and a touch-up both at 2 s still happen in that order. Each event keeps its
    // source line number through the sort.
    std::stable_sort(script.events.begin(), script.events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
    return script;
}

std::optional<Script> LoadScript(const std::string& path, std::string& error) {
    // A folder opens as a stream that reads as empty: it would run as a script of no lines.
    std::error_code ec;
    // With ec the check does not throw; if the path cannot be examined it gives false, and the
    // open below reports the failure.
    if (std::filesystem::is_directory(path, ec)) {
        error = path + ": cannot read the script (it is a folder)";
        return std::nullopt;
    }
    std::ifstream f(path);
    if (!f) {
        error = path + ": cannot read the script";
        return std::nullopt;
    }
    std::stringstream ss;
    // An empty file leaves ss in a failed state, but str() still gives "", which parses as a
    // script with no events.
    ss << f.rdbuf();
    return ParseScript(ss.str(), path, error);
}

}  // namespace ff::app
