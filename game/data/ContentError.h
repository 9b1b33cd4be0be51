#pragma once

#include <stdexcept>

namespace game {

// A content file the game cannot run with. what() is one line naming the file, the row and the
// field, e.g. `.../tables/power.json: Exercise row 17: field "Energy": expected a number`.
class ContentError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Prints the error's line on stderr and ends the program with exit status 2.
[[noreturn]] void FailContent(const ContentError& error);

}  // namespace game
