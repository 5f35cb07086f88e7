/*
 * Keeps a table of started voices and a log of the events that changed them, without producing
 * sound. Play, Pause, Resume, SetVolume and Stop each update the table and pass the voice to
 * Record, which copies its state into the log with the current real time. Calls that would change
 * nothing, such as pausing a paused voice, leave no event. Play counts are held apart from the
 * log, so they outlast events that are dropped from it.
 */
#include "engine/audio/HeadlessAudioDevice.h"

#include "engine/core/Time.h"

namespace engine {

void HeadlessAudioDevice::Play(const VoiceRequest& request) {
    Voice voice;
    voice.voice = request.voice;
    voice.sourceId = request.sourceId;
    // A request without a clip is still tracked, and is counted under the empty name.
    voice.clipName = request.clip ? request.clip->GetName() : std::string();
    voice.volume = request.volume;
    voice.loop = request.loop;
    voice.oneShot = request.oneShot;
    voice.startedAt = Time::realtimeSinceStartup;
    // A second Play with an id still in the table replaces that voice, and no Stop is logged for
    // the old one.
    voices[request.voice] = voice;
    ++plays[voice.clipName];
    Record(EventKind::Play, voice, request.offsetSeconds);
}

void HeadlessAudioDevice::Pause(VoiceId id) {
    auto it = voices.find(id);
    if (it == voices.end() || it->second.paused) return;
    it->second.paused = true;
    Record(EventKind::Pause, it->second);
}

void HeadlessAudioDevice::Resume(VoiceId id) {
    auto it = voices.find(id);
    if (it == voices.end() || !it->second.paused) return;
    it->second.paused = false;
    Record(EventKind::Resume, it->second);
}

void HeadlessAudioDevice::SetVolume(VoiceId id, float volume) {
    auto it = voices.find(id);
    if (it == voices.end() || it->second.volume == volume) return;
    it->second.volume = volume;
    Record(EventKind::SetVolume, it->second);
}

void HeadlessAudioDevice::Stop(VoiceId id) {
    auto it = voices.find(id);
    if (it == voices.end()) return;
    // Record reads the voice through the iterator, so it has to run before the erase.
    Record(EventKind::Stop, it->second);
    voices.erase(it);
}

std::vector<HeadlessAudioDevice::Voice> HeadlessAudioDevice::GetVoices() const {
    std::vector<Voice> out;
    out.reserve(voices.size());
    for (const auto& [id, voice] : voices) out.push_back(voice);
    return out;
}

bool HeadlessAudioDevice::IsPlaying(const std::string& clipName) const {
    for (const auto& [id, voice] : voices)
        if (voice.clipName == clipName && !voice.paused) return true;
    return false;
}

int HeadlessAudioDevice::CountPlays(const std::string& clipName) const {
    auto it = plays.find(clipName);
    return it == plays.end() ? 0 : it->second;
}

// Voices stay in the table, so afterwards IsPlaying can be true for a clip whose CountPlays is 0.
void HeadlessAudioDevice::Clear() {
    events.clear();
    plays.clear();
}

void HeadlessAudioDevice::Record(EventKind kind, const Voice& voice, double offsetSeconds) {
    Event event;
    event.kind = kind;
    event.voice = voice.voice;
    event.sourceId = voice.sourceId;
    event.clipName = voice.clipName;
    event.volume = voice.volume;
    event.loop = voice.loop;
    event.oneShot = voice.oneShot;
    event.offsetSeconds = offsetSeconds;
    event.realTime = Time::realtimeSinceStartup;
    events.push_back(std::move(event));
    // One event is added per call, so removing one is enough to hold the limit.
    if (events.size() > MAX_EVENTS) events.pop_front();
}

}  // namespace engine
