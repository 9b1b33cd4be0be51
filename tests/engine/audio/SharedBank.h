#pragma once

#include "engine/audio/SynthBank.h"

namespace fftest {

// The game's sound bank, synthesised once per test program.
inline const ff::SynthBank& Bank() {
    static const ff::SynthBank bank;
    return bank;
}

}  // namespace fftest
