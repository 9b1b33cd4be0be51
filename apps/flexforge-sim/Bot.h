#pragma once

#include "apps/flexforge-sim/BotView.h"
#include "apps/flexforge-sim/Script.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ff::app {

// The bot's own random stream, apart from the world's so a bot run keeps the game's draws.
class BotRandom {
  public:
    explicit BotRandom(std::uint64_t seed) : state_(seed ^ 0x9E3779B97F4A7C15ull) {}
    std::uint64_t Next();
    // In [0, 1).
    double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
    double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }
    // In [0, n); n > 0.
    std::size_t Index(std::size_t n) { return static_cast<std::size_t>(Next() % n); }
    bool Chance(double p) { return Unit() < p; }

  private:
    std::uint64_t state_;
};

// A player made of code: each frame it looks at the screen and answers with the input a person
// would give (touches, the joystick, keys, buttons pressed by name).
class Bot {
  public:
    virtual ~Bot() = default;
    virtual void Act(const BotView& view, std::vector<ScriptEvent>& input) = 0;
    // What the bot did, for the summary's bot section.
    virtual nlohmann::json Report() const = 0;
};

// "goal" or "monkey"; null for another name.
std::unique_ptr<Bot> MakeBot(const std::string& name, std::uint64_t seed);

// Input events as the script player takes them.
ScriptEvent PressEvent(double time, const std::string& button);
ScriptEvent TapEvent(double time, float x, float y);
ScriptEvent JoystickEvent(double time, float horizontal, float vertical);
ScriptEvent ReleaseEvent(double time);
ScriptEvent KeyEvent(double time, Key key, bool down);
ScriptEvent DragEvent(double time, glm::vec2 from, glm::vec2 to, double seconds);

// The joystick axes that walk towards `target` as the camera looks.
glm::vec2 AxesTowards(const BotView& view, glm::vec3 target);

}  // namespace ff::app
