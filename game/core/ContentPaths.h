#pragma once

#include <string>

namespace game {

// Where the authored content lives: the FLEXFORGE_CONTENT environment variable when set,
// else the content folder of the source tree the game was built from.
std::string ContentDir();
std::string ContentPath(const std::string& relative);

}  // namespace game
