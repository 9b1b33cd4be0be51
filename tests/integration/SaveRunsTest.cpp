/*
 * Runs the simulator as a separate process on a data directory of the test's own and judges the
 * save by the JSON summary, the exit status and the files left behind. Runs that share a directory
 * share its save.db, so the order of the commands matters: a later run starts from what the
 * earlier one stored. The tests cover repeated starts, the way from the loading scene to the gym,
 * a damaged save file and text that is not UTF-8.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "tests/integration/SimProcess.h"

namespace {

TEST(SaveRuns, FirstRunDefaultsThenCountingWithNothingReset) {
    const std::string dir = fftest::FreshDataDir("save_runs");
    const std::string cmd = fftest::SimBinary() + " --scene Main --seconds 1 --data-dir " + dir;
    const auto first = fftest::RunCommand(cmd);
    ASSERT_EQ(first.status, 0) << first.out;
    const auto j1 = fftest::LastJson(first.out);
    ASSERT_TRUE(j1.is_object()) << first.out;
    EXPECT_EQ(j1["scene"], "Main");
    EXPECT_EQ(j1["status"], "Free");
    EXPECT_EQ(j1["store"], fftest::FirstRunStore());

    // Same directory as the first run. The whole store is compared, so apart from the two values
    // set here only CountPlay may differ, going from 1 to 2, and an extra key fails too.
    const auto second = fftest::RunCommand(cmd + " --set-float Energy=12.5 --set-int Gem=40");
    ASSERT_EQ(second.status, 0) << second.out;
    nlohmann::json store = fftest::FirstRunStore();
    store["CountPlay"] = 2;
    store["Energy"] = 12.5;
    store["Gem"] = 40;
    EXPECT_EQ(fftest::LastJson(second.out)["store"], store)
        << "a later run counts itself and resets nothing";
}

TEST(SaveRuns, TheGameStartsInTheLoadingSceneAndReachesTheGymAfterFiveSeconds) {
    for (const char* ads : {"always", "never"}) {
        SCOPED_TRACE(ads);
        // No --scene here, since naming Main would skip the loading scene. The run lengths of 4.9
        // s and 5.2 s bracket the five seconds.
        const std::string cmd = fftest::SimBinary() + " --ads " + ads + " --data-dir " +
                                fftest::FreshDataDir(std::string("loading_") + ads);
        const auto early = fftest::LastJson(fftest::RunCommand(cmd + " --seconds 4.9").out);
        EXPECT_EQ(early["scene"], "Loading");
        EXPECT_FALSE(early.contains("status")) << "no game yet";
        const auto later = fftest::LastJson(fftest::RunCommand(cmd + " --seconds 5.2").out);
        EXPECT_EQ(later["scene"], "Main");
        EXPECT_EQ(later["status"], "Free");
    }
}

TEST(SaveRuns, ACorruptSaveIsMovedAsideAndTheGameStartsFresh) {
    const std::string dir = fftest::FreshDataDir("save_corrupt");
    // Random bytes practically never begin with SQLite's fixed file header, so this is no
    // database. The directory has to be made first because the shell's redirection does not create
    // it.
    fftest::RunCommand("mkdir -p " + dir + " && head -c 4096 /dev/urandom > " + dir + "/save.db");
    const auto r =
        fftest::RunCommand(fftest::SimBinary() + " --scene Main --seconds 0.5 --data-dir " + dir);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(fftest::LastJson(r.out)["store"], fftest::FirstRunStore());
    const auto ls = fftest::RunCommand("ls " + dir);
    // The damaged file is kept under a new name; whatever follows the dash is left open.
    EXPECT_NE(ls.out.find("save.db.corrupt-"), std::string::npos) << ls.out;
}

TEST(SaveRuns, BytesThatAreNotTextNeverReachTheSummary) {
    const std::string dir = fftest::FreshDataDir("save_not_text");
    const std::string cmd = fftest::SimBinary() + " --scene Main --seconds 0.5 --data-dir " + dir;
    // The shell's printf turns octal 377 into the byte 0xFF, which cannot occur in UTF-8.
    const auto refused =
        fftest::RunCommand(cmd + " --set-string \"TimeStartTaskDaily=$(printf '\\377')\"");
    EXPECT_EQ(refused.status, 2) << refused.out;
    EXPECT_NE(refused.out.find("cannot store \"TimeStartTaskDaily\": the text is not UTF-8"),
              std::string::npos)
        << refused.out;

    // A save that already holds such bytes, as earlier versions let in.
    sqlite3* db = nullptr;
    // The insert needs the kv table, so the refused run above must already have created it in this
    // directory.
    ASSERT_EQ(sqlite3_open((dir + "/save.db").c_str(), &db), SQLITE_OK);
    // SQLite's CAST to TEXT does not check the encoding. The first row has a good key with an
    // unreadable value, the second an unreadable key with a good value.
    EXPECT_EQ(sqlite3_exec(db,
                           "INSERT INTO kv VALUES ('TimeStartTaskDaily', 3, CAST(x'ff' AS TEXT)),"
                           " (CAST(x'fe' AS TEXT), 1, 1);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
    // The second run starts from what the first one stored and must give the same result.
    for (int run = 0; run < 2; ++run) {
        const auto r = fftest::RunCommand(cmd);
        ASSERT_EQ(r.status, 0) << r.out;
        const auto store = fftest::LastJson(r.out)["store"];
        ASSERT_TRUE(store.is_object()) << r.out;
        // The unreadable moment gives a fresh draw of the daily tasks, which stores a readable
        // one, the simulator's start moment: the first run's eight keys plus four for each of the
        // five tasks and the moment.
        EXPECT_EQ(store.value("TimeStartTaskDaily", ""), "2026-06-01 09:00:00");
        // 8 + 20 + 1 = 29 keys; the row with the unreadable key would make it 30.
        EXPECT_EQ(store.size(), 8u + 5u * 4u + 1u) << store.dump();
    }
}

}  // namespace
