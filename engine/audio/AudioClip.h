#pragma once

#include <cstddef>
#include <cstdint>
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

// Sound as the device plays it: interleaved signed 16-bit stereo, half the size of floats.
struct Pcm16 {
    int sampleRate = 44100;
    std::vector<std::int16_t> samples;  // left, right, left, ...

    std::size_t Frames() const { return samples.size() / 2; }
    float Seconds() const {
        return sampleRate > 0 ? static_cast<float>(Frames()) / static_cast<float>(sampleRate) : 0;
    }
};

// The clip in the device's format; a mono clip sounds the same on both sides.
Pcm16 ToStereoPcm16(const AudioClip& clip);

}  // namespace ff
