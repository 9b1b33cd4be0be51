#pragma once

namespace fftest {

// The folder of the animation controllers the game ships.
inline constexpr const char* kShipped = FF_SOURCE_DIR "/content/animation";

}  // namespace fftest
