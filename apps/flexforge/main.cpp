#include "apps/flexforge/WindowGame.h"

#include <malloc.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {
constexpr int kOwnMappingFromBytes = 256 * 1024;
}  // namespace

int main(int argc, char** argv) {
    // The sounds are made in buffers of megabytes that go once the mixer has its copy: served
    // from mappings of their own, their memory goes back to the system with them instead of
    // staying in the allocator's pools.
    mallopt(M_MMAP_THRESHOLD, kOwnMappingFromBytes);
    using namespace ff::app;
    std::string error;
    auto options =
        ParseOptions(AppKind::Window, std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "flexforge: %s\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::puts(Usage(AppKind::Window).c_str());
        return 0;
    }
    return RunWindowGame(*options);
}
