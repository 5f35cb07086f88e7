#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Ads.h"

namespace engine {

// The advertising service in a window. No network: a load completes at the
// next delivery with an advert for any non-empty unit id. Showing one puts a
// full-screen overlay over the game (the desktop backend draws it and keeps
// clicks and taps from the game while it is up) that closes itself after
// SHOW_SECONDS of real time; then a rewarded advert pays its reward and
// reports closed, an interstitial reports closed. Like every event of the
// service, those are queued and arrive through Ads::DeliverEvents.
class DesktopAds : public Ads {
  public:
    static constexpr double SHOW_SECONDS = 3.0;
    // Monotonic real seconds; tests pass a fake one.
    using RealClock = std::function<double()>;

    // What the overlay shows right now.
    struct Overlay {
        std::string title;
        std::string line;
        std::string countdown;
    };

    explicit DesktopAds(RealClock clock = nullptr);

    // What the overlays say, one line a showing in turn; without any, a
    // plain line that an advert would play here.
    void SetLines(std::vector<std::string> lines);

    void LoadRewarded(const std::string& unitId, LoadCallback callback) override;
    void LoadInterstitial(const std::string& unitId, LoadCallback callback) override;

    // Closes the overlay once its time is up and queues the showing's events.
    // The backend calls it every frame, before it reads input and when it draws.
    void Update();
    bool IsShowing() const;
    // The overlay's texts, or none when no advert shows.
    std::optional<Overlay> GetOverlay() const;

  private:
    class DesktopAdvert;
    struct Showing;
    struct State;

    void Load(const std::string& unitId, Advert::Kind kind, LoadCallback callback);

    std::shared_ptr<State> state;
};

}  // namespace engine
