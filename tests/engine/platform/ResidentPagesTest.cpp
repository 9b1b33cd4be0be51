/*
 * Checks which resident pages ReleaseCleanFilePages gives back and how it counts them, on a small
 * private mapping made by MappedFile. ReadEachPage brings the pages into memory, and Release then
 * limits the call to that one file by its path. The reads have to come first, because pages that
 * are not resident add nothing to the count. The last test covers only the rule for library names.
 */
#include "engine/platform/ResidentPages.h"
#include "tests/engine/platform/PlatformTestHelpers.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <string>

namespace {

constexpr std::size_t kPages = 8;

// A file of kPages pages, each filled with its own letter, mapped privately.
class MappedFile {
  public:
    MappedFile(const fftest::TempDir& dir, int prot)
        : path_((dir / "pages.bin").string()), size_(kPages * PageSize()) {
        std::string text;
        for (std::size_t page = 0; page < kPages; ++page) {
            text.append(PageSize(), static_cast<char>('a' + page));
        }
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before it is mapped.
        std::ofstream(path_, std::ios::binary) << text;
        const int fd = open(path_.c_str(), O_RDONLY);
        // In a private mapping a written page becomes a copy in memory, and the file keeps its old
        // contents.
        data_ = static_cast<char*>(mmap(nullptr, size_, prot, MAP_PRIVATE, fd, 0));
        // The mapping outlives the descriptor.
        close(fd);
    }
    ~MappedFile() { munmap(data_, size_); }
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    static std::size_t PageSize() { return static_cast<std::size_t>(sysconf(_SC_PAGESIZE)); }
    char* data() const { return data_; }
    std::size_t size() const { return size_; }
    // Reads every page, so each is resident; the letters read, a page each.
    std::string ReadEachPage() const {
        std::string seen;
        for (std::size_t page = 0; page < kPages; ++page) {
            // One byte is enough to make its whole page resident.
            seen += data_[page * PageSize()];
        }
        return seen;
    }
    ff::ReleasedPages Release() const {
        return ff::ReleaseCleanFilePages([&](std::string_view p) { return p == path_; });
    }

  private:
    std::string path_;
    std::size_t size_;
    char* data_;
};

TEST(ResidentPages, ReadOnlyPagesAreGivenBackAndReadTheSameAfter) {
    fftest::TempDir dir;
    const MappedFile file(dir, PROT_READ);
    ASSERT_EQ(file.ReadEachPage(), "abcdefgh");

    const ff::ReleasedPages released = file.Release();
    EXPECT_EQ(released.mappings, 1);
    EXPECT_EQ(released.bytes, file.size());
    // Nothing touched the pages since the first release, so there is nothing left to count.
    EXPECT_EQ(file.Release().bytes, 0u) << "nothing of the file stays resident";

    EXPECT_EQ(file.ReadEachPage(), "abcdefgh");
    EXPECT_EQ(file.Release().bytes, file.size()) << "read again, the pages are mapped again";
}

TEST(ResidentPages, AMappingWithAWrittenPageKeepsEveryPage) {
    fftest::TempDir dir;
    const MappedFile file(dir, PROT_READ | PROT_WRITE);
    // This is the first byte of the fourth page, so its letter 'd' turns into 'X'. The changed
    // page no longer matches the file: dropping it would bring the 'd' back.
    file.data()[3 * MappedFile::PageSize()] = 'X';
    // Made read-only after the write, as a library's relocated tables are.
    ASSERT_EQ(mprotect(file.data(), file.size(), PROT_READ), 0);
    ASSERT_EQ(file.ReadEachPage(), "abcXefgh");

    // The seven unwritten pages are kept too, as the mapping is judged as a whole.
    EXPECT_EQ(file.Release().mappings, 0);
    EXPECT_EQ(file.ReadEachPage(), "abcXefgh");
}

TEST(ResidentPages, OnlyFilesTheCallerNamesAreTouched) {
    fftest::TempDir dir;
    const MappedFile file(dir, PROT_READ);
    // With the pages resident, the zero below can only come from the caller's refusal.
    file.ReadEachPage();
    EXPECT_EQ(ff::ReleaseCleanFilePages([](std::string_view) { return false; }).mappings, 0);
    EXPECT_EQ(file.Release().bytes, file.size());
}

TEST(ResidentPages, SharedLibrariesAreToldByTheirNames) {
    const struct {
        const char* path;
        bool library;
    } cases[] = {
        {"/usr/lib/x86_64-linux-gnu/libLLVM-15.so.1", true},
        {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", true},
        {"/lib/libc.so.6", true},
        {"/opt/game/libfoo.so.1.2.3", true},
        {"/opt/game/lib.sounds.so.2", true},
        {"/work/build/bin/flexforge", false},
        {"/tmp/save.sock", false},
        {"/data/solid.sound", false},
        {"/usr/lib/libfoo.so.d/readme", false},
        {"/usr/lib/.so", false},
        {"", false},
    };
    // In these cases ".so" must end the file name or be followed by version numbers, with
    // something before it. In "lib.sounds.so.2" the first ".so" begins ".sounds", so a check that
    // stopped there would miss the library.
    for (const auto& c : cases) {
        EXPECT_EQ(ff::IsSharedLibrary(c.path), c.library) << c.path;
    }
}

}  // namespace
