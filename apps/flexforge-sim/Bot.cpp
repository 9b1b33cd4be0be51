/*
 * Supplies what the bots share: a random stream, the choice of a bot by name, builders for script
 * events, and the turn from a direction in the world into stick axes. The builders differ only in
 * the fields they fill in; the others keep ScriptEvent's defaults.
 */
#include "apps/flexforge-sim/Bot.h"

#include "apps/flexforge-sim/GoalBot.h"
#include "apps/flexforge-sim/MonkeyBot.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace ff::app {

std::uint64_t BotRandom::Next() {
    // splitmix64: small, fast and the same on every machine.
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::unique_ptr<Bot> MakeBot(const std::string& name, std::uint64_t seed) {
    if (name == "goal") {
        return std::make_unique<GoalBot>(seed);
    }
    if (name == "monkey") {
        return std::make_unique<MonkeyBot>(seed);
    }
    return nullptr;
}

namespace {
ScriptEvent At(double time, ScriptEvent::Kind kind) {
    ScriptEvent e;
    e.time = time;
    e.kind = kind;
    return e;
}
}  // namespace

ScriptEvent PressEvent(double time, const std::string& button) {
    ScriptEvent e = At(time, ScriptEvent::Kind::Press);
    e.name = button;
    return e;
}

ScriptEvent TapEvent(double time, float x, float y) {
    ScriptEvent e = At(time, ScriptEvent::Kind::Tap);
    e.x = x;
    e.y = y;
    return e;
}

ScriptEvent JoystickEvent(double time, float horizontal, float vertical) {
    ScriptEvent e = At(time, ScriptEvent::Kind::Joystick);
    // Rounding must not carry an axis past the stick's edge.
    e.x = std::clamp(horizontal, -1.f, 1.f);
    e.y = std::clamp(vertical, -1.f, 1.f);
    return e;
}

ScriptEvent ReleaseEvent(double time) {
    return At(time, ScriptEvent::Kind::JoystickRelease);
}

ScriptEvent KeyEvent(double time, Key key, bool down) {
    ScriptEvent e = At(time, down ? ScriptEvent::Kind::KeyDown : ScriptEvent::Kind::KeyUp);
    e.key = key;
    return e;
}

ScriptEvent DragEvent(double time, glm::vec2 from, glm::vec2 to, double seconds) {
    ScriptEvent e = At(time, ScriptEvent::Kind::Drag);
    e.x = from.x;
    e.y = from.y;
    e.x2 = to.x;
    e.y2 = to.y;
    e.duration = seconds;
    return e;
}

// Splits the direction, without its height, into a part to the camera's right and a part ahead of
// it. With the camera looking along +z, right is +x, so a target 3 away along x and 4 along z
// gives 0.6 and 0.8.
glm::vec2 AxesTowards(const BotView& view, glm::vec3 target) {
    glm::vec3 d = target - view.player;
    d.y = 0.f;
    // This close the direction has no meaning and normalizing could divide by zero, so the stick
    // is centred.
    if (glm::length(d) < 1e-3f) {
        return glm::vec2(0.f);
    }
    d = glm::normalize(d);
    const glm::vec3 f = view.cameraForward;
    const glm::vec3 right(f.z, 0.f, -f.x);
    return glm::vec2(glm::dot(d, right), glm::dot(d, f));
}

}  // namespace ff::app
