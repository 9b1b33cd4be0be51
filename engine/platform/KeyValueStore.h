#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ff {

static_assert(sizeof(int) == 4, "the store keeps 32-bit integers");

// The numbers are written into save files; never renumber them.
enum class StoreType : std::uint8_t { Int = 1, Float = 2, String = 3 };

using StoreValue = std::variant<std::int32_t, float, std::string>;

StoreType TypeOf(const StoreValue& value);
// Plain text of a value: decimal integers, the shortest text that reads back as the same float,
// strings unchanged.
std::string ToText(const StoreValue& value);

struct StoreEntry {
    std::string key;
    StoreValue value;

    StoreType Type() const { return TypeOf(value); }
    std::string Text() const { return ToText(value); }
    bool operator==(const StoreEntry&) const = default;
};

// Progress and settings under string keys. A read of a missing key, or of a key stored under
// another type, gives the caller's default. Used from the main thread only.
class KeyValueStore {
  public:
    using Entry = StoreEntry;

    virtual ~KeyValueStore() = default;

    virtual bool HasKey(std::string_view key) const = 0;
    virtual int GetInt(std::string_view key, int def) const = 0;
    virtual float GetFloat(std::string_view key, float def) const = 0;
    virtual std::string GetString(std::string_view key, const std::string& def) const = 0;

    // Each write is kept when it returns true. On false the previous value stays in place and
    // the reason has been logged.
    virtual bool SetInt(std::string_view key, int value) = 0;
    virtual bool SetFloat(std::string_view key, float value) = 0;
    virtual bool SetString(std::string_view key, std::string_view value) = 0;
    virtual bool DeleteKey(std::string_view key) = 0;
    virtual bool DeleteAll() = 0;

    // Every entry, sorted by key.
    virtual std::vector<Entry> All() const = 0;
};

}  // namespace ff
