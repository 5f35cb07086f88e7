/*
 * Plays clips on SDL_mixer channels. Play converts a clip to the device's format, wraps the bytes
 * in a chunk without copying them, and records which voice owns the channel. Later calls look the
 * voice up through ChannelOf, so an old id cannot touch a channel that has passed to another
 * sound. A finished voice keeps its entry until the next Play with a clip, a Stop or the
 * destructor. The voices map and channelOwner describe the same channels and must be changed
 * together.
 */
#include "engine/backend/desktop/SdlMixerAudioDevice.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "engine/backend/desktop/QuietStderr.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// Rounds to the nearest mixer step: 0.7 gives 0.7 * 128 + 0.5 = 90.1, so 90. Values outside 0 to 1
// are clamped first.
int MixerVolume(float volume) {
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}
}  // namespace

SdlMixerAudioDevice::SdlMixerAudioDevice() {
    {
        const QuietStderr quiet;  // the sound libraries' own complaints
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            throw std::runtime_error(std::string("SDL audio: ") + SDL_GetError());
        if (Mix_OpenAudio(AudioClip::DEFAULT_SAMPLE_RATE, AUDIO_S16SYS, 2, 1024) != 0) {
            // Copied before the shutdown call, which could replace the error text.
            const std::string error = Mix_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            throw std::runtime_error("SDL_mixer: " + error);
        }
    }
    // The device may have opened with another rate or layout than asked for, so conversion uses
    // what is read back here.
    Mix_QuerySpec(&frequency, &format, &channels);
    Mix_AllocateChannels(CHANNELS);
    channelOwner.assign(CHANNELS, 0);
}

SdlMixerAudioDevice::~SdlMixerAudioDevice() {
    Mix_HaltChannel(-1);
    for (auto& [id, voice] : voices) Mix_FreeChunk(voice.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMixerAudioDevice::InstallOrFallBack() {
    try {
        AudioDevice::Install(std::make_shared<SdlMixerAudioDevice>());
        return true;
    } catch (const std::exception& error) {
        Log::Warning("No sound device was found, so the game plays without sound (" +
                     std::string(error.what()) + ")");
        AudioDevice::Install(nullptr);
        return false;
    }
}

const SdlMixerAudioDevice::Converted* SdlMixerAudioDevice::Convert(
    const std::shared_ptr<const AudioClip>& clip) {
    if (auto it = converted.find(clip.get()); it != converted.end()) return &it->second;
    const auto pcm = clip->GetPcm16();
    if (pcm.empty()) return nullptr;

    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip->GetFrequency(), format,
                          static_cast<Uint8>(channels), frequency) < 0) {
        Log::Warning("cannot convert clip '" + clip->GetName() + "': " + SDL_GetError());
        return nullptr;
    }
    Converted out{clip, {}};
    const std::size_t inBytes = pcm.size_bytes();
    // The conversion works in place, so the buffer must hold its largest stage, len_mult times the
    // input. It is cut to the real length afterwards.
    out.bytes.resize(inBytes * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(out.bytes.data(), pcm.data(), inBytes);
    if (cvt.needed) {
        cvt.buf = out.bytes.data();
        cvt.len = static_cast<int>(inBytes);
        if (SDL_ConvertAudio(&cvt) != 0) return nullptr;
        out.bytes.resize(static_cast<std::size_t>(cvt.len_cvt));
    } else {
        out.bytes.resize(inBytes);
    }
    // Map nodes do not move, so this pointer stays good while more clips are added, and chunks can
    // point into these bytes.
    return &converted.emplace(clip.get(), std::move(out)).first->second;
}

int SdlMixerAudioDevice::ChannelOf(VoiceId voice) const {
    const auto it = voices.find(voice);
    if (it == voices.end()) return -1;
    const int channel = it->second.channel;
    return channelOwner[channel] == voice ? channel : -1;
}

void SdlMixerAudioDevice::Release(VoiceId voice) {
    const auto it = voices.find(voice);
    if (it == voices.end()) return;
    if (channelOwner[it->second.channel] == voice) {
        Mix_HaltChannel(it->second.channel);
        channelOwner[it->second.channel] = 0;
    }
    Mix_FreeChunk(it->second.chunk);
    voices.erase(it);
}

void SdlMixerAudioDevice::ReleaseFinished() {
    // Ids are collected first because Release erases from the map being walked.
    std::vector<VoiceId> done;
    for (const auto& [id, voice] : voices)
        if (!Mix_Playing(voice.channel) && !Mix_Paused(voice.channel)) done.push_back(id);
    for (VoiceId id : done) Release(id);
}

void SdlMixerAudioDevice::Play(const VoiceRequest& request) {
    if (!request.clip) return;
    ReleaseFinished();
    const Converted* samples = Convert(request.clip);
    if (!samples) return;

    // Start at the offset, on a whole sample frame of the device's format.
    const std::size_t frameBytes = static_cast<std::size_t>(SDL_AUDIO_BITSIZE(format) / 8) *
                                   static_cast<std::size_t>(channels);
    const double offset = std::max(0.0, request.offsetSeconds);
    // Counts whole frames before multiplying: 0.5 s at 44100 Hz in 16-bit stereo is 22050 frames
    // of 4 bytes, so byte 88200. Starting inside a frame would swap the channels or split a
    // sample.
    std::size_t start = static_cast<std::size_t>(offset * frequency) * frameBytes;
    if (start >= samples->bytes.size()) {
        // An offset past the end drops a one-shot sound, while a loop starts from the beginning.
        if (!request.loop) return;
        start = 0;
    }
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(const_cast<Uint8*>(samples->bytes.data() + start),
                                         static_cast<Uint32>(samples->bytes.size() - start));
    if (!chunk) return;
    const int channel = Mix_PlayChannel(-1, chunk, request.loop ? -1 : 0);
    if (channel < 0 || channel >= CHANNELS) {
        Mix_FreeChunk(chunk);
        return;  // every channel busy: this sound is dropped, as on a phone
    }
    // A channel keeps the volume of its last sound, so it is set for each new one.
    Mix_Volume(channel, MixerVolume(request.volume));
    channelOwner[channel] = request.voice;
    voices[request.voice] = {channel, chunk};
}

void SdlMixerAudioDevice::Pause(VoiceId voice) {
    if (const int channel = ChannelOf(voice); channel >= 0) Mix_Pause(channel);
}

void SdlMixerAudioDevice::Resume(VoiceId voice) {
    if (const int channel = ChannelOf(voice); channel >= 0) Mix_Resume(channel);
}

void SdlMixerAudioDevice::SetVolume(VoiceId voice, float volume) {
    if (const int channel = ChannelOf(voice); channel >= 0)
        Mix_Volume(channel, MixerVolume(volume));
}

void SdlMixerAudioDevice::Stop(VoiceId voice) {
    Release(voice);
}

int SdlMixerAudioDevice::CountPlayingVoices() const {
    int count = 0;
    for (const auto& [id, voice] : voices)
        if (channelOwner[voice.channel] == id && Mix_Playing(voice.channel)) ++count;
    return count;
}

}  // namespace engine
