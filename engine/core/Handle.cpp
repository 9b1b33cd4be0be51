/*
 * Deletes the Life itself, so each must come from new.
 */
#include "engine/core/Handle.h"

namespace ff {

void Life::Release() {
    if (--refs_ == 0) {
        delete this;
    }
}

}  // namespace ff
