/*
 * Works out the content folder afresh on each call; a FLEXFORGE_CONTENT that is set but empty
 * counts as unset.
 */
#include "game/core/ContentPaths.h"

#include <cstdlib>

namespace game {

std::string ContentDir() {
    if (const char* env = std::getenv("FLEXFORGE_CONTENT"); env != nullptr && *env != '\0') {
        return env;
    }
    return FF_CONTENT_DIR;
}

std::string ContentPath(const std::string& relative) {
    return ContentDir() + "/" + relative;
}

}  // namespace game
