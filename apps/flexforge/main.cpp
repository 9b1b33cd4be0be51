#include "apps/flexforge/WindowGame.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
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
