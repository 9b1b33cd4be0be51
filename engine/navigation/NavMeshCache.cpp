/*
 * Keeps built navigation mesh tiles on disk and hands them back while the input they came from is
 * unchanged. NavMeshKey condenses geometry and settings into one number; Write stores it in a
 * fixed header ahead of the tile, and Read compares it with the key passed in by the caller. Both
 * locate the file through PathFor, which looks at the source name alone, so a mesh built from a
 * changed level replaces the earlier file. Read returns null whenever it has no usable mesh,
 * leaving the caller to build one.
 */
#include "engine/navigation/NavMeshCache.h"

#include "engine/core/Log.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace ff {

namespace {

// Bumped whenever the file layout or the way meshes are built changes.
constexpr std::uint32_t kFormat = 1;
constexpr std::array<char, 8> kMagic{'F', 'F', 'N', 'A', 'V', 'M', 'S', 'H'};

// Written and read as raw memory, so the order and sizes of the members are the file layout: 8 + 4
// + 4 + 8 + 8 + 8 = 40 bytes. The reserved member fills what would otherwise be padding before the
// 8-byte key. A change here needs a new kFormat.
struct FileHeader {
    std::array<char, 8> magic = kMagic;
    std::uint32_t format = kFormat;
    std::uint32_t reserved = 0;
    std::uint64_t key = 0;
    std::uint64_t size = 0;
    std::uint64_t checksum = 0;
};

// FNV-1a, 64 bits.
class Hash {
  public:
    void Add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            value_ = (value_ ^ bytes[i]) * 1099511628211ull;
        }
    }
    template <typename T>
    void AddAll(const std::vector<T>& items) {
        // The count goes in ahead of the items, so bytes that move from the end of one list to the
        // start of the next still change the hash. The items are hashed as raw memory, so T must
        // hold plain values without padding or pointers.
        const std::uint64_t count = items.size();
        Add(&count, sizeof count);
        Add(items.data(), items.size() * sizeof(T));
    }
    std::uint64_t value() const { return value_; }

  private:
    std::uint64_t value_ = 14695981039346656037ull;
};

std::uint64_t Checksum(std::span<const unsigned char> tile) {
    Hash h;
    h.Add(tile.data(), tile.size());
    return h.value();
}

}  // namespace

std::uint64_t NavMeshKey(const NavGeometry& geometry, const NavMeshBuildSettings& settings) {
    Hash h;
    h.Add(&kFormat, sizeof kFormat);
    // Gathered into a plain array in a fixed order, so no padding is hashed. A setting that
    // affects the build has to be listed here, or a file made with its old value would still
    // match.
    const std::array<float, 8> s{settings.cellSize,      settings.cellHeight,
                                 settings.agentRadius,   settings.agentHeight,
                                 settings.agentMaxClimb, settings.agentMaxSlope,
                                 settings.minRegionArea, settings.maxEdgeLength};
    h.Add(s.data(), sizeof s);
    h.AddAll(geometry.vertices);
    h.AddAll(geometry.indices);
    h.AddAll(geometry.surfaces);
    return h.value();
}

std::filesystem::path NavMeshCache::PathFor(std::string_view source) const {
    // A readable name from the source's last part, made unique by a hash of all of it.
    std::string name(std::filesystem::path(std::string(source)).filename().string());
    // Leaves only characters that suit a file name: "levels/old gym.glb" becomes "old_gym.glb".
    // The cast is needed because isalnum is undefined for negative char values.
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') {
            c = '_';
        }
    }
    Hash h;
    h.Add(source.data(), source.size());
    // Room for sixteen hex digits and the terminating null. The file name takes the first eight
    // digits, which are the upper 32 bits of the hash.
    char tag[17];
    std::snprintf(tag, sizeof tag, "%016llx", static_cast<unsigned long long>(h.value()));
    return folder_ / ("navmesh-" + name.substr(0, 40) + "-" + std::string(tag, 8) + ".bin");
}

std::shared_ptr<NavMesh> NavMeshCache::Read(std::string_view source, std::uint64_t key,
                                            const NavMeshBuildSettings& settings) const {
    const std::filesystem::path path = PathFor(source);
    std::ifstream in(path, std::ios::binary);
    // Having no file yet is ordinary, so this case is not logged.
    if (!in) {
        return nullptr;
    }
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    // Logs the reason and yields null, so each check below can return its result directly.
    const auto damaged = [&](const std::string& why) {
        Log::Write("navigation mesh for " + std::string(source) + ": " + path.string() +
                   " is damaged (" + why + "); building it again");
        return nullptr;
    };
    FileHeader header;
    // Must come before the copy, which reads a whole header from the buffer.
    if (bytes.size() < sizeof header) {
        return damaged("shorter than its header");
    }
    std::memcpy(&header, bytes.data(), sizeof header);
    if (header.magic != kMagic || header.format != kFormat) {
        return damaged("not a mesh file of this version");
    }
    const std::span<const unsigned char> tile(bytes.data() + sizeof header,
                                              bytes.size() - sizeof header);
    // The size is compared first, so a file cut short is refused without hashing it.
    if (header.size != tile.size() || header.checksum != Checksum(tile)) {
        return damaged("its contents do not match their checksum");
    }
    // Tested after the checksum, so an intact file from an earlier level is reported as a change
    // and not as damage.
    if (header.key != key) {
        Log::Write("navigation mesh for " + std::string(source) + ": the level changed since " +
                   path.string() + " was made; building it again");
        return nullptr;
    }
    NavMeshBuildResult read = NavMesh::FromTile(tile, settings, source);
    if (!read.ok()) {
        return damaged(read.error);
    }
    return read.mesh;
}

void NavMeshCache::Write(std::string_view source, std::uint64_t key,
                         std::span<const unsigned char> tile) const {
    const std::filesystem::path path = PathFor(source);
    // Placed beside the final file, so the rename stays within one folder.
    const std::filesystem::path temp = path.string() + ".new";
    FileHeader header;
    header.key = key;
    header.size = tile.size();
    header.checksum = Checksum(tile);
    {
        // The enclosing block destroys the stream, and so closes the file, before the rename.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        out.write(reinterpret_cast<const char*>(tile.data()),
                  static_cast<std::streamsize>(tile.size()));
        // Pushes out buffered bytes, so that a late failure such as a full disk shows in the state
        // tested next.
        out.flush();
        if (!out) {
            Log::Write("navigation mesh for " + std::string(source) + ": cannot write " +
                       temp.string() + "; it is built again next time");
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            return;
        }
    }
    // Renamed into place whole, so a reader never sees half a file.
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        Log::Write("navigation mesh for " + std::string(source) + ": cannot write " +
                   path.string() + " (" + ec.message() + "); it is built again next time");
        std::filesystem::remove(temp, ec);
    }
}

}  // namespace ff
