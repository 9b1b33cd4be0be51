#include "engine/platform/KeyValueStore.h"

#include <array>
#include <charconv>

namespace ff {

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
    std::array<char, 32> buf{};
    const auto res =
        std::holds_alternative<float>(value)
            ? std::to_chars(buf.data(), buf.data() + buf.size(), std::get<float>(value))
            : std::to_chars(buf.data(), buf.data() + buf.size(), std::get<std::int32_t>(value));
    return std::string(buf.data(), res.ptr);
}

}  // namespace ff
