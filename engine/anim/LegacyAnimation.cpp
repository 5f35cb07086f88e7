/*
 * Plays one clip at a time, keeping only its name and a clock; an empty name means stopped.
 * Activation or the first clip added may start playback, Update runs the clock, and deactivation
 * stops it, so nothing resumes midway.
 */
#include "engine/anim/LegacyAnimation.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

void LegacyAnimation::AddClip(const Clip& clip) {
    clips.push_back(clip);
    // Once a default is set, later clips neither replace it nor start playback.
    if (!defaultClip.empty()) return;
    defaultClip = clip.name;
    // Builders add clips after the component, whose activation found none.
    if (playAutomatically && IsActiveAndEnabled()) Play();
}

const LegacyAnimation::Clip* LegacyAnimation::FindClip(const std::string& clipName) const {
    for (const Clip& clip : clips)
        if (clip.name == clipName) return &clip;
    return nullptr;
}

bool LegacyAnimation::Play() {
    return Play(defaultClip);
}

// An unknown name leaves the clip already playing untouched.
bool LegacyAnimation::Play(const std::string& clipName) {
    if (!FindClip(clipName)) {
        Log::Warning("LegacyAnimation: no clip '" + clipName + "' to play");
        return false;
    }
    playing = clipName;
    time = 0.0f;
    return true;
}

void LegacyAnimation::Stop() {
    playing.clear();
    time = 0.0f;
}

void LegacyAnimation::OnEnable() {
    if (playAutomatically && !defaultClip.empty()) Play();
}

void LegacyAnimation::OnDisable() {
    Stop();
}

void LegacyAnimation::Update() {
    const Clip* clip = FindClip(playing);
    if (!clip) return;
    time += Time::deltaTime;
    // A looping clip's time is not wrapped: it passes length and keeps growing.
    if (!clip->loop && time >= clip->length) Stop();
}

}  // namespace engine
