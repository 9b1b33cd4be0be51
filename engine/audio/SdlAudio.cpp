#include "engine/audio/SdlAudio.h"

#include "engine/audio/Synth.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <string>
#include <vector>

namespace ff {

namespace {

constexpr int kMusicChannel = 0;
constexpr int kAmbientChannel = 1;
constexpr int kFirstEffectChannel = 2;
constexpr int kEffectChannels = 16;
constexpr int kChannels = kFirstEffectChannel + kEffectChannels;
constexpr int kEffectGroup = 1;
constexpr int kChunkFrames = 1024;

// SDL_mixer is one per process.
std::atomic<bool> g_mixerTaken{false};

int ChannelOf(AudioSourceKind kind) {
    return kind == AudioSourceKind::Music ? kMusicChannel : kAmbientChannel;
}

int MixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// The device is opened as signed 16-bit stereo; mono clips are copied to both sides.
std::vector<Sint16> ToDeviceFormat(const AudioClip& clip) {
    std::vector<Sint16> out;
    out.reserve(clip.Frames() * 2);
    const auto toS16 = [](float v) {
        return static_cast<Sint16>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
    };
    if (clip.channels == 1) {
        for (float v : clip.samples) {
            const Sint16 s = toS16(v);
            out.push_back(s);
            out.push_back(s);
        }
    } else {
        for (std::size_t f = 0; f < clip.Frames(); ++f) {
            const std::size_t i = f * static_cast<std::size_t>(clip.channels);
            out.push_back(toS16(clip.samples[i]));
            out.push_back(toS16(clip.samples[i + 1]));
        }
    }
    return out;
}

}  // namespace

struct SdlAudio::Mixer {
    bool ownsMixer = false;
    bool subsystem = false;
    bool mixerOpen = false;
    bool loaded = false;
    // The chunks play straight from these buffers, so they live as long as the chunks.
    std::vector<std::vector<Sint16>> pcm;
    std::vector<Mix_Chunk*> effects;
    std::vector<Mix_Chunk*> tracks;
    std::array<float, kChannels> scale{};

    ~Mixer() { Close(); }

    // Returns why the device cannot be used, or an empty text when it is ready.
    std::string Open(const SynthBank& bank, const std::string& driver) {
        if (g_mixerTaken.exchange(true)) {
            return "the sound device is already in use";
        }
        ownsMixer = true;
        if (!driver.empty()) {
            SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
        }
        const int rc = SDL_InitSubSystem(SDL_INIT_AUDIO);
        if (!driver.empty()) {
            SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        }
        if (rc != 0) {
            return std::string("no sound device (") + SDL_GetError() + ")";
        }
        subsystem = true;
        if (Mix_OpenAudioDevice(Synth::kSampleRate, AUDIO_S16SYS, 2, kChunkFrames, nullptr, 0) !=
            0) {
            return std::string("the sound device does not open (") + Mix_GetError() + ")";
        }
        mixerOpen = true;
        // Music and ambient own the first channels; effects share the rest.
        Mix_AllocateChannels(kChannels);
        Mix_GroupChannels(kFirstEffectChannel, kChannels - 1, kEffectGroup);
        pcm.reserve(SynthBank::kEffectCount + SynthBank::kTrackCount);
        for (int id = 0; id < SynthBank::kEffectCount; ++id) {
            effects.push_back(Load(bank.Effect(id)));
            if (effects.back() == nullptr) {
                return std::string("sound ") + std::to_string(id) + " does not load (" +
                       Mix_GetError() + ")";
            }
        }
        for (int id = 0; id < SynthBank::kTrackCount; ++id) {
            tracks.push_back(Load(bank.Track(id)));
            if (tracks.back() == nullptr) {
                return std::string("track ") + std::to_string(id) + " does not load (" +
                       Mix_GetError() + ")";
            }
        }
        loaded = true;
        return {};
    }

    Mix_Chunk* Load(const AudioClip& clip) {
        pcm.push_back(ToDeviceFormat(clip));
        std::vector<Sint16>& buf = pcm.back();
        if (buf.empty()) {
            return nullptr;
        }
        return Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(buf.data()),
                                 static_cast<Uint32>(buf.size() * sizeof(Sint16)));
    }

    bool Ready() const { return loaded; }

    void Close() {
        loaded = false;
        if (mixerOpen) {
            Mix_HaltChannel(-1);
            for (Mix_Chunk* c : effects) {
                Mix_FreeChunk(c);
            }
            for (Mix_Chunk* c : tracks) {
                Mix_FreeChunk(c);
            }
            Mix_CloseAudio();
            mixerOpen = false;
        }
        effects.clear();
        tracks.clear();
        pcm.clear();
        if (subsystem) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            subsystem = false;
        }
        if (ownsMixer) {
            g_mixerTaken = false;
            ownsMixer = false;
        }
    }
};

SdlAudio::SdlAudio(const SynthBank& bank, const std::string& driver)
    : AudioDevice(SynthBank::kEffectCount, SynthBank::kTrackCount),
      mixer_(std::make_unique<Mixer>()) {
    const std::string why = mixer_->Open(bank, driver);
    if (!why.empty()) {
        Log::Write("audio: " + why + "; the game goes on without sound");
        mixer_->Close();
    }
}

SdlAudio::~SdlAudio() = default;

bool SdlAudio::IsOpen() const {
    return mixer_->Ready();
}

void SdlAudio::StartEffect(int clipId, float volumeScale) {
    if (!IsOpen()) {
        return;
    }
    int ch = Mix_GroupAvailable(kEffectGroup);
    if (ch < 0) {
        // Every channel is busy: the sound that has played longest makes room.
        ch = Mix_GroupOldest(kEffectGroup);
        if (ch < 0) {
            return;
        }
        Mix_HaltChannel(ch);
    }
    mixer_->scale[static_cast<std::size_t>(ch)] = volumeScale;
    Mix_Volume(ch, MixVolume(Volume(AudioSourceKind::Effects) * volumeScale));
    Mix_PlayChannel(ch, mixer_->effects[static_cast<std::size_t>(clipId)], 0);
}

void SdlAudio::StopAllEffects() {
    if (IsOpen()) {
        Mix_HaltGroup(kEffectGroup);
    }
}

void SdlAudio::StartTrack(AudioSourceKind kind, int trackId, bool loop) {
    if (!IsOpen()) {
        return;
    }
    const int ch = ChannelOf(kind);
    Mix_HaltChannel(ch);
    Mix_Volume(ch, MixVolume(Volume(kind)));
    Mix_PlayChannel(ch, mixer_->tracks[static_cast<std::size_t>(trackId)], loop ? -1 : 0);
}

void SdlAudio::StopTrack(AudioSourceKind kind) {
    if (IsOpen()) {
        Mix_HaltChannel(ChannelOf(kind));
    }
}

void SdlAudio::ApplyVolume(AudioSourceKind kind, float volume) {
    if (!IsOpen()) {
        return;
    }
    if (kind != AudioSourceKind::Effects) {
        Mix_Volume(ChannelOf(kind), MixVolume(volume));
        return;
    }
    for (int ch = kFirstEffectChannel; ch < kChannels; ++ch) {
        Mix_Volume(ch, MixVolume(volume * mixer_->scale[static_cast<std::size_t>(ch)]));
    }
}

bool SdlAudio::TrackSounding(AudioSourceKind kind) const {
    return !IsOpen() || Mix_Playing(ChannelOf(kind)) != 0;
}

}  // namespace ff
