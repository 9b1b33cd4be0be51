/*
 * Tests the loading of animator controller files from both sides: what must be refused, and what
 * the shipped files must contain. A table of broken texts goes through the parser in memory, and
 * each must raise an AnimationContentError that names the file and the faulty entry. Further tests
 * cover malformed JSON, missing paths and a folder with one bad file, using a temporary directory.
 * Last, the shipped library is loaded and compared with a table of the parameters, states and
 * events that the game's logic relies on, so renaming one in a content file fails here.
 */
#include "engine/animation/AnimatorControllerLoader.h"

#include <gtest/gtest.h>

#include "tests/engine/animation/ShippedControllers.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using ff::AnimationContentError;
using ff::AnimatorParameterType;

using fftest::kShipped;

// Builds a controller file around the given lists, so each case shows only what is wrong.
std::string File(const std::string& parameters, const std::string& states,
                 const std::string& transitions, const std::string& defaultState = "\"Idle\"") {
    // The pieces are pasted in as raw JSON, so lists need their own commas and defaultState its
    // own quotes. File("", kIdle, "") gives empty parameters and transitions, one state, and
    // "Idle" as the default.
    return R"({"parameters": [)" + parameters + R"(], "defaultState": )" + defaultState +
           R"(, "states": [)" + states + R"(], "transitions": [)" + transitions + "]}";
}

// Valid building blocks for the cases. A case that combines them with one faulty piece can fail
// only for that piece.
const std::string kIdle = R"({"name": "Idle", "clip": {"name": "i", "length": 1, "loop": true}})";
const std::string kRun = R"({"name": "Run", "clip": {"name": "r", "length": 0.5, "loop": true}})";
const std::string kSpeed = R"({"name": "speed", "type": "float"})";
const std::string kGo = R"({"name": "go", "type": "trigger"})";
const std::string kGoCondition = R"({"parameter": "go", "mode": "trigger"})";

// One broken file and the exact complaint it must cause.
struct BadFile {
    // Serves both as the failure text and, with its punctuation replaced, as the test's name, so
    // it must stay unique in the table.
    const char* what;
    std::string text;
    std::string message;  // after "player.json: "
};

class BadControllerFile : public ::testing::TestWithParam<BadFile> {};

// Runs once per row of the table. An exception of another type is not caught here and fails the
// test as well.
TEST_P(BadControllerFile, IsRefusedWithTheFileAndTheEntry) {
    try {
        // The text is parsed straight from memory; the path is passed along so that the error can
        // begin with it.
        ff::ParseAnimatorController(GetParam().text, "content/animation/player.json", "player");
        // Reached only when the parser accepted the broken text.
        FAIL() << "accepted: " << GetParam().what;
    } catch (const AnimationContentError& e) {
        // The whole message is compared, so rewording an error in the loader means updating its
        // row here.
        EXPECT_EQ(std::string(e.what()), "content/animation/player.json: " + GetParam().message);
    }
}

// Entries in the messages count from 0: in the unknown target case the first three transitions are
// valid and the fourth is reported as "transition 3". The number cases fail at different depths.
// 1e400 does not fit a double, so the JSON parser itself refuses it; -1e300 fits a double but not
// a float, so the field check reports it; 18446744073709551615 is 2^64 - 1, too large for a signed
// 64-bit integer. The speed limit is checked on the state's own field and on the default of its
// speed parameter.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadControllerFile,
    ::testing::Values(
        BadFile{"no states", R"({"parameters": [], "defaultState": "Idle", "transitions": []})",
                "field \"states\" is missing"},
        BadFile{"typo in a field",
                File("", kIdle + "," + kRun,
                     R"({"from": "Idle", "to": "Run", "exitTIme": 1,
                                            "duration": 0})"),
                "transition 0: unknown field \"exitTIme\""},
        BadFile{"unknown target state",
                File(kGo, kIdle + "," + kRun,
                     R"({"from": "Idle", "to": "Run", "exitTime": 1, "duration": 0},
                        {"from": "Run", "to": "Idle", "exitTime": 1, "duration": 0},
                        {"from": "any", "to": "Idle", "conditions": [)" +
                         kGoCondition + R"(], "duration": 0},
                        {"from": "Idle", "to": "Runn", "exitTime": 1, "duration": 0})"),
                "transition 3: unknown state \"Runn\""},
        BadFile{"unknown source state",
                File("", kIdle, R"({"from": "Walk", "to": "Idle", "exitTime": 1,
                                    "duration": 0})"),
                "transition 0: unknown state \"Walk\""},
        BadFile{"unknown default state", File("", kIdle, "", "\"Start\""),
                "defaultState: unknown state \"Start\""},
        BadFile{"unknown parameter in a condition",
                File(kGo, kIdle + "," + kRun,
                     R"({"from": "Idle", "to": "Run", "conditions": [)" + kGoCondition +
                         R"(, {"parameter": "spead", "mode": "greater", "value": 1}],
                         "duration": 0.1})"),
                "transition 0: condition 1: unknown parameter \"spead\""},
        BadFile{"mode that does not fit the type",
                File(kSpeed, kIdle + "," + kRun,
                     R"({"from": "Idle", "to": "Run", "conditions": [
                         {"parameter": "speed", "mode": "equals", "value": 1}],
                         "duration": 0})"),
                "transition 0: condition 0: mode \"equals\" does not apply to the float "
                "parameter \"speed\""},
        BadFile{"whole number expected",
                File(R"({"name": "kind", "type": "int"})", kIdle + "," + kRun,
                     R"({"from": "Idle", "to": "Run", "conditions": [
                         {"parameter": "kind", "mode": "equals", "value": 1.5}],
                         "duration": 0})"),
                "transition 0: condition 0: field \"value\" must be a whole number"},
        BadFile{"unknown speed parameter",
                File(kSpeed, R"({"name": "Idle", "clip": {"name": "i", "length": 1,
                                 "loop": true}, "speedParameter": "spead"})",
                     ""),
                "state \"Idle\": unknown speed parameter \"spead\""},
        BadFile{"speed parameter of the wrong type",
                File(kGo, R"({"name": "Idle", "clip": {"name": "i", "length": 1, "loop": true},
                             "speedParameter": "go"})",
                     ""),
                "state \"Idle\": speed parameter \"go\" is trigger, not float"},
        BadFile{"event past the clip",
                File("", R"({"name": "Idle", "clip": {"name": "i", "length": 1, "loop": true},
                             "events": [{"name": "a", "time": 0.5}, {"name": "b",
                             "time": 1.5}]})",
                     ""),
                "state \"Idle\": event 1: time 1.5 s is past the end of the clip (1 s)"},
        BadFile{"event without a time",
                File("", R"({"name": "Idle", "clip": {"name": "i", "length": 1, "loop": true},
                             "events": [{"name": "a"}]})",
                     ""),
                "state \"Idle\": event 0: give either \"time\" (seconds) or \"normalizedTime\""},
        BadFile{"clip without a length",
                File("", R"({"name": "Idle", "clip": {"name": "i", "loop": true}})", ""),
                "state \"Idle\": clip: field \"length\" is missing"},
        BadFile{"clip too short",
                File("", R"({"name": "Idle", "clip": {"name": "i", "length": 0,
                             "loop": true}})",
                     ""),
                "state \"Idle\": clip: length must be at least 0.01 s"},
        BadFile{"looping with an event at a huge speed",
                File("", R"({"name": "Idle", "clip": {"name": "i", "length": 1, "loop": true},
                             "speed": 1e30, "events": [{"name": "a", "time": 0.5}]})",
                     ""),
                "state \"Idle\": field \"speed\" must be at most 100"},
        BadFile{"speed parameter starting at a huge speed",
                File(R"({"name": "speed", "type": "float", "default": 1e30})",
                     R"({"name": "Idle", "clip": {"name": "i", "length": 1, "loop": true},
                         "speedParameter": "speed"})",
                     ""),
                "state \"Idle\": speed parameter \"speed\" starts at 1e+30, above the top "
                "speed 100"},
        BadFile{"number past a float",
                File(R"({"name": "x", "type": "float", "default": -1e300})", kIdle, ""),
                "parameter \"x\": field \"default\" is out of range: -1e+300"},
        BadFile{"whole number past 2^63",
                File(R"({"name": "n", "type": "int", "default": 18446744073709551615})", kIdle, ""),
                "parameter \"n\": field \"default\" must be a whole number"},
        BadFile{"number past a double",
                File(R"({"name": "x", "type": "float", "default": 1e400})", kIdle, ""),
                "malformed JSON: number overflow parsing '1e400'"},
        BadFile{"state twice", File("", kIdle + "," + kIdle, ""), "state \"Idle\": defined twice"},
        BadFile{"parameter of unknown type", File(R"({"name": "x", "type": "flaot"})", kIdle, ""),
                "parameter \"x\": unknown type \"flaot\" (float, int, bool or trigger)"},
        BadFile{"trigger with a default",
                File(R"({"name": "go", "type": "trigger", "default": true})", kIdle, ""),
                "parameter \"go\": a trigger has no default: it starts unset"},
        BadFile{"parameter without a name", File(R"({"type": "float"})", kIdle, ""),
                "parameter 0: field \"name\" is missing"},
        BadFile{"transition that would fire every frame",
                File("", kIdle + "," + kRun, R"({"from": "Idle", "to": "Run", "duration": 0})"),
                "transition 0: needs a condition or an exit time, else it would fire every "
                "frame"},
        BadFile{"transition without a duration",
                File("", kIdle + "," + kRun, R"({"from": "Idle", "to": "Run", "exitTime": 1})"),
                "transition 0: field \"duration\" is missing"},
        BadFile{"any-state with an exit time",
                File("", kIdle, R"({"from": "any", "to": "Idle", "exitTime": 1,
                                    "duration": 0})"),
                "transition 0: an any-state transition has no source state to take an exit "
                "time from"},
        BadFile{"any-state restarting its target every frame",
                File(R"({"name": "on", "type": "bool"})", kIdle,
                     R"({"from": "any", "to": "Idle", "conditions": [
                         {"parameter": "on", "mode": "true"}], "duration": 0,
                         "toSelf": true})"),
                "transition 0: would restart \"Idle\" every frame: give it a trigger condition "
                "or drop toSelf"}),
    [](const ::testing::TestParamInfo<BadFile>& p) {
        // GoogleTest accepts only letters, digits and underscores in a parameterized test's name,
        // so "whole number past 2^63" becomes "whole_number_past_2_63". Two labels that differ
        // only in punctuation would collide.
        std::string name = p.param.what;
        std::replace_if(
            name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
        return name;
    });

TEST(ControllerFiles, MalformedJsonSaysWhereTheTextBreaks) {
    try {
        // The text ends inside the states array, so the parser fails before any field is looked
        // at.
        ff::ParseAnimatorController("{\"states\": [", "bad.json", "bad");
        FAIL();
    } catch (const AnimationContentError& e) {
        const std::string m = e.what();
        // Only the start is compared, since the rest is the JSON library's own wording and may
        // change with it.
        EXPECT_TRUE(m.starts_with("bad.json: malformed JSON: parse error at line 1")) << m;
    }
}

// Goes from a missing file to a missing folder and then to a folder with mixed content, all under
// one temporary path.
TEST(ControllerFiles, MissingFileAndFolderAreNamed) {
    const std::string dir = testing::TempDir() + "ff_anim_missing";
    // Leftovers of an interrupted run would make the paths exist, and the first two checks need
    // them absent.
    std::filesystem::remove_all(dir);
    // The inner try checks the message and rethrows, so that EXPECT_THROW can still check that
    // something was thrown and that its type is right. Without the rethrow the outer check would
    // see no exception and fail.
    EXPECT_THROW(
        {
            try {
                ff::LoadAnimatorController(dir + "/player.json");
            } catch (const AnimationContentError& e) {
                EXPECT_EQ(std::string(e.what()), dir + "/player.json: cannot be read");
                throw;
            }
        },
        AnimationContentError);
    // Without the folder the loader must throw rather than return an empty library, which would
    // surface only later as a missing controller.
    EXPECT_THROW(ff::LoadAnimatorControllers(dir), AnimationContentError);

    // A folder with one broken file among good ones names the broken one.
    std::filesystem::create_directories(dir);
    // Each stream is a temporary that closes at the end of its statement, so both files are fully
    // written before the folder is loaded.
    std::ofstream(dir + "/good.json") << File("", kIdle, "");
    // Valid JSON with a valid state; only the default state's name points nowhere.
    std::ofstream(dir + "/worse.json") << File("", kIdle, "", "\"Nowhere\"");
    try {
        ff::LoadAnimatorControllers(dir);
        FAIL();
    } catch (const AnimationContentError& e) {
        // The message must carry the path of the broken file, not just the folder that was asked
        // for.
        EXPECT_EQ(std::string(e.what()),
                  dir + "/worse.json: defaultState: unknown state \"Nowhere\"");
    }
    // A FAIL above returns before this point; the removal at the start of the test then cleans up
    // on the next run.
    std::filesystem::remove_all(dir);
}

// The names the game's logic sets and expects, per controller file.
struct Contract {
    // Key of the controller in the loaded library, such as "player".
    const char* controller;
    // The type counts as much as the name: a trigger turned into a bool in the content fails the
    // test.
    std::vector<std::pair<const char*, AnimatorParameterType>> parameters;
    std::vector<const char*> states;
    // An event may sit on any state of the controller; the test does not tie it to a particular
    // one.
    std::vector<const char*> events;
};

using P = AnimatorParameterType;

// One entry per shipped controller file, since the test compares the counts: adding a file means
// adding a contract, even one with empty lists. Parameters, states and events are looked up
// separately, so a name may appear in more than one list, as "Move" does for the player as both a
// trigger and a state. The lists hold what must be present; further names in a file are not
// reported.
const std::vector<Contract> kContracts = {
    {"player",
     {{"speedMove", P::Float},
      {"FreeFall", P::Bool},
      {"Grounded", P::Bool},
      {"2ndJump", P::Trigger},
      {"Move", P::Trigger},
      {"Skate", P::Trigger},
      {"IdEx", P::Int},
      {"train", P::Trigger},
      {"speedTrain", P::Float},
      {"TypeAttack", P::Int},
      {"AttackBoxing", P::Trigger},
      {"LastAttackBoxing", P::Trigger},
      {"TypeAttackSpecial", P::Int},
      {"AttackSpecialBoxing", P::Trigger},
      {"Win", P::Trigger},
      {"IdPunchBag", P::Int},
      {"PunchBag", P::Trigger}},
     {"Move", "Dash", "Skate", "IdleBoxing", "Idle", "DeadAir", "Punch", "Combo", "Revive"},
     {"Train", "EndTrain", "HitCompetitor", "LastHitCompetitor", "OffFirePunch", "EndAnimation",
      "Punch", "hit", "Attack"}},
    {"boxer",
     {{"TypeAttack", P::Int},
      {"AttackBoxing", P::Trigger},
      {"LastAttackBoxing", P::Trigger},
      {"Win", P::Trigger}},
     {"IdleBoxing", "DeadAir"},
     {"HitCompetitor", "LastHitCompetitor", "OffFirePunch"}},
    {"slap",
     {{"NormalSlap", P::Trigger},
      {"MegaSlap", P::Trigger},
      {"IDNormalSlap", P::Int},
      {"IDMegaSlap", P::Int},
      {"GetNormalSlap", P::Trigger},
      {"GetMegaSlap", P::Trigger},
      {"Win", P::Trigger},
      {"Lose", P::Trigger}},
     {"Idle"},
     {"OnSlapHit", "EndTurn"}},
    {"sumo", {{"Sumo", P::Bool}, {"speedMove", P::Float}}, {"Move", "Win", "Lose"}, {}},
    {"battleground",
     {{"speedMove", P::Float}},
     {"Move", "Punch", "Combo", "DeadAir"},
     {"hit", "Attack", "EffFootStep"}},
    {"freeforall",
     {{"speedMove", P::Float},
      {"Speed", P::Float},
      {"FreeFall", P::Bool},
      {"Grounded", P::Bool},
      {"Hit1", P::Bool},
      {"Hit2", P::Bool},
      {"Hit3", P::Bool},
      {"Throw", P::Bool},
      {"Combo", P::Int}},
     {"Move", "Dash", "Hit1", "Hit2", "Hit3", "Hit1 0", "Hit2 0", "Hit3 0", "Throw", "Ouch", "Die"},
     {"Combo", "EndCombo", "Step", "Attack", "StrongAttack", "Throw"}},
    {"decor",
     {{"speedMove", P::Float}, {"IdEx", P::Int}, {"train", P::Trigger}, {"Move", P::Trigger}},
     {"Move"},
     {"Train", "EndTrain"}},
    {"punchbag", {}, {"Idle", "Punched"}, {}},
};

TEST(ShippedControllers, AllLoadAndCarryTheNamesTheGameUses) {
    const ff::AnimatorControllerLibrary library = ff::LoadAnimatorControllers(kShipped);
    // Catches a file nobody described here. Equal counts, together with finding each distinct
    // contract name below, mean that the two sets match. A mismatch does not stop the test, so the
    // loop can still show which name is absent.
    EXPECT_EQ(library.size(), kContracts.size()) << "a controller file without a contract";
    for (const Contract& c : kContracts) {
        // Adds the controller's name to each failure inside the loop, as the same parameter and
        // state names recur across controllers.
        SCOPED_TRACE(c.controller);
        auto it = library.find(c.controller);
        // Must stop the test here, because the next line dereferences the iterator.
        ASSERT_NE(it, library.end());
        const ff::AnimatorController& ctl = *it->second;
        for (const auto& [name, type] : c.parameters) {
            const int i = ctl.FindParameter(name);
            // A negative index means the name was not found. It has to end the test, since casting
            // -1 to size_t below would index far outside the vector.
            ASSERT_GE(i, 0) << "parameter " << name;
            EXPECT_EQ(ctl.parameters[static_cast<std::size_t>(i)].type, type) << name;
        }
        for (const char* s : c.states) {
            // Nothing is indexed with this result, so a missing state is recorded and the rest are
            // still checked.
            EXPECT_GE(ctl.FindState(s), 0) << "state " << s;
        }
        for (const char* e : c.events) {
            // Searches the events of each state in turn and stops at the first match.
            const bool found = std::any_of(ctl.states.begin(), ctl.states.end(), [&](auto& s) {
                return std::any_of(s.events.begin(), s.events.end(),
                                   [&](auto& ev) { return ev.name == e; });
            });
            EXPECT_TRUE(found) << "event " << e;
        }
    }
    // Every exercise the training areas and decor players can ask for exists.
    for (int k = 0; k < 6; ++k) {
        // These states are picked by number, so their names are built here instead of being listed
        // in the contract: k runs from 0 to 5, giving "Exercise 0" to "Exercise 5". A new exercise
        // number in the game needs a higher bound here. If the controller itself is absent, at()
        // throws and the test fails.
        EXPECT_GE(library.at("player")->FindState("Exercise " + std::to_string(k)), 0) << k;
    }
    for (int k = 0; k < 3; ++k) {
        // Decor characters have a smaller set, "Exercise 0" to "Exercise 2".
        EXPECT_GE(library.at("decor")->FindState("Exercise " + std::to_string(k)), 0) << k;
    }
}

}  // namespace
