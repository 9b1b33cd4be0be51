/*
 * Checks that a built navigation mesh is kept on disk, read back by a later load, and built again
 * when the stored file is damaged or belongs to different geometry. LoadFresh uses a new world and
 * system each time, so the folder is the only thing that carries over from one load to the next.
 * An empty tile in the result means that the mesh was read from the file, and a filled one that it
 * was built. The captured log tells why a file was turned down, and a clean read must leave it
 * empty.
 */
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/navigation/NavigationSystem.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <gtest/gtest.h>

#include "tests/engine/navigation/NavScenes.h"

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A navigation system of its own world that keeps its meshes in a fresh folder.
class MeshCache : public ::testing::Test {
  protected:
    // The folder is named after the running test, so tests do not see each other's files. Clearing
    // it first removes what an interrupted run may have left behind.
    MeshCache() : folder_(fs::path(::testing::TempDir()) / ("ff_navcache_" + Name())) {
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        ff::Log::AddSink(log);
    }
    ~MeshCache() override {
        ff::Log::RemoveSink(log);
        fs::remove_all(folder_);
    }
    // Static because it is called while folder_ is still being initialized. The fixture is
    // constructed inside a running test, so the test info is there to read.
    static std::string Name() {
        return ::testing::UnitTest::GetInstance()->current_test_info()->name();
    }

    // Loads the geometry the way a scene load does, in a new world with its own system.
    ff::NavMeshBuildResult LoadFresh(const ff::NavGeometry& g) {
        ff::World world;
        ff::NavigationSystem nav(world);
        nav.SetCacheFolder(folder_.string());
        return nav.Load(g, {}, "test level");
    }
    // Returns whichever entry comes first, which relies on the folder holding a single file. An
    // empty folder gives an empty path, for which fs::exists is false.
    fs::path MeshFile() const {
        for (const auto& entry : fs::directory_iterator(folder_)) {
            return entry.path();
        }
        return {};
    }

    fs::path folder_;
    std::shared_ptr<ff::CaptureSink> log = std::make_shared<ff::CaptureSink>();
};

// Equal meshes answer equal queries.
void ExpectSameMesh(const ff::NavMesh& a, const ff::NavMesh& b) {
    EXPECT_EQ(a.polygonCount(), b.polygonCount());
    const ff::NavPath pa = a.CalculatePath({-5.f, 0.f, 0.f}, {5.f, 0.f, 1.f});
    const ff::NavPath pb = b.CalculatePath({-5.f, 0.f, 0.f}, {5.f, 0.f, 1.f});
    ASSERT_EQ(pa.corners.size(), pb.corners.size());
    for (std::size_t i = 0; i < pa.corners.size(); ++i) {
        EXPECT_EQ(pa.corners[i], pb.corners[i]) << i;
    }
}

TEST_F(MeshCache, ABuiltMeshIsReadBackByTheNextRun) {
    const ff::NavMeshBuildResult built = LoadFresh(navtest::WalledFloor());
    ASSERT_TRUE(built.ok()) << built.error;
    EXPECT_FALSE(built.tile.empty()) << "built, not read";
    ASSERT_TRUE(fs::exists(MeshFile()));

    const ff::NavMeshBuildResult read = LoadFresh(navtest::WalledFloor());
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_TRUE(read.tile.empty()) << "read back, not built";
    ExpectSameMesh(*built.mesh, *read.mesh);
    EXPECT_TRUE(log->Lines().empty());
}

TEST_F(MeshCache, TheSameLevelLoadedAgainKeepsItsMeshWithoutAFolder) {
    ff::World world;
    ff::NavigationSystem nav(world);
    const ff::NavMeshBuildResult first = nav.Load(navtest::WalledFloor(), {}, "test level");
    ASSERT_TRUE(first.ok());
    const ff::NavMeshBuildResult again = nav.Load(navtest::WalledFloor(), {}, "test level");
    // Compares the pointers, so an equal mesh built a second time would not pass.
    EXPECT_EQ(again.mesh, first.mesh) << "the mesh in memory is taken again";

    ff::NavGeometry other = navtest::WalledFloor();
    other.AddBox({5.f, 1.f, 5.f}, {1.f, 1.f, 1.f}, ff::NavSurface::Obstacle);
    const ff::NavMeshBuildResult changed = nav.Load(other, {}, "test level");
    ASSERT_TRUE(changed.ok());
    EXPECT_NE(changed.mesh, first.mesh) << "a changed level is built";
}

TEST_F(MeshCache, ADamagedFileIsBuiltAgainWithALogLine) {
    ASSERT_TRUE(LoadFresh(navtest::WalledFloor()).ok());
    const fs::path file = MeshFile();
    // Taken from the whole file. Each damage is followed by a load that writes the file anew, so
    // every case starts from this size again.
    const auto size = fs::file_size(file);
    struct Damage {
        const char* name;
        void (*apply)(const fs::path&, std::uintmax_t);
    };
    const Damage damages[] = {
        {"cut short", [](const fs::path& f, std::uintmax_t s) { fs::resize_file(f, s / 2); }},
        {"one byte changed",
         [](const fs::path& f, std::uintmax_t s) {
             // Opened for both reading and writing because output mode alone would truncate the
             // file.
             std::fstream io(f, std::ios::binary | std::ios::in | std::ios::out);
             // The fifth byte from the end: in a file of 100 bytes, offset 95. The length stays
             // right, so the damage shows only in the contents.
             io.seekp(static_cast<std::streamoff>(s - 5));
             io.put('\x5a');
         }},
        {"emptied", [](const fs::path& f, std::uintmax_t) { fs::resize_file(f, 0); }},
    };
    for (const Damage& d : damages) {
        d.apply(file, size);
        log->Clear();
        const ff::NavMeshBuildResult r = LoadFresh(navtest::WalledFloor());
        ASSERT_TRUE(r.ok()) << d.name;
        EXPECT_FALSE(r.tile.empty()) << d.name << ": built again";
        EXPECT_TRUE(log->Contains("is damaged")) << d.name;
        EXPECT_EQ(fs::file_size(file), size) << d.name << ": written again";
    }
    log->Clear();
    EXPECT_TRUE(LoadFresh(navtest::WalledFloor()).tile.empty()) << "the new file reads back";
    EXPECT_TRUE(log->Lines().empty());

    // Whole and for this level, but no tile Detour can read: never handed to it as one.
    const std::vector<unsigned char> garbage(size, 0x42);
    // The key is made from the same geometry and settings that LoadFresh uses. With another key
    // the file would be turned away as belonging to a different level, and its contents would not
    // be what is tested.
    ff::NavMeshCache(folder_).Write("test level", ff::NavMeshKey(navtest::WalledFloor(), {}),
                                    garbage);
    const ff::NavMeshBuildResult r = LoadFresh(navtest::WalledFloor());
    ASSERT_TRUE(r.ok());
    EXPECT_FALSE(r.tile.empty());
    EXPECT_TRUE(log->Contains("is damaged"));
}

// A tile's parts, in the order Detour lays them out after the header.
struct TileParts {
    std::size_t verts = 0;
    std::size_t polys = 0;
    std::size_t details = 0;
};

// Works out byte offsets from the counts in the tile's own header. A vertex is three floats, 12
// bytes, so with 10 vertices the polygons start 120 bytes after them. The link table lies between
// polygons and details and is skipped by adding its size.
TileParts PartsOf(const std::vector<unsigned char>& tile) {
    dtMeshHeader h;
    // Copied out instead of cast, because a byte vector makes no promise about the header's
    // alignment.
    std::memcpy(&h, tile.data(), sizeof h);
    TileParts at;
    at.verts = static_cast<std::size_t>(dtAlign4(sizeof(dtMeshHeader)));
    at.polys = at.verts + static_cast<std::size_t>(dtAlign4(12 * h.vertCount));
    at.details = at.polys + static_cast<std::size_t>(dtAlign4(sizeof(dtPoly) * h.polyCount) +
                                                     dtAlign4(sizeof(dtLink) * h.maxLinkCount));
    return at;
}

TEST_F(MeshCache, AWholeFileWhoseTileRefersPastItsTablesIsBuiltAgain) {
    const ff::NavMeshBuildResult built = LoadFresh(navtest::WalledFloor());
    ASSERT_TRUE(built.ok()) << built.error;
    const TileParts at = PartsOf(built.tile);
    struct Tampering {
        const char* name;
        // A std::function, since these lambdas capture the offsets and so cannot become plain
        // function pointers.
        std::function<void(std::vector<unsigned char>&)> apply;
        const char* reason;
    };
    const Tampering tamperings[] = {
        {"a corner past the vertices",
         [&](std::vector<unsigned char>& t) {
             // The largest value an index can hold, written over the first corner of polygon 0.
             const unsigned short past = 0xffff;
             std::memcpy(t.data() + at.polys + offsetof(dtPoly, verts), &past, sizeof past);
         },
         "polygon 0 refers past the tile's tables"},
        {"a detail without triangles",
         [&](std::vector<unsigned char>& t) {
             // The count is a single byte, so plain assignment does where the other cases need
             // memcpy.
             t[at.details + offsetof(dtPolyDetail, triCount)] = 0;
         },
         "the detail of polygon 0 has no triangle"},
        {"bounds that are not a number",
         [&](std::vector<unsigned char>& t) {
             // Every ordered comparison with NaN is false, so a range check that only rejects
             // values found too large or too small would let it through.
             const float nan = std::numeric_limits<float>::quiet_NaN();
             std::memcpy(t.data() + offsetof(dtMeshHeader, bmax), &nan, sizeof nan);
         },
         "the tile's bounds are not a box near the level"},
        {"a corner that is not a number",
         [&](std::vector<unsigned char>& t) {
             const float nan = std::numeric_limits<float>::quiet_NaN();
             std::memcpy(t.data() + at.verts, &nan, sizeof nan);
         },
         "a corner that is not a point near the level"},
    };
    for (const Tampering& tampering : tamperings) {
        // A fresh copy of the good tile, so each case carries one fault only.
        std::vector<unsigned char> tile = built.tile;
        tampering.apply(tile);
        // Whole, with a checksum and key that match, as a file made by hand may be.
        ff::NavMeshCache(folder_).Write("test level", ff::NavMeshKey(navtest::WalledFloor(), {}),
                                        tile);
        log->Clear();
        const ff::NavMeshBuildResult r = LoadFresh(navtest::WalledFloor());
        ASSERT_TRUE(r.ok()) << tampering.name;
        EXPECT_FALSE(r.tile.empty()) << tampering.name << ": built again";
        // Matching the particular reason shows that the tile was rejected for the fault planted in
        // it and not for some other one.
        EXPECT_TRUE(log->Contains(tampering.reason)) << ::testing::PrintToString(log->Lines());
    }
}

TEST_F(MeshCache, AChangedLevelIsBuiltAgainWithALogLine) {
    ASSERT_TRUE(LoadFresh(navtest::WalledFloor()).ok());
    ff::NavGeometry other = navtest::WalledFloor();
    other.AddBox({5.f, 1.f, 5.f}, {1.f, 1.f, 1.f}, ff::NavSurface::Obstacle);
    // The same source name with other geometry, so this load meets the file the first one left.
    const ff::NavMeshBuildResult r = LoadFresh(other);
    ASSERT_TRUE(r.ok());
    EXPECT_FALSE(r.tile.empty());
    EXPECT_TRUE(log->Contains("the level changed"));
    log->Clear();
    EXPECT_TRUE(LoadFresh(other).tile.empty()) << "kept for the changed level now";
}

TEST_F(MeshCache, AFolderThatCannotBeWrittenCostsOnlyALogLine) {
    fs::remove_all(folder_);
    // The temporary stream closes at the end of this statement, so the file is in place before the
    // load tries to use the path as a folder.
    std::ofstream(folder_.string()) << "a file where the folder should be";
    const ff::NavMeshBuildResult r = LoadFresh(navtest::WalledFloor());
    ASSERT_TRUE(r.ok());
    // The load has already succeeded above: failing to store a mesh must not cost the caller the
    // mesh.
    EXPECT_TRUE(log->Contains("cannot write"));
    fs::remove(folder_);
    fs::create_directories(folder_);
}

}  // namespace
