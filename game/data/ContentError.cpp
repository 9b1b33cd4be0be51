/*
 * Prints a content error to stderr and ends the process with status 2.
 */
#include "game/data/ContentError.h"

#include <cstdio>
#include <cstdlib>

namespace game {

void FailContent(const ContentError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    std::fflush(stderr);
    std::exit(2);
}

}  // namespace game
