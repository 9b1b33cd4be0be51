#pragma once

#include "apps/flexforge-sim/Bot.h"

#include <glm/vec2.hpp>

#include <map>

namespace ff::app {

// Presses whatever is shown at random, taps and drags anywhere, walks anywhere, and now and then
// quits the game from its settings.
class MonkeyBot final : public Bot {
  public:
    explicit MonkeyBot(std::uint64_t seed) : random_(seed) {}
    void Act(const BotView& view, std::vector<ScriptEvent>& input) override;
    nlohmann::json Report() const override;

    // A quit is tried about once in this many seconds of play.
    static constexpr double kQuitMeanSeconds = 4.0 * 3600.0;
    // Taken from the settings only on purpose, not by a random press.
    static constexpr const char* kQuitButton = "BtnQuit";
    static constexpr const char* kClearButton = "BtnClearData";

  private:
    void PressAny(const BotView& view, std::vector<ScriptEvent>& input);
    bool TryQuit(const BotView& view, std::vector<ScriptEvent>& input);
    // A point of the box from lo to hi, y drawn before x (the order the runs were made with).
    glm::vec2 RandomPoint(glm::dvec2 lo, glm::dvec2 hi);

    BotRandom random_;
    double nextAction_ = 0.0;
    bool quitting_ = false;
    std::map<std::string, int> presses_;
    int taps_ = 0;
    int drags_ = 0;
    int walks_ = 0;
    int keys_ = 0;
};

}  // namespace ff::app
