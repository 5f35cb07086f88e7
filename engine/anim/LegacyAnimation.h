#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// A clip player without a state machine: plays one named clip at a time on
// scaled time, the default clip on activation when playAutomatically is set.
// A non-looping clip stops at its end.
class LegacyAnimation : public Component {
    ENGINE_COMPONENT(LegacyAnimation)
  public:
    struct Clip {
        std::string name;
        float length = 1.0f;
        bool loop = false;
    };

    // The first clip added becomes the default one unless set.
    void AddClip(const Clip& clip);
    const std::string& GetDefaultClip() const { return defaultClip; }
    void SetDefaultClip(const std::string& clipName) { defaultClip = clipName; }
    bool GetPlayAutomatically() const { return playAutomatically; }
    void SetPlayAutomatically(bool value) { playAutomatically = value; }

    // Plays the default clip from its start; false when there is none.
    bool Play();
    bool Play(const std::string& clipName);
    void Stop();
    bool IsPlaying() const { return !playing.empty(); }
    bool IsPlaying(const std::string& clipName) const { return playing == clipName; }
    // Seconds into the playing clip.
    float GetTime() const { return time; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    const Clip* FindClip(const std::string& name) const;

    std::vector<Clip> clips;
    std::string defaultClip;
    bool playAutomatically = true;
    std::string playing;
    float time = 0.0f;
};

}  // namespace engine
