/*
 * Turns what one frame shows into joystick moves, taps and button presses. Act first lets Observe
 * record the frame, which drops the target and the declined offers when the status changes, so it
 * has to run before any decision. In the status "Free" the bot then runs errands or walks to a
 * target; in another status it plays the matching row of ActivityPlays, or kUnknown. Decisions
 * last over many frames through timers in the view's seconds, and errands and activities share one
 * press timer.
 */
#include "apps/flexforge-sim/GoalBot.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

namespace ff::app {

namespace {

constexpr double kPressEvery = 0.3;  // a person's pace between two presses
constexpr double kStartWait = 6.0;   // an area that starts nothing by then is closed for now
constexpr double kClosedCoolDown = 120.0;
// Without half a metre of progress for this long the avatar walks off in a random direction for
// kDetourSeconds.
constexpr double kStuckSeconds = 3.0;
constexpr double kDetourSeconds = 1.5;
constexpr double kSampleEvery = 60.0;
constexpr double kOverstay = 120.0;  // past its leave time an activity is left by any exit

// The gym as a player learns it: the arena east of the first map, the gate to the second map
// and the doors to the third, each passed through its middle.
struct Door {
    glm::vec3 centre, nearSide, farSide;  // the sides as seen walking from the zone left
};
constexpr int kArena = 0;
// Within this of a door's centre the avatar walks on through it: a fast avatar's step may carry
// it past the near side, and turning back there would have it pace to and fro for good.
constexpr float kDoorPass = 5.f;
// x is tested first, so anything east of 40.5 is the arena whatever its z. A point on a border
// belongs to the farther map: z = 40 is zone 2.
int Zone(glm::vec3 p) {
    if (p.x > 40.5f) {
        return kArena;
    }
    return p.z < 40.f ? 1 : (p.z < 120.f ? 2 : 3);
}
// The arena needs no map of its own: it is open as soon as the first map is.
int MapOfZone(int zone) {
    return zone == kArena ? 1 : zone;
}
// The chain of zones: arena, 1, 2, 3.
int Rank(int zone) {
    return zone == kArena ? 0 : zone;
}
// The two zones must be neighbours in the chain. The lower one picks the door, whose sides are
// written for walking up the chain and swapped for walking down: from 2 to 1 gives the door at z =
// 40 with its near side at 44 and its far side at 36.
Door DoorBetween(int from, int to) {
    const bool up = Rank(to) > Rank(from);
    const int low = up ? from : to;
    Door d;
    if (low == kArena) {
        d = {{40.5f, 0.f, 0.f}, {46.f, 0.f, 0.f}, {36.f, 0.f, 0.f}};
    } else if (low == 1) {
        d = {{0.f, 0.f, 40.f}, {0.f, 0.f, 36.f}, {0.f, 0.f, 44.f}};
    } else {
        d = {{0.f, 0.f, 120.f}, {0.f, 0.f, 116.f}, {0.f, 0.f, 124.f}};
    }
    if (!up) {
        std::swap(d.nearSide, d.farSide);
    }
    return d;
}
// The inverse of Rank, for ranks 0 to 3.
int ZoneAfter(int rank) {
    return rank == 0 ? kArena : rank;
}

float Flat(glm::vec3 a, glm::vec3 b) {
    a.y = b.y = 0.f;
    return glm::length(a - b);
}

// The next point to walk to on the way to `target`.
glm::vec3 Waypoint(glm::vec3 player, glm::vec3 target) {
    const int here = Zone(player);
    const int there = Zone(target);
    if (here == there) {
        return target;
    }
    // Zones are crossed one at a time. From z = 0 to a target at z = 130 the avatar heads for z =
    // 36, switches to z = 44 once past 35, and from z = 40 on counts as in zone 2, so the door at
    // 120 comes next.
    const int step = Rank(there) > Rank(here) ? 1 : -1;
    const Door door = DoorBetween(here, ZoneAfter(Rank(here) + step));
    return Flat(player, door.centre) < kDoorPass ? door.farSide : door.nearSide;
}

// The order is the priority, and a choice whose chance fails hands over to the next one shown:
// half the time BtnClaimWin is turned down and BtnNoThanksWin is pressed in its place.
const std::vector<ActivityPlay::Choice> kDuelChoices = {
    {"BtnSkipWait", 0.3},
    {"BtnCloseWait", 1.0},
    {"BtnFight", 1.0, nullptr, true},
    {"BtnClaimWin", 0.5, "win"},
    {"BtnNoThanksWin", 1.0, "win"},
    {"BtnRematch", 0.2, "loss", true},
    {"BtnNoThanksLose", 1.0, "loss"},
    {"BtnSkill", 0.5},
};

// With no coolDown given, a training spot can be chosen again at once.
const ActivityPlay kTraining = {
    .status = "Train",
    .areaType = "Train",
    .choices = {{"BtnFreeEnergy", 0.5}, {"BtnMoreEnergy", 0.5}},
    .rapidButton = "BtnTapToSpeed",
    .rapidEvery = 0.2,
    .leaveAfter = 90.0,
    .leaveButton = "BtnEndTrain",
    .leavesWhenBroke = true,
};

}  // namespace

// Observe recognises training by its place as the first row, so kTraining has to stay there. The
// rows are built once, on the first call, and keep their addresses, which PlayOfStatus hands out.
// That call copies constants set up at start-up and must come after them.
const std::vector<ActivityPlay>& ActivityPlays() {
    static const std::vector<ActivityPlay> plays = {
        kTraining,
        {.status = "Boxing",
         .areaType = "Boxing",
         .choices = kDuelChoices,
         .tapEvery = 0.25,
         .coolDown = 100.0},
        {.status = "Slap",
         .areaType = "Slapking",
         .choices = kDuelChoices,
         .rapidButton = "BtnSlap",
         .rapidEvery = 0.9,
         .coolDown = 100.0},
        {.status = "Sumo",
         .areaType = "Sumo",
         .choices = kDuelChoices,
         .rapidButton = "BtnPush",
         .rapidEvery = 0.1,
         .coolDown = 100.0},
        {.status = "IO",
         .areaType = "IO",
         .choices = {{"BtnStartPower", 0.3},
                     {"BtnStartSpeed", 0.3},
                     {"BtnStartNoBooster", 1.0},
                     {"BtnRevive", 0.3},
                     {"BtnNoRevive", 1.0},
                     {"BtnClaimIO", 0.5},
                     {"BtnNoThanksIO", 1.0},
                     {"BtnX2Power", 0.1},
                     {"BtnX2Speed", 0.1}},
         .roams = true,
         .leaveAfter = 45.0,
         .leaveButton = "BtnEndIO",
         .coolDown = 60.0},
        {.status = "FreeForAll",
         .areaType = "FreeForAll",
         .choices = {},
         .rapidButton = "BtnAttackFreeForAll",
         .rapidEvery = 0.4,
         .roams = true,
         .leaveAfter = 60.0,
         .leaveButton = "BtnEndFreeForAll",
         .coolDown = 100.0},
    };
    return plays;
}

// Earlier rows go first when several are due. The names in presses are matched as beginnings, so
// one entry can cover a whole list of numbered buttons.
const std::vector<Errand>& Errands() {
    static const std::vector<Errand> errands = {
        {"BtnDailyTask", 300.0, {{"BtnReceived", 1.0}}, "BtnCloseDailyTask"},
        {"BtnShop",
         600.0,
         {{"BtnBuy", 0.5}, {"BtnSelectTop", 0.5}, {"BtnSelectPet", 0.5}, {"BtnTabPet", 0.5}},
         "BtnCloseShop"},
    };
    return errands;
}

namespace {

// The offers the gym's stands open when the avatar stops on them: free ones taken, about half
// the advert ones.
const std::vector<ActivityPlay::Choice> kStandOffers = {
    {"BtnFree", 1.0}, {"BtnClaim", 0.5}, {"BtnNothanks", 1.0}};

const ActivityPlay* PlayOfStatus(const std::string& status) {
    for (const ActivityPlay& p : ActivityPlays()) {
        if (status == p.status) {
            return &p;
        }
    }
    return nullptr;
}

// An activity the bot has no row for: it fights, takes no offer and leaves by the first exit.
const ActivityPlay kUnknown = {
    .status = "",
    .areaType = "",
    .choices = {{"BtnFight", 1.0},
                {"BtnNoThanks", 1.0},
                {"BtnNoThanksWin", 1.0},
                {"BtnNoThanksLose", 1.0}},
    .tapEvery = 0.5,
    .roams = true,
    .coolDown = 300.0,
};

// Buttons already pressed or turned down still count here, so a popup keeps the bot busy until it
// is gone from the screen.
bool ShowsAny(const BotView& view, const std::vector<ActivityPlay::Choice>& choices) {
    for (const ActivityPlay::Choice& c : choices) {
        for (const std::string& b : view.buttons) {
            // rfind from position 0 tests the beginning only: "BtnClaim" also matches
            // "BtnClaimWin".
            if (b.rfind(c.button, 0) == 0) {
                return true;
            }
        }
    }
    return false;
}

// A pickup target is a copied position, not an object, so it is taken as still there while some
// pickup lies within half a metre of it.
bool PickupAt(const BotView& view, glm::vec3 point) {
    return std::any_of(view.pickups.begin(), view.pickups.end(),
                       [&](glm::vec3 p) { return Flat(p, point) < 0.5f; });
}

// The words are found anywhere in the name and case matters: "BtnEndTrain" matches, "BtnNothanks"
// does not. Only the exact name "BtnQuit" is barred.
bool LooksLikeExit(std::string_view button) {
    for (std::string_view word : {"End", "NoThanks", "Close", "NoRevive", "Quit"}) {
        if (button.find(word) != std::string_view::npos && button != "BtnQuit") {
            return true;
        }
    }
    return false;
}

}  // namespace

void GoalBot::Act(const BotView& view, std::vector<ScriptEvent>& input) {
    if (!view.inGym) {
        return;
    }
    Observe(view);
    if (view.status == "Free") {
        if (!RunErrands(view, input)) {
            Roam(view, input);
        }
        return;
    }
    const ActivityPlay* play = PlayOfStatus(view.status);
    Play(view, play != nullptr ? *play : kUnknown, input);
}

void GoalBot::Observe(const BotView& view) {
    if (view.status != status_) {
        if (!status_.empty()) {
            // Each change of status counts as a session of the new one, "Free" included; the first
            // status seen does not.
            ++sessions_[view.status];
        }
        // The cool-down goes to the area Roam last headed for, and only on the way back to "Free":
        // boxing that ends at t = 300 closes its area until 400. currentArea_ is empty after a
        // walk to a pickup, and then no area is charged.
        if (status_ != "Free" && view.status == "Free" && !currentArea_.empty()) {
            if (const ActivityPlay* p = PlayOfStatus(status_)) {
                coolUntil_[currentArea_] = view.time + p->coolDown;
                lastPlayed_[currentArea_] = view.time;
                // True after training and false after a listed mini-game, which makes Choose
                // alternate between the two.
                trainedSinceGame_ = p == &ActivityPlays().front();
            }
        }
        status_ = view.status;
        statusSince_ = view.time;
        target_.reset();
        arrivedAt_ = -1.0;
        declined_.clear();
    }
    player_ = view.player;
    // The whole time since the last observed frame goes to the status seen now, a stretch outside
    // the gym included.
    secondsIn_[view.status] += view.time - lastTime_;
    lastTime_ = view.time;
    // lastMap_ starts at 0 and lastModel_ at -1, so the starting values are logged as the first
    // milestones. The map is logged only when it grows, the model on a change either way.
    if (view.map > lastMap_) {
        milestones_.push_back({{"t", view.time}, {"what", "map"}, {"value", view.map}});
        lastMap_ = view.map;
    }
    if (view.model != lastModel_) {
        milestones_.push_back({{"t", view.time}, {"what", "model"}, {"value", view.model}});
        lastModel_ = view.model;
    }
    if (view.time >= nextSample_) {
        nextSample_ = view.time + kSampleEvery;
        // A row is a plain array in the order time, energy, gems, power.
        timeline_.push_back({view.time, view.energy, view.gems, view.power});
    }
}

void GoalBot::Roam(const BotView& view, std::vector<ScriptEvent>& input) {
    // A target is kept over many frames: it is chosen, walked to, and then either eaten or waited
    // on. When an activity starts, the status changes and Observe drops the target, so the waiting
    // below covers only a ring that has started nothing.
    if (!target_) {
        target_ = Choose(view);
        // Progress is measured anew, or the short distance left to the last target would make this
        // walk look stuck.
        bestDistance_ = 1e9f;
        lastProgress_ = view.time;
        if (!target_) {
            Stop(view, input);
            return;
        }
        currentArea_ = target_->area;
    }
    if (target_->area.empty() && !PickupAt(view, target_->point)) {
        target_.reset();  // eaten, on the way or by someone passing
        return;
    }
    const float distance = Flat(view.player, target_->point);
    if (distance > target_->reach) {
        // Being pushed off the ring restarts the wait.
        arrivedAt_ = -1.0;
        Walk(view, Waypoint(view.player, target_->point), input);
        return;
    }
    if (target_->area.empty()) {
        target_.reset();  // on the pickup: it is eaten this frame or the next
        return;
    }
    if (arrivedAt_ < 0.0) {
        arrivedAt_ = view.time;
        Stop(view, input);  // letting go on the ring starts the area's activity
    } else if (view.time - arrivedAt_ > kStartWait) {
        // Arriving at t = 100 with nothing started closes the area from just after 106 until about
        // 226, so Choose turns to another one.
        coolUntil_[target_->area] = view.time + kClosedCoolDown;
        target_.reset();
    }
}

// Stand offers, then an errand's screen: true while the bot is busy with them.
bool GoalBot::RunErrands(const BotView& view, std::vector<ScriptEvent>& input) {
    // Judged by what is on screen, so Act does not let the avatar roam under an open popup, even
    // in frames where the press timer allows no press.
    const bool busy = ShowsAny(view, kStandOffers) ||
                      std::any_of(Errands().begin(), Errands().end(),
                                  [&](const Errand& e) { return view.Shows(e.closer); });
    if (!busy) {
        visited_.clear();  // every popup is closed: the next one is a new visit
    }
    if (view.time < nextPress_) {
        return busy;
    }
    // The timer moves on even if nothing gets pressed, so this sets how often the screen is looked
    // at too.
    nextPress_ = view.time + kPressEvery;
    if (PressFirst(view, kStandOffers, input)) {
        Stop(view, input);
        return true;
    }
    for (const Errand& e : Errands()) {
        if (view.Shows(e.closer)) {
            // One button a turn; once none is left that has not been pressed or turned down, the
            // screen is closed.
            if (!PressFirst(view, e.presses, input)) {
                Press(view, e.closer, input);
            }
            return true;
        }
    }
    for (const Errand& e : Errands()) {
        // A missing entry is created as 0, so each errand is due from the start. While its opener
        // is hidden the time is not moved and the errand stays due.
        double& next = nextErrand_[e.opener];
        if (view.time >= next && view.Shows(e.opener)) {
            next = view.time + e.every;
            Stop(view, input);
            Press(view, e.opener, input);
            return true;
        }
    }
    return busy;
}

// The first shown button starting with a choice's name not pressed or turned down this visit.
bool GoalBot::PressFirst(const BotView& view, const std::vector<ActivityPlay::Choice>& choices,
                         std::vector<ScriptEvent>& input) {
    for (const ActivityPlay::Choice& c : choices) {
        for (const std::string& b : view.buttons) {
            if (b.rfind(c.button, 0) != 0 || visited_.count(b) != 0) {
                continue;
            }
            // Marked before the chance is drawn, so a refusal holds for the visit. Drawn again at
            // every turn, a chance of 0.5 would soon become a near certainty.
            visited_.insert(b);
            if (random_.Chance(c.chance)) {
                Press(view, b, input);
                return true;
            }
        }
    }
    return false;
}

std::optional<GoalBot::Target> GoalBot::Choose(const BotView& view) {
    // After training a mini-game comes first. Otherwise the bot fetches energy if a repetition
    // cannot be paid, then trains, and falls back on a mini-game when no training spot is open. No
    // result makes Roam let go of the joystick.
    if (trainedSinceGame_) {
        if (auto game = MiniGame(view)) {
            return game;
        }
    }
    if (view.energy < view.repetitionCost && !view.pickups.empty()) {
        const auto nearest = std::min_element(
            view.pickups.begin(), view.pickups.end(),
            [&](glm::vec3 a, glm::vec3 b) { return Flat(a, view.player) < Flat(b, view.player); });
        // Only the nearest pickup is considered, and it is not worth passing a door for.
        if (Zone(*nearest) == Zone(view.player)) {
            return Target{*nearest, 0.8f, ""};
        }
    }
    if (auto spot = TrainingSpot(view)) {
        return spot;
    }
    return MiniGame(view);
}

bool GoalBot::Reachable(const BotView& view, const BotView::Area& area) const {
    const auto cool = coolUntil_.find(area.name);
    // Each limit includes its own value: power equal to powerToUnlock is enough, and an area
    // cooling until 226 is open at 226.
    return view.power >= static_cast<float>(area.powerToUnlock) &&
           MapOfZone(Zone(area.position)) <= view.map &&
           (cool == coolUntil_.end() || cool->second <= view.time);
}

std::optional<GoalBot::Target> GoalBot::TrainingSpot(const BotView& view) const {
    const BotView::Area* best = nullptr;
    for (const BotView::Area& a : view.areas) {
        // The spot asking for the most power wins; on a tie the one listed first stays.
        if (a.type == kTraining.areaType && Reachable(view, a) &&
            (best == nullptr || a.powerToUnlock > best->powerToUnlock)) {
            best = &a;
        }
    }
    if (best == nullptr) {
        return std::nullopt;
    }
    // Half the radius brings the avatar well inside the ring before it stops: 1.5 m from the
    // centre for a radius of 3.
    return Target{best->position, best->radius * 0.5f, best->name};
}

// The open mini-game played longest ago.
std::optional<GoalBot::Target> GoalBot::MiniGame(const BotView& view) const {
    const BotView::Area* best = nullptr;
    double bestPlayed = 0.0;
    for (const BotView::Area& a : view.areas) {
        if (a.type == kTraining.areaType || a.type == "Free" || !Reachable(view, a)) {
            continue;
        }
        const auto it = lastPlayed_.find(a.name);
        // A game never played counts as -1, before any real time, so new games come first and the
        // rest then take turns.
        const double played = it == lastPlayed_.end() ? -1.0 : it->second;
        if (best == nullptr || played < bestPlayed) {
            best = &a;
            bestPlayed = played;
        }
    }
    if (best == nullptr) {
        return std::nullopt;
    }
    return Target{best->position, best->radius * 0.5f, best->name};
}

void GoalBot::Walk(const BotView& view, glm::vec3 waypoint, std::vector<ScriptEvent>& input) {
    const float d = Flat(view.player, waypoint);
    // Gains under half a metre do not count, so jitter against a wall cannot pass for progress.
    if (d < bestDistance_ - 0.5f) {
        bestDistance_ = d;
        lastProgress_ = view.time;
    }
    glm::vec2 axes = AxesTowards(view, waypoint);
    if (view.time < detourUntil_) {
        return;  // the detour's own direction holds
    }
    if (view.time - lastProgress_ > kStuckSeconds) {
        ++detours_;
        detourUntil_ = view.time + kDetourSeconds;
        lastProgress_ = view.time + kDetourSeconds;
        // The random walk may lead away from the waypoint, so the best distance so far no longer
        // serves as a measure.
        bestDistance_ = 1e9f;
        const double angle = random_.Range(0.0, 6.2831853);
        axes = glm::vec2(std::cos(angle), std::sin(angle));
    }
    // A thumb holds still between small corrections.
    if (glm::length(axes - axes_) > 0.05f || axesAt_ < 0.0) {
        // A negative axesAt_ means the thumb is off the stick, and the first move after a Stop is
        // then sent however small the change.
        axes_ = axes;
        axesAt_ = view.time;
        input.push_back(JoystickEvent(view.time, axes.x, axes.y));
    }
}

void GoalBot::Stop(const BotView& view, std::vector<ScriptEvent>& input) {
    // Sends one release for each hold, so it can be called in every idle frame.
    if (axesAt_ >= 0.0) {
        input.push_back(ReleaseEvent(view.time));
        axesAt_ = -1.0;
        axes_ = glm::vec2(0.f);
    }
}

void GoalBot::Press(const BotView& view, const std::string& button,
                    std::vector<ScriptEvent>& input) {
    ++presses_[button];
    input.push_back(PressEvent(view.time, button));
}

void GoalBot::Play(const BotView& view, const ActivityPlay& play, std::vector<ScriptEvent>& input) {
    const double in = view.time - statusSince_;
    // Rapid presses and taps run on timers of their own, so one frame can carry both and a choice
    // as well.
    if (play.rapidButton != nullptr && view.time >= nextRapid_ && view.Shows(play.rapidButton)) {
        // The random factor varies the rhythm: 0.2 s becomes 0.16 to 0.32 s.
        nextRapid_ = view.time + play.rapidEvery * random_.Range(0.8, 1.6);
        Press(view, play.rapidButton, input);
    }
    if (play.tapEvery > 0.0 && view.time >= nextTap_) {
        nextTap_ = view.time + play.tapEvery;
        input.push_back(TapEvent(view.time, 270.f, 300.f));
    }
    if (play.roams) {
        // Roaming borrows the detour timer to hold each random direction for 1 to 3 seconds.
        // Setting axesAt_ marks the stick as held, so that a later Stop releases it.
        if (view.time >= detourUntil_) {
            detourUntil_ = view.time + random_.Range(1.0, 3.0);
            const double angle = random_.Range(0.0, 6.2831853);
            input.push_back(JoystickEvent(view.time, static_cast<float>(std::cos(angle)),
                                          static_cast<float>(std::sin(angle))));
            axesAt_ = view.time;
        }
    }
    if (view.time < nextPress_) {
        return;
    }
    nextPress_ = view.time + kPressEvery;
    // Choices come before the ways out, so a claim on screen is answered before the bot leaves.
    if (PressChoice(view, play, input)) {
        return;
    }
    if (play.leaveAfter > 0.0 && in > play.leaveAfter && view.Shows(play.leaveButton)) {
        Press(view, play.leaveButton, input);
        return;
    }
    // The first 5 seconds are left alone even when energy is short.
    if (play.leavesWhenBroke && view.energy < view.repetitionCost && in > 5.0 &&
        view.Shows(play.leaveButton)) {
        Press(view, play.leaveButton, input);  // nothing left to train with
        return;
    }
    // Counts from leaveAfter, or from the start where that is 0: training is forced out after 210
    // s, boxing after 120 s.
    if (in > play.leaveAfter + kOverstay) {
        Leave(view, input);
    }
}

// The first shown choice, unless its chance failed: an offer turned down stays turned down for
// the rest of the session.
bool GoalBot::PressChoice(const BotView& view, const ActivityPlay& play,
                          std::vector<ScriptEvent>& input) {
    for (const ActivityPlay::Choice& c : play.choices) {
        if (!view.Shows(c.button) || declined_.count(c.button) != 0) {
            continue;
        }
        if (!random_.Chance(c.chance)) {
            // Holds until the status changes; the loop goes on to the next choice in the same
            // frame.
            declined_.insert(c.button);
            continue;
        }
        // A result is logged only while a match is open, so several closing buttons count it once.
        // BtnRematch logs the loss first and then opens the next match below; the other order
        // would close the new match at once.
        if (c.outcome != nullptr && matchOn_) {
            matchOn_ = false;
            results_.push_back({{"activity", view.status},
                                {"t", view.time},
                                {"power", view.power},
                                {"opponent", view.opponentPower},
                                {"won", std::string_view(c.outcome) == "win"}});
        }
        matchOn_ = matchOn_ || c.startsMatch;
        Press(view, c.button, input);
        return true;
    }
    return false;
}

// Overstayed: the first shown button that looks like a way out.
void GoalBot::Leave(const BotView& view, std::vector<ScriptEvent>& input) {
    // The set is sorted, so the first match is the first by name. The press repeats at the press
    // pace until the status changes, and each one is counted.
    for (const std::string& b : view.buttons) {
        if (LooksLikeExit(b)) {
            ++stuckLeaves_;
            Press(view, b, input);
            return;
        }
    }
}

nlohmann::json GoalBot::Report() const {
    // Stays null in the report when there is no target; positions are given as x and z only.
    nlohmann::json target = nullptr;
    if (target_) {
        target = {{"area", target_->area.empty() ? "pickup" : target_->area},
                  {"at", {target_->point.x, target_->point.z}}};
    }
    return {{"target", target},
            {"player", {player_.x, player_.z}},
            {"name", "goal"},
            {"seconds_in", secondsIn_},
            {"sessions", sessions_},
            {"presses", presses_},
            {"results", results_},
            {"timeline", timeline_},
            {"milestones", milestones_},
            {"detours", detours_},
            {"overstays", stuckLeaves_}};
}

}  // namespace ff::app
