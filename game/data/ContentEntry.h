#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include <initializer_list>
#include <string>

namespace game {

// A content file read as JSON; throws ContentError "<path>: cannot read the <what>" or
// "<path>: not valid JSON".
nlohmann::json ReadContentJson(const std::string& path, const std::string& what);

// Reads the fields of one entry of a content file, naming the file, the entry and the field
// in every error (a ContentError).
class ContentEntry {
  public:
    // Real numbers in these files are metres, degrees and seconds: any beyond this is a slip
    // that would only blow up what is built from it.
    static constexpr double kNumberLimit = 10'000.0;

    // `file` must outlive the entry.
    ContentEntry(const std::string& file, std::string where, const nlohmann::json& j);

    [[noreturn]] void Fail(const std::string& field, const std::string& what) const;

    bool Has(const char* f) const { return j_.contains(f); }
    const nlohmann::json& Get(const char* f) const;
    std::string String(const char* f) const;
    // A number within ±kNumberLimit.
    float Number(const char* f) const;
    // A whole number within [lo, hi]; one too large for any integer type is out of range too.
    int Int(const char* f, int lo, int hi) const;
    const nlohmann::json& List(const char* f) const;
    // N numbers, each within ±kNumberLimit.
    template <int N>
    glm::vec<N, float> Vec(const char* f) const;
    // Refuses any field not named in `known`.
    void OnlyFields(std::initializer_list<const char*> known) const;

  private:
    float Limited(const char* f, const nlohmann::json& v) const;

    const std::string& file_;
    std::string where_;
    const nlohmann::json& j_;
};

extern template glm::vec<2, float> ContentEntry::Vec<2>(const char* f) const;
extern template glm::vec<3, float> ContentEntry::Vec<3>(const char* f) const;

}  // namespace game
