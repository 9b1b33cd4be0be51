/*
 * Keeps typed values in a hash map. The checked setters all pass through Keep, which asks
 * IsStorable before Put writes, while the typed reads go through FindAs and fall back to the
 * caller's default.
 */
#include "engine/platform/MemoryStore.h"

#include <algorithm>

namespace ff {

// The pointer leads into the map: it survives later inserts but not the removal of its key.
const StoreValue* MemoryStore::Find(std::string_view key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

// Null both for a missing key and for another type; nothing is converted, so GetFloat on a stored
// integer 3 gives the default.
template <typename T>
const T* MemoryStore::FindAs(std::string_view key) const {
    const StoreValue* v = Find(key);
    return v == nullptr ? nullptr : std::get_if<T>(v);
}

bool MemoryStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

int MemoryStore::GetInt(std::string_view key, int def) const {
    const auto* v = FindAs<std::int32_t>(key);
    return v != nullptr ? *v : def;
}

float MemoryStore::GetFloat(std::string_view key, float def) const {
    const auto* v = FindAs<float>(key);
    return v != nullptr ? *v : def;
}

std::string MemoryStore::GetString(std::string_view key, const std::string& def) const {
    const auto* v = FindAs<std::string>(key);
    return v != nullptr ? *v : def;
}

// Replaces an existing value even when the type differs, and builds a key string only for a new
// entry.
void MemoryStore::Put(std::string_view key, StoreValue value) {
    const auto it = values_.find(key);
    if (it != values_.end()) {
        it->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
}

// The check comes first, so a refused value leaves the previous one in place.
bool MemoryStore::Keep(std::string_view key, StoreValue value) {
    if (!IsStorable(key, value)) {
        return false;
    }
    Put(key, std::move(value));
    return true;
}

bool MemoryStore::SetInt(std::string_view key, int value) {
    return Keep(key, std::int32_t{value});
}

bool MemoryStore::SetFloat(std::string_view key, float value) {
    return Keep(key, value);
}

bool MemoryStore::SetString(std::string_view key, std::string_view value) {
    return Keep(key, std::string(value));
}

// Deleting a key that is not there also counts as success.
bool MemoryStore::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it != values_.end()) {
        values_.erase(it);
    }
    return true;
}

bool MemoryStore::DeleteAll() {
    values_.clear();
    return true;
}

std::vector<StoreEntry> MemoryStore::All() const {
    std::vector<StoreEntry> out;
    out.reserve(values_.size());
    for (const auto& [k, v] : values_) {
        out.push_back({k, v});
    }
    // The map has no order of its own, and callers are promised entries sorted by key.
    std::sort(out.begin(), out.end(),
              [](const StoreEntry& a, const StoreEntry& b) { return a.key < b.key; });
    return out;
}

}  // namespace ff
