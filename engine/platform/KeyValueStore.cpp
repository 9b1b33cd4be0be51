/*
 * Holds the rules that stores share: which type a value has, how it reads as text and whether it
 * may be kept. IsUtf8 and Printable walk a text one sequence at a time with SequenceLength, which
 * takes the allowed length and second byte from ReadLead. StorageProblem builds on that check,
 * IsStorable adds the log line, and Set passes a value on to the setter for its type.
 */
#include "engine/platform/KeyValueStore.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <cmath>

namespace ff {

namespace {

struct LeadByte {
    std::size_t length = 0;  // 0: no sequence starts with this byte
    unsigned char secondMin = 0x80;
    unsigned char secondMax = 0xBF;
};

// The second byte's range rules out overlong forms, surrogates and code points past U+10FFFF.
LeadByte ReadLead(unsigned char lead) {
    if (lead < 0x80) {
        return {1};
    }
    // C0 and C1 are left out because they could only start overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) {
        return {2};
    }
    const auto byte = [](int b) { return static_cast<unsigned char>(b); };
    if (lead >= 0xE0 && lead <= 0xEF) {
        // E0 needs a second byte from A0, as lower ones would encode values below U+0800. ED stops
        // at 9F: ED A0 80 would be the surrogate U+D800.
        return {3, byte(lead == 0xE0 ? 0xA0 : 0x80), byte(lead == 0xED ? 0x9F : 0xBF)};
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        // F0 starts at 90 to rule out values below U+10000, and F4 ends at 8F, since F4 90 80 80
        // would be U+110000.
        return {4, byte(lead == 0xF0 ? 0x90 : 0x80), byte(lead == 0xF4 ? 0x8F : 0xBF)};
    }
    return {};
}

// Bytes of the valid UTF-8 sequence that starts the text; 0 when none does.
std::size_t SequenceLength(std::string_view text) {
    const auto at = [text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // The text must not be empty; both callers check that before they call.
    const LeadByte lead = ReadLead(at(0));
    // A sequence cut off by the end of the text counts as invalid.
    if (lead.length == 0 || text.size() < lead.length) {
        return 0;
    }
    if (lead.length > 1 && (at(1) < lead.secondMin || at(1) > lead.secondMax)) {
        return 0;
    }
    for (std::size_t i = 2; i < lead.length; ++i) {
        if (at(i) < 0x80 || at(i) > 0xBF) {
            return 0;
        }
    }
    return lead.length;
}

}  // namespace

// The cases follow the order of the alternatives in StoreValue, so the two must change together.
StoreType TypeOf(const StoreValue& value) {
    switch (value.index()) {
        case 0:
            return StoreType::Int;
        case 1:
            return StoreType::Float;
        default:
            return StoreType::String;
    }
}

std::string ToText(const StoreValue& value) {
    if (const auto* s = std::get_if<std::string>(&value)) {
        return *s;
    }
    // Long enough for both kinds: the longest integer, -2147483648, takes 11 characters. to_chars
    // writes no terminator, so the length comes from res.ptr.
    std::array<char, 32> buf{};
    const auto res =
        std::holds_alternative<float>(value)
            ? std::to_chars(buf.data(), buf.data() + buf.size(), std::get<float>(value))
            : std::to_chars(buf.data(), buf.data() + buf.size(), std::get<std::int32_t>(value));
    return std::string(buf.data(), res.ptr);
}

bool IsUtf8(std::string_view text) {
    while (!text.empty()) {
        const std::size_t n = SequenceLength(text);
        if (n == 0) {
            return false;
        }
        text.remove_prefix(n);
    }
    return true;
}

// After a bad byte the walk resumes at the very next one, so valid text behind it survives: the
// bytes 61 FF 62 come out as a\xFFb.
std::string Printable(std::string_view text) {
    std::string out;
    while (!text.empty()) {
        const std::size_t n = SequenceLength(text);
        if (n == 0) {
            out += fmt::format("\\x{:02X}", static_cast<unsigned char>(text[0]));
            text.remove_prefix(1);
        } else {
            out += text.substr(0, n);
            text.remove_prefix(n);
        }
    }
    return out;
}

std::string StorageProblem(std::string_view key, const StoreValue& value) {
    const auto* text = std::get_if<std::string>(&value);
    const auto* number = std::get_if<float>(&value);
    if (!IsUtf8(key)) {
        return "the key is not UTF-8 text";
    }
    if (text != nullptr && !IsUtf8(*text)) {
        return "the text is not UTF-8";
    }
    // Only NaN is refused; infinities pass.
    if (number != nullptr && std::isnan(*number)) {
        return "the value is not a number";
    }
    return {};
}

bool IsStorable(std::string_view key, const StoreValue& value) {
    const std::string problem = StorageProblem(key, value);
    if (!problem.empty()) {
        Log::Error(fmt::format("save store: refused \"{}\": {}", Printable(key), problem));
    }
    return problem.empty();
}

// Goes through the virtual setters, so the checks and writes of the concrete store apply here too.
bool KeyValueStore::Set(std::string_view key, const StoreValue& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
        return SetInt(key, *i);
    }
    if (const auto* f = std::get_if<float>(&value)) {
        return SetFloat(key, *f);
    }
    return SetString(key, std::get<std::string>(value));
}

}  // namespace ff
