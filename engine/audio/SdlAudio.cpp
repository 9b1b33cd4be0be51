/*
 * Plays the device's requests on SDL_mixer channels: 0 for music, 1 for ambient, 2 to 17 for
 * effects. Open claims the process-wide mixer and replays the tracks asked for while closed;
 * effect samples then come through SetEffects and track samples through SetTrack. A track that is
 * asked for but not in memory becomes a waiting entry, which MissingTracks reports and SetTrack
 * resolves. While the mixer is not open the hooks return at once and the base class's record
 * stands alone.
 */
#include "engine/audio/SdlAudio.h"

#include "engine/audio/Synth.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <optional>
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

// MIX_MAX_VOLUME is 128, so 0.5 becomes 64.
int MixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// A chunk playing straight from `pcm`, which must outlive it (the device's format: signed
// 16-bit stereo).
Mix_Chunk* ChunkOf(Pcm16& pcm) {
    if (pcm.samples.empty()) {
        return nullptr;
    }
    // The length is in bytes, 4 per stereo frame. Freeing such a chunk leaves the samples alone;
    // the Pcm16 still owns them.
    return Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(pcm.samples.data()),
                             static_cast<Uint32>(pcm.samples.size() * sizeof(std::int16_t)));
}

}  // namespace

// The flags mark how far Open got, so that Close undoes just those steps. held and waiting differ:
// held names a source's track whether or not it is in memory, waiting names it until SetTrack
// brings the samples.
struct SdlAudio::Mixer {
    bool ownsMixer = false;
    bool subsystem = false;
    bool mixerOpen = false;
    bool loaded = false;
    // The chunks play straight from these buffers, so they live as long as the chunks.
    std::vector<Pcm16> effectPcm;
    std::array<Pcm16, SynthBank::kTrackCount> trackPcm;
    std::vector<Mix_Chunk*> effects;
    std::array<Mix_Chunk*, SynthBank::kTrackCount> tracks{};
    // A track a source was asked for before it was handed over: started when it comes.
    struct Waiting {
        int trackId = -1;
        bool loop = true;
    };
    std::array<Waiting, 2> waiting;  // music, ambient
    // The track each source plays or waits for, or -1: the only tracks kept.
    std::array<int, 2> held{-1, -1};
    // The volumeScale of the effect last started on a channel, kept so ApplyVolume can work out
    // its loudness again.
    std::array<float, kChannels> scale{};

    ~Mixer() { Close(); }

    // Returns why the device cannot be used, or an empty text when it is ready.
    std::string Open(const std::string& driver) {
        // Testing and setting in one step means two instances cannot both find the mixer free. The
        // loser's ownsMixer stays false, so its Close leaves the flag alone.
        if (g_mixerTaken.exchange(true)) {
            return "the sound device is already in use";
        }
        ownsMixer = true;
        if (!driver.empty()) {
            // The override outranks the environment variable; it is undone right after the init,
            // before a failure returns, so it does not bind later ones.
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
        // Allowing 0 changes makes SDL convert to the hardware's format itself, so the mixer keeps
        // the 16-bit stereo the chunks are in.
        if (Mix_OpenAudioDevice(Synth::kSampleRate, AUDIO_S16SYS, 2, kChunkFrames, nullptr, 0) !=
            0) {
            return std::string("the sound device does not open (") + Mix_GetError() + ")";
        }
        mixerOpen = true;
        // Music and ambient own the first channels; effects share the rest.
        Mix_AllocateChannels(kChannels);
        Mix_GroupChannels(kFirstEffectChannel, kChannels - 1, kEffectGroup);
        loaded = true;
        return {};
    }

    // Returns why an effect does not load, or an empty text when all have.
    std::string LoadEffects(const SynthBank& bank) {
        // Filled first and not grown after: the chunks point into the buffers.
        effectPcm.reserve(SynthBank::kEffectCount);
        for (int id = 0; id < SynthBank::kEffectCount; ++id) {
            effectPcm.push_back(ToStereoPcm16(bank.Effect(id)));
            effects.push_back(ChunkOf(effectPcm.back()));
            // The null stays in the list; Close can pass it on because Mix_FreeChunk accepts null.
            if (effects.back() == nullptr) {
                return std::string("sound ") + std::to_string(id) + " does not load (" +
                       Mix_GetError() + ")";
            }
        }
        return {};
    }

    bool Ready() const { return loaded; }

    static std::size_t SourceIndex(AudioSourceKind kind) {
        return kind == AudioSourceKind::Music ? 0 : 1;
    }

    bool Holds(int trackId) const {
        return std::find(held.begin(), held.end(), trackId) != held.end();
    }

    // A track no source holds is made again when one asks for it (in about a tenth of a
    // second), so it does not stay in memory meanwhile.
    void DropUnheld() {
        for (int id = 0; id < SynthBank::kTrackCount; ++id) {
            const auto i = static_cast<std::size_t>(id);
            if (tracks[i] != nullptr && !Holds(id)) {
                // Freeing the chunk first also stops a channel still playing it, before the
                // samples it reads from go away.
                Mix_FreeChunk(tracks[i]);
                tracks[i] = nullptr;
                trackPcm[i] = {};
            }
        }
    }

    void Play(AudioSourceKind kind, int trackId, bool loop, float volume) {
        const int ch = ChannelOf(kind);
        Mix_HaltChannel(ch);
        // Set before playing, so the first samples come out at the right loudness. A loop count of
        // -1 repeats without end, 0 plays once.
        Mix_Volume(ch, MixVolume(volume));
        Mix_PlayChannel(ch, tracks[static_cast<std::size_t>(trackId)], loop ? -1 : 0);
    }

    // Works after a partial Open and when called twice. Order matters: chunks go while the mixer
    // is open, the sample buffers after playback has stopped, and the claim on the mixer last, so
    // another instance cannot open it midway.
    void Close() {
        loaded = false;
        if (mixerOpen) {
            Mix_HaltChannel(-1);
            for (Mix_Chunk* c : effects) {
                Mix_FreeChunk(c);
            }
            for (Mix_Chunk*& c : tracks) {
                Mix_FreeChunk(c);
                c = nullptr;
            }
            Mix_CloseAudio();
            mixerOpen = false;
        }
        effects.clear();
        effectPcm.clear();
        trackPcm = {};
        waiting = {};
        held = {-1, -1};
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

SdlAudio::SdlAudio(const std::string& driver, Opening opening)
    : AudioDevice(SynthBank::kEffectCount, SynthBank::kTrackCount),
      mixer_(std::make_unique<Mixer>()),
      driver_(driver) {
    if (opening == Opening::Now) {
        Open();
    }
}

void SdlAudio::Open() {
    if (tried_) {
        return;
    }
    tried_ = true;
    // Read while closed, when a source still counts its track as playing.
    const std::optional<int> music = MusicTrack();
    const std::optional<int> ambient = AmbientTrack();
    const std::string why = mixer_->Open(driver_);
    if (!why.empty()) {
        Log::Write("audio: " + why + "; the game goes on without sound");
        mixer_->Close();
        return;
    }
    if (music) {
        // Calls the hook directly, as the base class already has the record. No track samples are
        // in memory yet, so this leaves a waiting entry.
        StartTrack(AudioSourceKind::Music, *music, TrackLoops(AudioSourceKind::Music));
    }
    if (ambient) {
        StartTrack(AudioSourceKind::Ambient, *ambient, TrackLoops(AudioSourceKind::Ambient));
    }
}

void SdlAudio::SetEffects(const SynthBank& bank) {
    if (!IsOpen() || !mixer_->effects.empty()) {
        return;
    }
    const std::string why = mixer_->LoadEffects(bank);
    if (!why.empty()) {
        Log::Write("audio: " + why + "; the game goes on without sound");
        // One effect that does not load closes the whole device, music included.
        mixer_->Close();
    }
}

// Defaulted here because deleting the Mixer needs its full definition, which the header lacks.
SdlAudio::~SdlAudio() = default;

bool SdlAudio::IsOpen() const {
    return mixer_->Ready();
}

void SdlAudio::StartEffect(int clipId, float volumeScale) {
    if (!IsOpen() || mixer_->effects.empty()) {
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

void SdlAudio::SetTrack(int trackId, Pcm16 pcm) {
    if (!IsOpen() || trackId < 0 || trackId >= SynthBank::kTrackCount) {
        return;
    }
    const auto id = static_cast<std::size_t>(trackId);
    // pcm is dropped here if the source moved on while the track was being made: asked for 2, then
    // 5, track 2 arrives unheld and goes.
    if (mixer_->tracks[id] != nullptr || !mixer_->Holds(trackId)) {
        return;
    }
    // Moved into its slot first, since the chunk will point at the samples there.
    mixer_->trackPcm[id] = std::move(pcm);
    mixer_->tracks[id] = ChunkOf(mixer_->trackPcm[id]);
    if (mixer_->tracks[id] == nullptr) {
        Log::Error("audio: track " + std::to_string(trackId) + " does not load; it stays silent");
    }
    for (AudioSourceKind kind : {AudioSourceKind::Music, AudioSourceKind::Ambient}) {
        Mixer::Waiting& w = mixer_->waiting[Mixer::SourceIndex(kind)];
        if (w.trackId == trackId) {
            if (mixer_->tracks[id] != nullptr) {
                mixer_->Play(kind, trackId, w.loop, Volume(kind));
            }
            // Cleared even when loading failed, so MissingTracks stops asking for it and the
            // source reads as stopped.
            w = {};
        }
    }
}

void SdlAudio::StartTrack(AudioSourceKind kind, int trackId, bool loop) {
    if (!IsOpen()) {
        return;
    }
    Mixer::Waiting& w = mixer_->waiting[Mixer::SourceIndex(kind)];
    w = {};
    // Recorded before DropUnheld, which would otherwise keep the old track and free the new one.
    mixer_->held[Mixer::SourceIndex(kind)] = trackId;
    if (mixer_->tracks[static_cast<std::size_t>(trackId)] == nullptr) {
        Mix_HaltChannel(ChannelOf(kind));
        w = {trackId, loop};
    } else {
        mixer_->Play(kind, trackId, loop, Volume(kind));
    }
    mixer_->DropUnheld();
}

void SdlAudio::StopTrack(AudioSourceKind kind) {
    if (IsOpen()) {
        mixer_->waiting[Mixer::SourceIndex(kind)] = {};
        mixer_->held[Mixer::SourceIndex(kind)] = -1;
        Mix_HaltChannel(ChannelOf(kind));
        mixer_->DropUnheld();
    }
}

std::vector<int> SdlAudio::MissingTracks() const {
    std::vector<int> missing;
    if (IsOpen()) {
        for (const Mixer::Waiting& w : mixer_->waiting) {
            if (w.trackId >= 0) {
                missing.push_back(w.trackId);
            }
        }
    }
    return missing;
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
        // With volume 0.5, a channel started at scale 0.5 gets 0.25, or 32 of 128.
        Mix_Volume(ch, MixVolume(volume * mixer_->scale[static_cast<std::size_t>(ch)]));
    }
}

bool SdlAudio::TrackSounding(AudioSourceKind kind) const {
    // Closed or waiting counts as sounding, so a requested track is reported before it can be
    // heard. After that a one-shot ends when its channel goes idle.
    return !IsOpen() || mixer_->waiting[Mixer::SourceIndex(kind)].trackId >= 0 ||
           Mix_Playing(ChannelOf(kind)) != 0;
}

}  // namespace ff
