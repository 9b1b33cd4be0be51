#pragma once

#include <string>
#include <vector>

namespace game {

// A rival's display name; Country is an ISO 3166 two-letter code that picks the flag.
struct dataFakeName {
    std::string Country;
    std::string Name;
};

struct FakeName {
    std::vector<dataFakeName> fakeName;
};

}  // namespace game
