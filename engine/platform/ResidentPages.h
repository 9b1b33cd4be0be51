#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

namespace ff {

// What ReleaseCleanFilePages gave back.
struct ReleasedPages {
    int mappings = 0;
    std::size_t bytes = 0;  // resident before they were given back
};

// Gives back the resident pages of every file mapping of this process that is private, not
// writable and holds no page of its own (none was ever written), for each file whose path
// `wanted` accepts. Such a page is the file's content as the page cache holds it: read again,
// it is mapped again from the cache, so nothing the process sees changes.
//
// A library's loader reads its relocation and symbol tables once while it links it; software
// GL's shader compiler library brings about 35 MB of them, resident until the process ends
// unless they are given back. Any thread, while no other one unmaps the files `wanted` accepts
// (a mapping replaced between the reading of the list and the giving back would lose its pages).
ReleasedPages ReleaseCleanFilePages(const std::function<bool(std::string_view path)>& wanted);

// Whether the path names a shared library ("libfoo.so", "libfoo.so.1.2").
bool IsSharedLibrary(std::string_view path);

}  // namespace ff
