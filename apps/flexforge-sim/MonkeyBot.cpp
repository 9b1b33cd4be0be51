/*
 * Plays by random input: whenever its pause runs out, Act draws one action from a seeded generator
 * and appends the matching script events. Once a quit is wanted it goes first, as long as the
 * screen offers a way to it. Each draw shifts all later ones, so adding, removing or reordering
 * draws changes what a given seed plays.
 */
#include "apps/flexforge-sim/MonkeyBot.h"

#include <iterator>

namespace ff::app {

namespace {
constexpr float kWidth = 540.f;
constexpr float kHeight = 960.f;
}  // namespace

void MonkeyBot::Act(const BotView& view, std::vector<ScriptEvent>& input) {
    if (view.time < nextAction_) {
        return;
    }
    nextAction_ = view.time + random_.Range(0.05, 1.0);
    // Pauses average about half a second, hence the 0.5: the chance per action is 1 in 28800,
    // which comes to roughly four hours. Once set, the flag stays set and no more draws are made
    // for it.
    quitting_ = quitting_ || random_.Chance(1.0 / kQuitMeanSeconds * 0.5);
    if (quitting_ && TryQuit(view, input)) {
        return;
    }
    const double roll = random_.Unit();
    if (roll < 0.4) {
        PressAny(view, input);
    } else if (roll < 0.6) {
        ++taps_;
        const glm::vec2 at = RandomPoint({0.0, 0.0}, {kWidth, kHeight});
        input.push_back(TapEvent(view.time, at.x, at.y));
    } else if (roll < 0.85) {
        ++walks_;
        if (random_.Chance(0.2)) {
            input.push_back(ReleaseEvent(view.time));
        } else {
            const glm::vec2 stick = RandomPoint({-1.0, -1.0}, {1.0, 1.0});
            input.push_back(JoystickEvent(view.time, stick.x, stick.y));
        }
    } else if (roll < 0.95) {
        ++drags_;
        const glm::vec2 from = RandomPoint({0.0, 0.0}, {kWidth, kHeight});
        const glm::vec2 to = RandomPoint({0.0, 0.0}, {kWidth, kHeight});
        input.push_back(DragEvent(view.time, from, to, random_.Range(0.1, 1.5)));
    } else {
        ++keys_;
        static constexpr Key kKeys[] = {Key::Space, Key::LeftShift, Key::Escape, Key::W};
        const Key key = kKeys[random_.Index(std::size(kKeys))];
        input.push_back(KeyEvent(view.time, key, true));
        // The release comes one frame later at 60 frames a second, so the key is not left held.
        input.push_back(KeyEvent(view.time + 1.0 / 60.0, key, false));
    }
}

glm::vec2 MonkeyBot::RandomPoint(glm::dvec2 lo, glm::dvec2 hi) {
    // Separate statements fix the draw order, which C++ leaves open for function arguments.
    const double y = random_.Range(lo.y, hi.y);
    const double x = random_.Range(lo.x, hi.x);
    return {static_cast<float>(x), static_cast<float>(y)};
}

void MonkeyBot::PressAny(const BotView& view, std::vector<ScriptEvent>& input) {
    std::vector<std::string> choices;
    for (const std::string& b : view.buttons) {
        if (b != kQuitButton && b != kClearButton) {
            choices.push_back(b);
        }
    }
    if (choices.empty()) {
        return;
    }
    const std::string& b = choices[random_.Index(choices.size())];
    ++presses_[b];
    input.push_back(PressEvent(view.time, b));
}

// Opens the settings and presses quit there; when the settings cannot open (a mini-game is on)
// it plays on and tries again later.
bool MonkeyBot::TryQuit(const BotView& view, std::vector<ScriptEvent>& input) {
    if (view.Shows(kQuitButton)) {
        ++presses_[kQuitButton];
        input.push_back(PressEvent(view.time, kQuitButton));
        return true;
    }
    // Only opens the settings; a later action finds the quit button and presses it.
    if (view.Shows("BtnSetting")) {
        input.push_back(PressEvent(view.time, "BtnSetting"));
        return true;
    }
    return false;
}

nlohmann::json MonkeyBot::Report() const {
    return {{"name", "monkey"}, {"presses", presses_}, {"taps", taps_},
            {"drags", drags_},  {"walks", walks_},     {"keys", keys_}};
}

}  // namespace ff::app
