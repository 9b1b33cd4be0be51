// A stored moment (the daily tasks' start): any text gives a bounded number of seconds, and a
// moment the game wrote reads back as itself.
#include "fuzz/FuzzSupport.h"
#include "game/core/CurrencyManager.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>

namespace {

// A fixed clock and zone, so a run means the same on every machine.
constexpr std::time_t kNow = 1'780'000'000;  // May 2026

bool InUtc() {
    static const bool set = [] {
        ::setenv("TZ", "UTC", 1);
        ::tzset();
        return true;
    }();
    return set;
}

// Years 1970 to 9999, the range the game's text form can hold.
std::time_t MomentFrom(const std::uint8_t* data, std::size_t size) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, data, std::min(size, sizeof bits));
    constexpr std::uint64_t kSpan = 253'402'300'799ull;  // 9999-12-31 23:59:59
    return static_cast<std::time_t>(bits % kSpan);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    InUtc();
    const std::string text(fuzz::AsText(data, size));
    const int elapsed = game::CurrencyManager::Offline(text, kNow);
    fuzz::Check(
        elapsed >= -game::CurrencyManager::kLongAgo && elapsed <= game::CurrencyManager::kLongAgo,
        "elapsed seconds stay within the clamp");
    fuzz::Check(!text.empty() || elapsed == 0, "an empty moment is no time ago");
    const std::optional<std::time_t> read = game::CurrencyManager::ParseDateTime(text);
    fuzz::Check(read.has_value() || text.empty() || elapsed == game::CurrencyManager::kLongAgo,
                "an unreadable moment counts as long ago");

    const std::time_t moment = MomentFrom(data, size);
    const std::string written = game::CurrencyManager::FormatDateTime(moment);
    const double expected = std::difftime(kNow, moment);
    fuzz::Check(game::CurrencyManager::ParseDateTime(written) == moment,
                "a written moment parses back as itself: " + written);
    if (std::abs(expected) < game::CurrencyManager::kLongAgo) {
        fuzz::Check(game::CurrencyManager::Offline(written, kNow) == static_cast<int>(expected),
                    "a written moment reads back as itself: " + written);
    }
    return 0;
}
