#include "game/core/CurrencyManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace game {
namespace {

// 1000^30, the factor of the last suffix.
constexpr double kLastScale = 1e90;

// The whole digits of an amount of at least 1000, and its fraction: exact, since such a double
// is a multiple of 2^-43 and so has at most 43 decimals.
struct ExactDigits {
    std::string whole;
    std::string fraction;

    // The suffix index plus one: how many groups of three digits the suffix stands for.
    std::size_t Groups() const { return (whole.size() - 1) / 3; }
};

ExactDigits DigitsOf(double amount) {
    std::array<char, 400> text{};  // the largest double has 309 whole digits
    const auto end =
        std::to_chars(text.data(), text.data() + text.size(), amount, std::chars_format::fixed, 43)
            .ptr;
    const std::string_view all(text.data(), static_cast<std::size_t>(end - text.data()));
    const std::size_t point = all.find('.');
    return {std::string(all.substr(0, point)), std::string(all.substr(point + 1))};
}

// The leading `keep` digits as a number, rounded half to even on everything after them.
int RoundDigits(std::string_view digits, std::size_t keep) {
    int kept = 0;
    for (std::size_t i = 0; i < keep; ++i) {
        kept = kept * 10 + (digits[i] - '0');
    }
    const std::string_view rest = digits.substr(keep);
    if (rest.empty() || rest[0] < '5') {
        return kept;
    }
    const bool half = rest[0] == '5' && rest.find_first_not_of('0', 1) == std::string_view::npos;
    return half && kept % 2 == 0 ? kept : kept + 1;
}

// The digits are cut at the suffix and rounded from the exact value, so no division error moves
// a near tie to the wrong side.
std::string ShortAmount(const ExactDigits& d) {
    const std::size_t groups = d.Groups();
    const std::size_t wholeDigits = d.whole.size() - 3 * groups;
    const std::size_t decimals = wholeDigits < 3 ? 1 : 0;  // below 100: one decimal
    const int rounded = RoundDigits(d.whole + d.fraction, wholeDigits + decimals);
    std::string text = std::to_string(decimals == 1 ? rounded / 10 : rounded);
    if (decimals == 1 && rounded % 10 != 0) {
        text += "," + std::to_string(rounded % 10);
    }
    return text + std::string(CurrencyManager::format[groups - 1]);
}

// Shortest decimal text with "," as the decimal mark.
std::string ShortText(double value) {
    std::string text = fmt::format("{}", value);
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

bool ReadDigits(std::string_view text, std::size_t at, std::size_t count, int& value) {
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

int DaysInMonth(int year, int month) {
    static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace

std::optional<std::time_t> CurrencyManager::ParseDateTime(std::string_view text) {
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' ||
        text[13] != ':' || text[16] != ':') {
        return std::nullopt;
    }
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!ReadDigits(text, 0, 4, year) || !ReadDigits(text, 5, 2, month) ||
        !ReadDigits(text, 8, 2, day) || !ReadDigits(text, 11, 2, hour) ||
        !ReadDigits(text, 14, 2, minute) || !ReadDigits(text, 17, 2, second)) {
        return std::nullopt;
    }
    if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 ||
        minute > 59 || second > 59) {
        return std::nullopt;
    }
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    fields.tm_isdst = -1;
    // -1 is also the moment one second before 1970 (in UTC); only a failed conversion leaves
    // the weekday unset.
    fields.tm_wday = -1;
    const std::time_t moment = std::mktime(&fields);
    if (moment == static_cast<std::time_t>(-1) && fields.tm_wday == -1) {
        return std::nullopt;
    }
    return moment;
}

std::string CurrencyManager::Convert(double input) {
    if (input < 1000.0) {
        // + 0.0 turns a rounded -0 into 0.
        return fmt::format("{:.0f}", ff::RoundHalfEven(input) + 0.0);
    }
    if (std::isfinite(input)) {
        const ExactDigits digits = DigitsOf(input);
        if (digits.Groups() <= format.size()) {
            return ShortAmount(digits);
        }
    }
    // Beyond the last suffix: the count of 1000^30 without a suffix.
    std::string text = ShortText(input / kLastScale);
    ff::Log::Write("offline: " + text);
    return text;
}

std::string CurrencyManager::ConvertTime(int second) {
    const int d = second / 86400;
    const int h = second % 86400 / 3600;
    const int m = second % 3600 / 60;
    const int s = second % 60;
    if (second >= 86400) {
        return h > 0 ? fmt::format("{}d {}h", d, h) : fmt::format("{}d ", d);
    }
    if (second % 86400 >= 3600) {
        return m > 0 ? fmt::format("{}h {}m", h, m) : fmt::format("{}h ", h);
    }
    if (second % 3600 < 60) {
        return fmt::format("{}s", s);
    }
    return s > 0 ? fmt::format("{}m {}s", m, s) : fmt::format("{}m ", m);
}

int CurrencyManager::Offline(const std::string& dateTime) {
    return Offline(dateTime, std::time(nullptr));
}

int CurrencyManager::Offline(const std::string& dateTime, std::time_t now) {
    if (dateTime.empty()) {
        return 0;
    }
    const std::optional<std::time_t> moment = ParseDateTime(dateTime);
    if (!moment) {
        return kLongAgo;
    }
    const double elapsed = ff::RoundHalfEven(std::difftime(now, *moment));
    return static_cast<int>(std::clamp(elapsed, -double{kLongAgo}, double{kLongAgo}));
}

std::string CurrencyManager::FormatDateTime(std::time_t moment) {
    std::tm fields{};
    localtime_r(&moment, &fields);
    std::array<char, 32> text{};
    const std::size_t length =
        std::strftime(text.data(), text.size(), "%Y-%m-%d %H:%M:%S", &fields);
    return std::string(text.data(), length);
}

std::string CurrencyManager::NowText() {
    return FormatDateTime(std::time(nullptr));
}

}  // namespace game
