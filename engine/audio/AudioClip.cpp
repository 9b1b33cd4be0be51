/*
 * Converts float audio to interleaved 16-bit stereo, doubling mono and dropping channels past the
 * second; without channels only the sample rate is set.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace ff {

Pcm16 ToStereoPcm16(const AudioClip& clip) {
    Pcm16 out;
    out.sampleRate = clip.sampleRate;
    const auto toS16 = [](float v) {
        // Clamping before scaling prevents overflow: 1.5 gives 32767, and -1 gives -32767.
        return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
    };
    if (clip.channels <= 0) {
        return out;
    }
    out.samples.reserve(clip.Frames() * 2);
    const auto ch = static_cast<std::size_t>(clip.channels);
    for (std::size_t f = 0; f < clip.Frames(); ++f) {
        const float left = clip.samples[f * ch];
        out.samples.push_back(toS16(left));
        out.samples.push_back(toS16(ch > 1 ? clip.samples[f * ch + 1] : left));
    }
    return out;
}

}  // namespace ff
