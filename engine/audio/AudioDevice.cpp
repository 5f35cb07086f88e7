/*
 * Supplies a headless default device and voice ids counted from 1, apart from a request's default
 * 0.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/audio/HeadlessAudioDevice.h"

namespace engine {

std::shared_ptr<AudioDevice> AudioDevice::MakeDefault() {
    return std::make_shared<HeadlessAudioDevice>();
}

VoiceId AudioDevice::NextVoiceId() {
    static VoiceId next = 0;
    return ++next;
}

}  // namespace engine
