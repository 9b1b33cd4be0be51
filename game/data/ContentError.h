#pragma once

#include <stdexcept>

namespace game {

// A content file the game cannot run with. what() is one line naming the file, the row and the
// field, e.g. `.../tables/power.json: Exercise row 17: field "Energy": expected a number`.
// Loaders throw it to their caller; the programs print it and end with exit status 2.
class ContentError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace game
