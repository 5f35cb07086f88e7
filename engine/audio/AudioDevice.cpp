#include "engine/audio/AudioDevice.h"

#include "engine/audio/HeadlessAudioDevice.h"

namespace engine {

namespace {
// Never destroyed: sources torn down during static destruction still reach a
// live device.
std::shared_ptr<AudioDevice>& Installed() {
    static auto* device = new std::shared_ptr<AudioDevice>(std::make_shared<HeadlessAudioDevice>());
    return *device;
}
}  // namespace

AudioDevice& AudioDevice::Current() {
    return *Installed();
}

void AudioDevice::Install(std::shared_ptr<AudioDevice> device) {
    Installed() = device ? std::move(device) : std::make_shared<HeadlessAudioDevice>();
}

VoiceId AudioDevice::NextVoiceId() {
    static VoiceId next = 0;
    return ++next;
}

}  // namespace engine
