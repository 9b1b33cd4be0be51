/*
 * Checks how amounts and durations are turned into text, and how the seconds since a stored moment
 * are worked out. The conversions run over tables of inputs and expected texts. The moment tests
 * mostly hand in a fixed current time, so their results do not depend on when they run. Where the
 * local zone matters, a scoped helper sets TZ and puts it back, since the environment is shared by
 * the whole process.
 */
#include "game/core/CurrencyManager.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace game {
namespace {

struct AmountCase {
    double input;
    const char* text;
};

TEST(CurrencyManagerTest, ConvertShortensAmounts) {
    // Expected texts use a decimal comma and at most one decimal, left out when it is zero. 1050
    // is 1.05 thousand, a tie that goes to the even 1.0 and so reads "1K"; 1050.0000001 lies just
    // above the tie and reads "1,1K".
    const std::vector<AmountCase> cases = {
        {0, "0"},
        {100, "100"},
        {999.4, "999"},
        {999.5, "1000"},  // ties go to the even neighbour
        {24.5, "24"},
        {25.5, "26"},
        {-0.4, "0"},
        {-5000, "-5000"},  // negatives never get a suffix
        {1000, "1K"},
        {1250, "1,2K"},  // 1.25 ties to 1.2
        {1350, "1,4K"},
        {1500, "1,5K"},
        {99960, "100K"},
        {100000, "100K"},
        {999999, "1000K"},  // rounding up stays on the lower suffix
        {12345678, "12,3M"},
        {123456789, "123M"},
        {2500000000, "2,5B"},
        {1e12, "1T"},
        {1e15, "1aa"},
        {3.5e17, "350aa"},
        {2.5e90, "2,5az"},
        // Rounded from the exact amount, not from a quotient that has itself been rounded.
        {1149999999, "1,1B"},
        {1250000001, "1,3B"},
        {1050, "1K"},
        {1050.0000001, "1,1K"},
        {1149.9999999, "1,1K"},
        {9.999999999999999e35, "1000ag"},  // the quotient by 1e33 rounds up to 1000
    };
    for (const AmountCase& c : cases) {
        EXPECT_EQ(CurrencyManager::Convert(c.input), c.text) << "input " << c.input;
    }
}

TEST(CurrencyManagerTest, ConvertBeyondTheLastSuffixLogsAndDropsTheSuffix) {
    auto sink = std::make_shared<ff::CaptureSink>();
    ff::Log::AddSink(sink);
    // The last suffix stands for 1e90. 1.5e94 divided by it is 15000, too large for that suffix,
    // so the bare quotient is returned and also logged.
    EXPECT_EQ(CurrencyManager::Convert(1.5e94), "15000");
    EXPECT_EQ(CurrencyManager::Convert(1.2345e93), "1234,5");
    ff::Log::RemoveSink(sink);
    EXPECT_EQ(sink->Lines(), (std::vector<std::string>{"offline: 15000", "offline: 1234,5"}));
}

TEST(CurrencyManagerTest, SuffixesRunFromThousandsToAz) {
    // Entry i stands for 10^(3(i+1)): index 3 is 1e12, index 4 is 1e15 and index 29 is 1e90.
    EXPECT_EQ(CurrencyManager::format[0], "K");
    EXPECT_EQ(CurrencyManager::format[3], "T");
    EXPECT_EQ(CurrencyManager::format[4], "aa");
    EXPECT_EQ(CurrencyManager::format[29], "az");
}

TEST(CurrencyManagerTest, ConvertTimeShowsTheTwoLargestUnits) {
    // A lower unit of zero is left out but the space before it stays, as in "1m ". 90061 s is 1 d
    // 1 h 1 min 1 s, and the minute and second are dropped.
    const std::vector<std::pair<int, const char*>> cases = {
        {0, "0s"},          {45, "45s"},       {59, "59s"},      {60, "1m "},
        {125, "2m 5s"},     {3599, "59m 59s"}, {3600, "1h "},    {3725, "1h 2m"},
        {86399, "23h 59m"}, {86400, "1d "},    {90061, "1d 1h"}, {172800, "2d "},
    };
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(CurrencyManager::ConvertTime(seconds), text) << seconds << " s";
    }
}

// A summer noon, away from any daylight-saving switch.
constexpr std::time_t kNow = 1718452800;

TEST(CurrencyManagerTest, OfflineCountsSecondsSinceTheStoredMoment) {
    EXPECT_EQ(CurrencyManager::Offline("", kNow), 0);
    EXPECT_EQ(CurrencyManager::Offline(CurrencyManager::FormatDateTime(kNow), kNow), 0);
    EXPECT_EQ(CurrencyManager::Offline(CurrencyManager::FormatDateTime(kNow - 90061), kNow), 90061);
    EXPECT_EQ(CurrencyManager::Offline(CurrencyManager::FormatDateTime(kNow + 60), kNow), -60);
}

TEST(CurrencyManagerTest, StoredMomentIsLocalIsoText) {
    const std::string text = CurrencyManager::FormatDateTime(kNow);
    EXPECT_TRUE(std::regex_match(text, std::regex(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2})")))
        << text;
    // The clock is read twice, once for the text and once inside the call, so a second may tick
    // over in between.
    const int sinceNow = CurrencyManager::Offline(CurrencyManager::NowText());
    EXPECT_GE(sinceNow, 0);
    EXPECT_LE(sinceNow, 1);
}

TEST(CurrencyManagerTest, UnreadableMomentCountsAsLongAgo) {
    for (const char* text : {"garbage", "2024-06-15", "2024-06-15T12:00:00", "2024-6-15 12:00:00",
                             "2024-02-30 12:00:00", "2023-02-29 00:00:00", "2024-13-01 00:00:00",
                             "2024-06-15 24:00:00", "2024-06-15 12:60:00", "2024-06-15 12:00:0x",
                             " 2024-06-15 12:00:00"}) {
        EXPECT_EQ(CurrencyManager::Offline(text, kNow), CurrencyManager::kLongAgo) << text;
    }
    EXPECT_NE(CurrencyManager::Offline("2024-02-29 00:00:00", kNow), CurrencyManager::kLongAgo);
}

TEST(CurrencyManagerTest, OfflineIsClampedSoCallersCanAddADay) {
    // From 1900 to the fixed time is about 3.9e9 s, more than a 32-bit int can hold, so a plain
    // narrowing would give nonsense.
    EXPECT_EQ(CurrencyManager::Offline("1900-01-01 00:00:00", kNow), CurrencyManager::kLongAgo);
    EXPECT_EQ(CurrencyManager::Offline("9999-01-01 00:00:00", kNow), -CurrencyManager::kLongAgo);
}

// Sets the time zone for as long as it lives.
class TimeZone {
  public:
    explicit TimeZone(const char* zone) {
        const char* old = std::getenv("TZ");
        // Unset and empty are different states, so whether TZ existed is kept apart from its text.
        had_ = old != nullptr;
        // Copied, because setenv may invalidate the pointer getenv returned.
        saved_ = had_ ? old : "";
        setenv("TZ", zone, 1);
        tzset();
    }
    ~TimeZone() {
        if (had_) {
            setenv("TZ", saved_.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    TimeZone(const TimeZone&) = delete;
    TimeZone& operator=(const TimeZone&) = delete;

  private:
    bool had_ = false;
    std::string saved_;
};

TEST(CurrencyManagerTest, TheSecondBefore1970IsAMomentLikeAnyOther) {
    const TimeZone utc("UTC");
    // Its time value is -1, which the conversion also gives for a failure.
    EXPECT_EQ(CurrencyManager::Offline("1969-12-31 23:59:59", 0), 1);
    EXPECT_EQ(CurrencyManager::Offline("1969-12-31 23:59:58", 0), 2);
}

// Elapsed time is real time: a day that spans the spring clock change still lasts 86400 s.
TEST(CurrencyManagerTest, OfflineAcrossADaylightSavingSwitch) {
    const TimeZone berlin("Europe/Berlin");
    // 2024-03-30 12:00 CET is 11:00 UTC; the clocks go forward in the night after.
    const std::time_t stored = 1711796400;
    EXPECT_EQ(CurrencyManager::FormatDateTime(stored), "2024-03-30 12:00:00");
    // The stored moment plus 86400 s reads 13:00 on the 31st in Berlin, 25 hours later by the wall
    // clock, yet the count stays 86400.
    EXPECT_EQ(CurrencyManager::Offline("2024-03-30 12:00:00", stored + 86400), 86400);
}

}  // namespace
}  // namespace game
