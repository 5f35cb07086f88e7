/*
 * Holds the delivery-counting event queue and a headless advert service whose loads and shows are
 * answered from scripts. A load is recorded at once, but its callback runs from the queue and
 * receives either a new advert or an error. Showing that advert posts its reward, closed or failed
 * events to the same queue, so they run in a later delivery. Adverts hold the queue and the
 * history weakly: once the service is gone, they post and record nothing.
 */
#include "engine/platform/Ads.h"

#include <algorithm>

namespace engine {

namespace {

const AdError NOT_READY{1, "The advert is not ready to be shown"};
const AdError SHOW_FAILED{2, "The advert failed to show"};
const AdError NO_FILL{3, "No advert to show"};

}  // namespace

// --- queue -------------------------------------------------------------------------------

void AdEventQueue::Post(std::function<void()> step, int deliveries) {
    // A count of zero or less becomes 1, meaning the next delivery.
    pending.push_back(Pending{std::max(1, deliveries), std::move(step)});
}

void AdEventQueue::Deliver() {
    // Taken out first: a step may post more (a reload from a closed event),
    // and those belong to a later delivery.
    std::vector<Pending> current;
    current.swap(pending);
    std::vector<Pending> later;
    for (Pending& entry : current) {
        // Posted with 3, an entry goes to 2, then 1, and runs in the third delivery when it
        // reaches 0.
        if (--entry.deliveriesLeft > 0) {
            later.push_back(std::move(entry));
            continue;
        }
        entry.step();
    }
    // What the steps posted during this run goes behind the entries still waiting, with its count
    // untouched, so posting order is kept.
    later.insert(later.end(), std::make_move_iterator(pending.begin()),
                 std::make_move_iterator(pending.end()));
    pending.swap(later);
}

// --- service -------------------------------------------------------------------------------

std::shared_ptr<Ads> Ads::MakeDefault() {
    return std::make_shared<ScriptedAds>();
}

// --- headless adverts --------------------------------------------------------------------------

class ScriptedAds::ScriptedAdvert : public Advert,
                                    public std::enable_shared_from_this<ScriptedAdvert> {
  public:
    ScriptedAdvert(Kind advertKind, std::string advertUnitId, Script advertScript,
                   std::weak_ptr<AdEventQueue> eventQueue, std::weak_ptr<History> shownHistory)
        : kind(advertKind),
          unitId(std::move(advertUnitId)),
          script(advertScript),
          queue(std::move(eventQueue)),
          history(std::move(shownHistory)) {}

    Kind GetKind() const override { return kind; }
    const std::string& GetUnitId() const override { return unitId; }
    bool CanShowAd() const override { return script.canShow && !shown && !destroyed; }
    bool IsDestroyed() const override { return destroyed; }

    void Show() override { Show(nullptr); }

    // Nothing is called from inside Show. Each attempt on an advert that is not destroyed is
    // recorded before the readiness check, so the history also counts attempts that are turned
    // down.
    void Show(RewardHandler onReward) override {
        if (destroyed) return;
        if (auto records = history.lock()) records->shows.push_back(Record{unitId, kind});
        if (!CanShowAd()) {
            PostFailed(NOT_READY);
            return;
        }
        // Set before the outcome is chosen, so a showing that fails uses the advert up as well.
        shown = true;
        // An interstitial, or a rewarded advert shown without a handler, skips the reward but
        // still gets its closed event.
        const bool rewarded = kind == Kind::Rewarded && onReward;
        switch (script.outcome) {
            case Outcome::RewardThenClose:
                // Both events are due in the same delivery, so the order of posting is the order
                // in which they run.
                if (rewarded) PostReward(onReward);
                PostClosed();
                break;
            case Outcome::CloseThenReward:
                PostClosed();
                if (rewarded) PostReward(onReward);
                break;
            case Outcome::CloseWithoutReward:
                PostClosed();
                break;
            case Outcome::FailToShow:
                PostFailed(SHOW_FAILED);
                break;
        }
    }

    // Counts once however often it is called. Clearing the handlers also releases whatever they
    // captured.
    void Destroy() override {
        if (destroyed) return;
        destroyed = true;
        onClosed = nullptr;
        onFailed = nullptr;
        if (auto records = history.lock()) ++records->destroyCount;
    }

  private:
    void Post(std::function<void()> step) {
        if (auto target = queue.lock()) target->Post(std::move(step));
    }
    void PostClosed() {
        // The queued step doesn't keep the advert alive, and it looks up the handler on delivery,
        // so a handler set after Show is still used.
        Post([self = weak_from_this()] {
            auto advert = self.lock();
            if (!advert || advert->destroyed || !advert->onClosed) return;
            // A copy: the handler may destroy this advert while it runs.
            const ClosedHandler handler = advert->onClosed;
            handler();
        });
    }
    void PostFailed(AdError error) {
        Post([self = weak_from_this(), error] {
            auto advert = self.lock();
            if (!advert || advert->destroyed || !advert->onFailed) return;
            const FailedHandler handler = advert->onFailed;
            handler(error);
        });
    }
    void PostReward(RewardHandler onReward) {
        // Captures copies of the handler and the reward and no reference to the advert, so it runs
        // whatever has become of the advert.
        Post([onReward, reward = script.reward] { onReward(reward); });
    }

    Kind kind;
    std::string unitId;
    Script script;
    std::weak_ptr<AdEventQueue> queue;
    std::weak_ptr<History> history;
    bool shown = false;
    bool destroyed = false;
};

// The reference points at stored data, so a later SetScript or SetDefaultScript can change what it
// shows; Load takes a copy.
const ScriptedAds::Script& ScriptedAds::GetScript(const std::string& unitId) const {
    const auto found = scripts.find(unitId);
    return found == scripts.end() ? defaultScript : found->second;
}

void ScriptedAds::LoadRewarded(const std::string& unitId, LoadCallback callback) {
    Load(unitId, Advert::Kind::Rewarded, std::move(callback));
}

void ScriptedAds::LoadInterstitial(const std::string& unitId, LoadCallback callback) {
    Load(unitId, Advert::Kind::Interstitial, std::move(callback));
}

void ScriptedAds::Load(const std::string& unitId, Advert::Kind kind, LoadCallback callback) {
    history->loads.push_back(Record{unitId, kind});
    // The script as it stands at the request, as a real request is answered.
    const Script script = GetScript(unitId);
    // Weak copies, because a step that held its own queue strongly would keep that queue alive in
    // a cycle.
    std::weak_ptr<AdEventQueue> weakQueue = queue;
    std::weak_ptr<History> weakHistory = history;
    queue->Post(
        [=, callback = std::move(callback)] {
            // A load without a callback is still recorded and still takes up its place in the
            // queue.
            if (!callback) return;
            if (!script.loads) {
                callback(nullptr, NO_FILL);
                return;
            }
            callback(std::make_shared<ScriptedAdvert>(kind, unitId, script, weakQueue, weakHistory),
                     std::nullopt);
        },
        script.loadFrames);
}

// Counts requests, including those that complete with an error.
int ScriptedAds::CountLoads(const std::string& unitId) const {
    return static_cast<int>(std::count_if(history->loads.begin(), history->loads.end(),
                                          [&](const Record& r) { return r.unitId == unitId; }));
}

int ScriptedAds::CountShows(const std::string& unitId) const {
    return static_cast<int>(std::count_if(history->shows.begin(), history->shows.end(),
                                          [&](const Record& r) { return r.unitId == unitId; }));
}

}  // namespace engine
