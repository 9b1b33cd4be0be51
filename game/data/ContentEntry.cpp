/*
 * Loads a content file as JSON and reads typed fields from one of its objects. The typed getters
 * go through Get for presence, then check type and range, and a failure ends in Fail, which builds
 * the message and throws. OnlyFields is a separate call that the reader of an entry makes.
 */
#include "game/data/ContentEntry.h"

#include "game/data/ContentError.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace game {

using nlohmann::json;

json ReadContentJson(const std::string& path, const std::string& what) {
    std::ifstream in(path);
    if (!in) {
        throw ContentError(path + ": cannot read the " + what);
    }
    // With exceptions turned off the parser returns a discarded value on bad syntax, which the
    // next test turns into a ContentError.
    json doc = json::parse(in, nullptr, false);
    if (doc.is_discarded()) {
        throw ContentError(path + ": not valid JSON");
    }
    return doc;
}

// The JSON is held by reference like the file name, so it must outlive the entry too.
ContentEntry::ContentEntry(const std::string& file, std::string where, const json& j)
    : file_(file), where_(std::move(where)), j_(j) {
    if (!j_.is_object()) {
        Fail("", "expected an object");
    }
}

void ContentEntry::Fail(const std::string& field, const std::string& what) const {
    std::string msg = file_ + ": " + where_;
    if (!field.empty()) {
        msg += ": field \"" + field + "\"";
    }
    throw ContentError(msg + ": " + what);
}

const json& ContentEntry::Get(const char* f) const {
    if (!j_.contains(f)) {
        Fail(f, "missing");
    }
    return j_.at(f);
}

std::string ContentEntry::String(const char* f) const {
    const json& v = Get(f);
    if (!v.is_string()) {
        Fail(f, "expected a string");
    }
    return v.get<std::string>();
}

float ContentEntry::Limited(const char* f, const json& v) const {
    const double d = v.get<double>();
    // Compared as a double, before the narrowing to float can round the value. Exactly 10000 or
    // -10000 still passes.
    if (std::fabs(d) > kNumberLimit) {
        Fail(f, fmt::format("{} is out of range {}..{}", v.dump(), -kNumberLimit, kNumberLimit));
    }
    return static_cast<float>(d);
}

float ContentEntry::Number(const char* f) const {
    const json& v = Get(f);
    if (!v.is_number()) {
        Fail(f, "expected a number");
    }
    return Limited(f, v);
}

int ContentEntry::Int(const char* f, int lo, int hi) const {
    const json& v = Get(f);
    if (!v.is_number_integer()) {
        Fail(f, "expected an integer");
    }
    // Compared wide: a value past int would otherwise wrap into the range.
    const bool huge =
        v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX);
    // For example 18446744073709551615 would read as -1 when signed; as INT64_MAX it lies above
    // any int `hi` and is refused.
    const std::int64_t i = huge ? INT64_MAX : v.get<std::int64_t>();
    if (i < lo || i > hi) {
        Fail(f, v.dump() + " is out of range " + std::to_string(lo) + ".." + std::to_string(hi));
    }
    return static_cast<int>(i);
}

const json& ContentEntry::List(const char* f) const {
    const json& v = Get(f);
    if (!v.is_array()) {
        Fail(f, "expected a list");
    }
    return v;
}

template <int N>
glm::vec<N, float> ContentEntry::Vec(const char* f) const {
    const json& v = Get(f);
    if (!v.is_array() || v.size() != N ||
        !std::all_of(v.begin(), v.end(), [](const json& x) { return x.is_number(); })) {
        Fail(f, "expected " + std::to_string(N) + " numbers");
    }
    glm::vec<N, float> out(0.f);
    for (int i = 0; i < N; ++i) {
        out[i] = Limited(f, v[static_cast<std::size_t>(i)]);
    }
    return out;
}

// The template body lives in this file, so a further size needs its own instantiation here and an
// extern line in the header.
template glm::vec<2, float> ContentEntry::Vec<2>(const char* f) const;
template glm::vec<3, float> ContentEntry::Vec<3>(const char* f) const;

void ContentEntry::OnlyFields(std::initializer_list<const char*> known) const {
    for (auto it = j_.begin(); it != j_.end(); ++it) {
        if (std::none_of(known.begin(), known.end(),
                         [&](const char* k) { return it.key() == k; })) {
            Fail(it.key(), "unknown field");
        }
    }
}

}  // namespace game
