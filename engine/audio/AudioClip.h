#pragma once

#include <cstddef>
#include <vector>

namespace ff {

// Decoded sound: interleaved float samples in -1..1.
struct AudioClip {
    int sampleRate = 44100;
    int channels = 1;
    std::vector<float> samples;

    std::size_t Frames() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
    float Seconds() const {
        return sampleRate > 0 ? static_cast<float>(Frames()) / static_cast<float>(sampleRate) : 0;
    }
};

}  // namespace ff
