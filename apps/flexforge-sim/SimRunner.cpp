/*
 * Prints an empty JSON object and returns 0, ignoring its arguments.
 */
#include "apps/flexforge-sim/SimRunner.h"

#include <cstdio>

namespace ff::sim {

int RunMain(int, char**) {
    std::puts("{}");
    return 0;
}

}  // namespace ff::sim
