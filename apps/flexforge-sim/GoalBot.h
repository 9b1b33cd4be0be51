#pragma once

#include "apps/flexforge-sim/Bot.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace ff::app {

// How the goal bot plays one activity once it has started: the buttons it presses on that
// activity's screens (first shown one whose chance comes up), a button it keeps pressing, taps,
// walking about, and when it leaves. A new activity is one more row of `ActivityPlays()`.
struct ActivityPlay {
    struct Choice {
        const char* button;
        double chance;                  // of pressing it when it is the first shown choice
        const char* outcome = nullptr;  // "win" or "loss": what pressing it tells of the match
        bool startsMatch = false;       // a new match begins with the press
    };
    const char* status;    // the activity's name, as the game names it
    const char* areaType;  // the kind of area that starts it
    std::vector<Choice> choices;
    const char* rapidButton = nullptr;  // pressed over and over while shown
    double rapidEvery = 0.0;
    double tapEvery = 0.0;    // taps mid-screen this often; 0: never
    bool roams = false;       // walks about while it plays
    double leaveAfter = 0.0;  // presses `leaveButton` after this long; 0: never
    const char* leaveButton = nullptr;
    bool leavesWhenBroke = false;  // leaves once a repetition cannot be paid
    double coolDown = 0.0;         // seconds before the bot comes back to it
};
const std::vector<ActivityPlay>& ActivityPlays();

// Something the goal bot does in the gym between activities: it opens a screen from the main
// panel now and then, presses the first shown button that starts with one of `presses` (each
// at most once a visit, a press taken or turned down by its chance), then closes the screen.
struct Errand {
    const char* opener;
    double every;  // seconds between two visits
    std::vector<ActivityPlay::Choice> presses;
    const char* closer;
};
const std::vector<Errand>& Errands();

// Plays as a person would: trains until the next activity opens, plays every mini-game that
// is open in turn, takes about half the offers, picks up energy when it is short, and walks
// through the gates as the maps open.
class GoalBot final : public Bot {
  public:
    explicit GoalBot(std::uint64_t seed) : random_(seed) {}
    void Act(const BotView& view, std::vector<ScriptEvent>& input) override;
    nlohmann::json Report() const override;

  private:
    struct Target {
        glm::vec3 point{0.f};
        float reach = 1.f;
        std::string area;  // empty: a pickup
    };

    void Observe(const BotView& view);
    void Roam(const BotView& view, std::vector<ScriptEvent>& input);
    bool RunErrands(const BotView& view, std::vector<ScriptEvent>& input);
    bool PressFirst(const BotView& view, const std::vector<ActivityPlay::Choice>& choices,
                    std::vector<ScriptEvent>& input);
    void Play(const BotView& view, const ActivityPlay& play, std::vector<ScriptEvent>& input);
    std::optional<Target> Choose(const BotView& view);
    std::optional<Target> TrainingSpot(const BotView& view) const;
    std::optional<Target> MiniGame(const BotView& view) const;
    bool Reachable(const BotView& view, const BotView::Area& area) const;
    void Walk(const BotView& view, glm::vec3 waypoint, std::vector<ScriptEvent>& input);
    void Stop(const BotView& view, std::vector<ScriptEvent>& input);
    void Press(const BotView& view, const std::string& button, std::vector<ScriptEvent>& input);
    bool PressChoice(const BotView& view, const ActivityPlay& play,
                     std::vector<ScriptEvent>& input);
    void Leave(const BotView& view, std::vector<ScriptEvent>& input);

    BotRandom random_;
    std::optional<Target> target_;
    double arrivedAt_ = -1.0;    // when the avatar stopped on the target's ring
    double lastProgress_ = 0.0;  // the last time the distance to the waypoint shrank
    float bestDistance_ = 1e9f;
    double detourUntil_ = -1.0;
    glm::vec2 axes_{0.f};
    double axesAt_ = -1.0;
    double nextPress_ = 0.0;
    double nextRapid_ = 0.0;
    double nextTap_ = 0.0;
    std::string status_;
    double statusSince_ = 0.0;
    bool trainedSinceGame_ = false;
    std::map<std::string, double> coolUntil_;   // by area name
    std::map<std::string, double> lastPlayed_;  // by area name
    std::string currentArea_;
    std::set<std::string> declined_;  // offers turned down in this session
    std::set<std::string> visited_;   // an errand's buttons pressed or turned down this visit
    std::map<std::string, double> nextErrand_;  // by opener
    bool matchOn_ = false;  // a match has begun and its result is not counted yet
    // What the report gives.
    std::map<std::string, double> secondsIn_;
    std::map<std::string, int> sessions_;
    std::map<std::string, int> presses_;
    nlohmann::json results_ = nlohmann::json::array();
    nlohmann::json timeline_ = nlohmann::json::array();
    nlohmann::json milestones_ = nlohmann::json::array();
    int lastMap_ = 0;
    int lastModel_ = -1;
    double nextSample_ = 0.0;
    double lastTime_ = 0.0;
    glm::vec3 player_{0.f};
    int detours_ = 0;
    int stuckLeaves_ = 0;
};

}  // namespace ff::app
