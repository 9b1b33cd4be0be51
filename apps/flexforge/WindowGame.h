#pragma once

#include "apps/flexforge-sim/Options.h"

namespace ff::app {

// The game in a window: SDL events in, frames out. Returns the process exit status.
int RunWindowGame(const Options& options);

}  // namespace ff::app
