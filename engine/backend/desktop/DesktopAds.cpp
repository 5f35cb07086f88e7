/*
 * Imitates an advertising service on the desktop: a load hands out an advert object, and showing
 * it fills one timed slot that the backend draws as an overlay. The slot, the clock and the texts
 * live in a state owned by the service, which its adverts reach only through weak pointers. Update
 * has to be polled, since it is what empties the slot after the closing time and queues the reward
 * and closed events. Callbacks go through the event queue instead of running inside the call that
 * caused them.
 */
#include "engine/backend/desktop/DesktopAds.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace engine {

namespace {

const AdError NOT_READY{1, "The advert is not ready to be shown"};
const AdError ALREADY_SHOWING{2, "Another advert is being shown"};
const AdError NO_FILL{3, "No advert to show"};

const AdReward REWARD{"reward", 1.0};

const char* const DEFAULT_LINE = "An advert would play here.";

double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// Can be shown once. The weak state pointer lets an advert outlive the service, and also avoids an
// ownership cycle, because the state holds the advert while it is on screen.
class DesktopAds::DesktopAdvert : public Advert,
                                  public std::enable_shared_from_this<DesktopAdvert> {
  public:
    DesktopAdvert(Kind advertKind, std::string advertUnitId, std::weak_ptr<State> sharedState)
        : kind(advertKind), unitId(std::move(advertUnitId)), state(std::move(sharedState)) {}

    Kind GetKind() const override { return kind; }
    const std::string& GetUnitId() const override { return unitId; }
    bool CanShowAd() const override { return !shown && !destroyed; }
    bool IsDestroyed() const override { return destroyed; }

    void Show() override { Show(nullptr); }
    void Show(RewardHandler onReward) override;

    // Drops the handlers but leaves a running showing alone: the overlay stays up until its time
    // ends.
    void Destroy() override {
        destroyed = true;
        onClosed = nullptr;
        onFailed = nullptr;
    }

    // Queued by the service when the overlay closes.
    void PostClosed(AdEventQueue& queue) {
        // The weak pointer does not keep the advert alive for its event. If the showing was its
        // last owner, the event finds nothing at delivery and is dropped.
        queue.Post([self = weak_from_this()] {
            auto advert = self.lock();
            if (!advert || advert->destroyed || !advert->onClosed) return;
            // A copy: the handler may destroy or drop this advert while it runs.
            const ClosedHandler handler = advert->onClosed;
            handler();
        });
    }

  private:
    void PostFailed(const AdError& error);

    Kind kind;
    std::string unitId;
    std::weak_ptr<State> state;
    bool shown = false;
    bool destroyed = false;
};

struct DesktopAds::Showing {
    // Held while on screen, as a real service holds the advert it shows.
    std::shared_ptr<DesktopAdvert> advert;
    Advert::RewardHandler onReward;
    double closesAt = 0.0;
    std::string line;
};

struct DesktopAds::State {
    RealClock clock;
    std::weak_ptr<AdEventQueue> queue;
    std::optional<Showing> showing;
    int showings = 0;
    std::vector<std::string> lines;
};

void DesktopAds::DesktopAdvert::Show(RewardHandler onReward) {
    if (destroyed) return;
    auto service = state.lock();
    if (!service) return;
    // Destroyed adverts have already returned, so this catches one that was shown before.
    if (!CanShowAd()) {
        PostFailed(NOT_READY);
        return;
    }
    // One overlay at a time: the screen is taken.
    if (service->showing) {
        // The shown flag is still false here, so the same advert can be tried again once the
        // screen is free.
        PostFailed(ALREADY_SHOWING);
        return;
    }
    shown = true;
    const std::vector<std::string>& lines = service->lines;
    const int index = service->showings++;
    const std::string line =
        lines.empty() ? DEFAULT_LINE : lines[static_cast<std::size_t>(index) % lines.size()];
    service->showing =
        Showing{shared_from_this(), kind == Kind::Rewarded ? std::move(onReward) : nullptr,
                service->clock() + SHOW_SECONDS, line};
}

void DesktopAds::DesktopAdvert::PostFailed(const AdError& error) {
    auto service = state.lock();
    auto queue = service ? service->queue.lock() : nullptr;
    if (!queue) return;
    // The error is captured by value, since delivery happens after this call has returned.
    queue->Post([self = weak_from_this(), error] {
        auto advert = self.lock();
        if (!advert || advert->destroyed || !advert->onFailed) return;
        const FailedHandler handler = advert->onFailed;
        handler(error);
    });
}

DesktopAds::DesktopAds(RealClock clock) : state(std::make_shared<State>()) {
    state->clock = clock ? std::move(clock) : RealClock(SteadySeconds);
    // Adverts post their events through this weak reference, so an advert kept after the service
    // does not hold the queue alive.
    state->queue = queue;
}

void DesktopAds::SetLines(std::vector<std::string> lines) {
    state->lines = std::move(lines);
}

void DesktopAds::LoadRewarded(const std::string& unitId, LoadCallback callback) {
    Load(unitId, Advert::Kind::Rewarded, std::move(callback));
}

void DesktopAds::LoadInterstitial(const std::string& unitId, LoadCallback callback) {
    Load(unitId, Advert::Kind::Interstitial, std::move(callback));
}

void DesktopAds::Load(const std::string& unitId, Advert::Kind kind, LoadCallback callback) {
    std::weak_ptr<State> weakState = state;
    // The callback gets either an advert and no error, or null and NO_FILL. The advert is only
    // created at delivery.
    queue->Post([unitId, kind, weakState, callback = std::move(callback)] {
        if (!callback) return;
        // A placement without a unit id in the settings has nothing to show.
        if (unitId.empty()) {
            callback(nullptr, NO_FILL);
            return;
        }
        callback(std::make_shared<DesktopAdvert>(kind, unitId, weakState), std::nullopt);
    });
}

void DesktopAds::Update() {
    if (!state->showing || state->clock() < state->showing->closesAt) return;
    // Moved out before the slot is cleared, so the advert stays alive until its closed event is
    // queued, after the reward.
    Showing ended = std::move(*state->showing);
    state->showing.reset();
    // Watched to the end: the reward belongs to the showing and is paid even
    // when the advert was destroyed meanwhile; the closed event is not.
    if (ended.onReward) queue->Post([onReward = ended.onReward] { onReward(REWARD); });
    ended.advert->PostClosed(*queue);
}

bool DesktopAds::IsShowing() const {
    return state->showing.has_value();
}

std::optional<DesktopAds::Overlay> DesktopAds::GetOverlay() const {
    if (!state->showing) return std::nullopt;
    const double left = std::max(0.0, state->showing->closesAt - state->clock());
    // Rounded up and held at 1 or more: 2.1 seconds left reads 3, and an overlay that is due but
    // not yet updated reads 1, not 0.
    const int seconds = std::max(1, static_cast<int>(std::ceil(left)));
    return Overlay{"Advert", state->showing->line,
                   "Closes in " + std::to_string(seconds) + "\xE2\x80\xA6"};
}

}  // namespace engine
