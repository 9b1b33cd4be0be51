#pragma once

#include <string>
#include <vector>

namespace ff::app {

// The simulator: runs the game at a fixed 1/60 s for the asked time and prints its summary.
// Returns the process exit status (2 for a bad argument or script).
int RunSimulator(const std::vector<std::string>& args);

}  // namespace ff::app
