/*
 * Gives back memory held by file mappings whose pages can be read from the file again.
 * ReleaseCleanFilePages reads the process's mapping list once, parses it with Mappings, keeps the
 * private read-only file mappings the caller wants, and has Count look up their pages in the page
 * table. Only a mapping with resident pages and none of its own is dropped.
 */
#include "engine/platform/ResidentPages.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

namespace ff {

namespace {

// `end` is exclusive. Both views point into the text that was parsed, which has to outlive the
// mapping.
struct Mapping {
    std::uintptr_t start = 0;
    std::uintptr_t end = 0;
    std::string_view perms;
    std::string_view path;
};

// What the page table holds of a mapping.
struct Pages {
    std::size_t resident = 0;
    bool written = false;  // a page of its own (copied on write, or swapped out), or unknown
};

// The next space-separated word of `text`, which loses it.
std::string_view Word(std::string_view& text) {
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        text = {};
        return {};
    }
    // The last word has no space behind it; the minimum turns npos into the end of the text.
    const std::size_t end = std::min(text.find(' ', start), text.size());
    const std::string_view word = text.substr(start, end - start);
    text.remove_prefix(end);
    return word;
}

template <typename T>
bool Number(std::string_view text, T& out, int base = 10) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out, base);
    // The whole text must be a number: "12x" and an empty text both fail.
    return error == std::errc() && end == text.data() + text.size();
}

// "start-end perms offset device inode [path]"; the path may hold spaces.
bool ReadHeader(std::string_view line, Mapping& out) {
    const std::string_view range = Word(line);
    out.perms = Word(line);
    const std::size_t dash = range.find('-');
    if (dash == std::string_view::npos || out.perms.size() != 4 ||
        !Number(range.substr(0, dash), out.start, 16) ||
        !Number(range.substr(dash + 1), out.end, 16)) {
        return false;
    }
    for (int skipped = 0; skipped < 3; ++skipped) {  // offset, device, inode
        Word(line);
    }
    // Taking the rest of the line keeps spaces in a path: "1000-3000 r-xp 0 08:01 42 /lib/a b.so"
    // gives "/lib/a b.so".
    const std::size_t path = line.find_first_not_of(' ');
    out.path = path == std::string_view::npos ? std::string_view{} : line.substr(path);
    return true;
}

// The whole text at once, so the list does not shift under the reading.
std::string ReadAll(const char* path) {
    std::string text;
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return text;
    }
    char chunk[1 << 16];
    ssize_t got = 0;
    // Files under /proc do not tell their size beforehand, so the text grows until read returns 0
    // or fails.
    while ((got = read(fd, chunk, sizeof chunk)) > 0) {
        text.append(chunk, static_cast<std::size_t>(got));
    }
    close(fd);
    return text;
}

std::vector<Mapping> Mappings(std::string_view maps) {
    std::vector<Mapping> out;
    while (!maps.empty()) {
        const std::size_t eol = std::min(maps.find('\n'), maps.size());
        Mapping m;
        if (ReadHeader(maps.substr(0, eol), m)) {
            out.push_back(m);
        }
        // The clamp covers a last line without a line break, where eol + 1 would lie past the end.
        maps.remove_prefix(std::min(eol + 1, maps.size()));
    }
    return out;
}

// Each page's entry in /proc/self/pagemap: bit 63 present, 62 swapped out, 61 the file's page
// (or shared memory).
// `entries` is scratch, kept by the caller across mappings.
Pages Count(int pagemap, const Mapping& m, std::size_t pageSize,
            std::vector<std::uint64_t>& entries) {
    constexpr std::uint64_t kPresent = 1ull << 63;
    constexpr std::uint64_t kSwapped = 1ull << 62;
    constexpr std::uint64_t kFilePage = 1ull << 61;
    Pages pages;
    // The page table file has one 8-byte entry per virtual page, found by page number: with
    // 4096-byte pages, address 0x10000 is page 16, at offset 128. Large mappings are read in
    // pieces of at most entries.size() pages.
    for (std::uintptr_t page = m.start / pageSize; page < m.end / pageSize;) {
        const std::size_t want = std::min<std::size_t>(entries.size(), m.end / pageSize - page);
        const ssize_t got = pread(pagemap, entries.data(), want * sizeof(std::uint64_t),
                                  static_cast<off_t>(page * sizeof(std::uint64_t)));
        if (got != static_cast<ssize_t>(want * sizeof(std::uint64_t))) {
            // A failed or short read counts as written, so the caller leaves the mapping alone.
            pages.written = true;
            return pages;
        }
        for (std::size_t i = 0; i < want; ++i) {
            const bool present = (entries[i] & kPresent) != 0;
            pages.resident += present ? 1 : 0;
            // A present page without the file bit is a private copy, and a swapped one has its
            // contents outside the file; dropping either would lose data.
            pages.written |=
                (entries[i] & kSwapped) != 0 || (present && (entries[i] & kFilePage) == 0);
        }
        page += want;
    }
    return pages;
}

// Indexing relies on ReadHeader accepting only four-character permissions. "r-xp" passes, "rw-p"
// and "r--s" do not, and neither do names such as [heap], which lack the leading slash.
bool PrivateReadOnlyFile(const Mapping& m) {
    return m.perms[1] != 'w' && m.perms[3] == 'p' && !m.path.empty() && m.path.front() == '/';
}

}  // namespace

// Returns zero counts when the page table cannot be opened. `wanted` is asked only about mappings
// that pass PrivateReadOnlyFile.
ReleasedPages ReleaseCleanFilePages(const std::function<bool(std::string_view path)>& wanted) {
    ReleasedPages released;
    const int pagemap = open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
    if (pagemap < 0) {
        return released;
    }
    const auto pageSize = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    // Kept in a local for the whole loop, because the mappings' paths are views into it.
    const std::string maps = ReadAll("/proc/self/maps");
    std::vector<std::uint64_t> entries(4096);
    for (const Mapping& m : Mappings(maps)) {
        if (!PrivateReadOnlyFile(m) || !wanted(m.path)) {
            continue;
        }
        const Pages pages = Count(pagemap, m, pageSize, entries);
        // A mapping that is read-only now may have been written earlier, so its permissions alone
        // do not show that the file still holds the same contents.
        if (pages.resident == 0 || pages.written) {
            continue;
        }
        // The address range stays mapped; the next access to a dropped page brings it back from
        // the file.
        if (madvise(reinterpret_cast<void*>(m.start), m.end - m.start, MADV_DONTNEED) == 0) {
            ++released.mappings;
            // Counts resident pages, not the mapping's length: 3 resident pages of 4096 bytes add
            // 12288.
            released.bytes += pages.resident * pageSize;
        }
    }
    close(pagemap);
    return released;
}

// Looks for ".so" at the end of the file name or before another dot, never at its very start.
// "libc.so.6" matches; in "lib.sound.so" the first hit is followed by "u", so the search goes on
// and matches at the end.
bool IsSharedLibrary(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    for (std::size_t so = name.find(".so", 1); so != std::string_view::npos;
         so = name.find(".so", so + 1)) {
        if (so + 3 == name.size() || name[so + 3] == '.') {
            return true;
        }
    }
    return false;
}

}  // namespace ff
