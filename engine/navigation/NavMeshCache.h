#pragma once

#include "engine/navigation/NavMesh.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string_view>

namespace ff {

// What a mesh is built from, as one number: equal keys build the same mesh.
std::uint64_t NavMeshKey(const NavGeometry& geometry, const NavMeshBuildSettings& settings);

// Built meshes kept as files in a folder, one per source, each marked with the key it was
// built from and a checksum of its tile.
class NavMeshCache {
  public:
    explicit NavMeshCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // The mesh kept for the source if it was built from `key`; null when there is none, or
    // (with a log line) when the file is damaged or was built from something else.
    std::shared_ptr<NavMesh> Read(std::string_view source, std::uint64_t key,
                                  const NavMeshBuildSettings& settings) const;
    // Keeps a built tile; a failure to write is logged and otherwise harmless.
    void Write(std::string_view source, std::uint64_t key,
               std::span<const unsigned char> tile) const;

    std::filesystem::path PathFor(std::string_view source) const;

  private:
    std::filesystem::path folder_;
};

}  // namespace ff
