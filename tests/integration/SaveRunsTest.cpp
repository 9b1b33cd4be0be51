#include <gtest/gtest.h>

#include "tests/integration/SimProcess.h"

namespace {

TEST(SaveRuns, FirstRunDefaultsThenCountingWithNothingReset) {
    const std::string dir = fftest::FreshDataDir("save_runs");
    const std::string cmd = fftest::SimBinary() + " --seconds 1 --data-dir " + dir;
    const auto first = fftest::RunCommand(cmd);
    ASSERT_EQ(first.status, 0) << first.out;
    const auto j1 = fftest::LastJson(first.out);
    ASSERT_TRUE(j1.is_object()) << first.out;
    EXPECT_EQ(j1["scene"], "Main");
    EXPECT_EQ(j1["status"], "Free");
    EXPECT_EQ(j1["store"], fftest::FirstRunStore());

    const auto second = fftest::RunCommand(cmd + " --set-float Energy=12.5 --set-int Gem=40");
    ASSERT_EQ(second.status, 0) << second.out;
    nlohmann::json store = fftest::FirstRunStore();
    store["CountPlay"] = 2;
    store["Energy"] = 12.5;
    store["Gem"] = 40;
    EXPECT_EQ(fftest::LastJson(second.out)["store"], store)
        << "a later run counts itself and resets nothing";
}

TEST(SaveRuns, ACorruptSaveIsMovedAsideAndTheGameStartsFresh) {
    const std::string dir = fftest::FreshDataDir("save_corrupt");
    fftest::RunCommand("mkdir -p " + dir + " && head -c 4096 /dev/urandom > " + dir + "/save.db");
    const auto r = fftest::RunCommand(fftest::SimBinary() + " --seconds 0.5 --data-dir " + dir);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(fftest::LastJson(r.out)["store"], fftest::FirstRunStore());
    const auto ls = fftest::RunCommand("ls " + dir);
    EXPECT_NE(ls.out.find("save.db.corrupt-"), std::string::npos) << ls.out;
}

}  // namespace
