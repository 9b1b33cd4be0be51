#pragma once

#include <array>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// Every amount and countdown on screen, and the elapsed time of the daily tasks.
//
// Stored moments are local time written "YYYY-MM-DD HH:MM:SS" (FormatDateTime / NowText);
// Offline reads exactly that form back. A stored text that cannot be read (hand-edited, cut
// short, an impossible date) counts as kLongAgo seconds ago: the daily tasks then see their
// window as over and draw a fresh set, which stores a readable moment again. Counting it as
// "just now" instead would freeze the countdown for good.
class CurrencyManager {
  public:
    // Suffix i stands for 1000^(i + 1).
    static constexpr std::array<std::string_view, 30> format = {
        "K",  "M",  "B",  "T",  "aa", "ab", "ac", "ad", "ae", "af", "ag", "ah", "ai", "aj", "ak",
        "al", "am", "an", "ao", "ap", "aq", "ar", "as", "at", "au", "av", "aw", "ax", "ay", "az"};

    // Elapsed seconds reported for an unreadable moment; results are clamped to +/- this, so a
    // caller can add a day to it without overflow.
    static constexpr int kLongAgo = 1'000'000'000;

    // 1500 -> "1,5K", 999999 -> "1000K"; below 1000 (negatives too) the rounded whole number.
    static std::string Convert(double input);
    // 3725 -> "1h 2m", 60 -> "1m ", 45 -> "45s".
    static std::string ConvertTime(int second);

    // Whole seconds from the stored moment until now; 0 for an empty text, negative for a moment
    // in the future.
    static int Offline(const std::string& dateTime);
    static int Offline(const std::string& dateTime, std::time_t now);

    static std::string FormatDateTime(std::time_t moment);
    // "YYYY-MM-DD HH:MM:SS" in local time, or nothing when the text is not exactly that.
    static std::optional<std::time_t> ParseDateTime(std::string_view text);
    static std::string NowText();
};

}  // namespace game
