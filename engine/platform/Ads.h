#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Service.h"

namespace engine {

struct AdError {
    int code = 0;
    std::string message;
};

struct AdReward {
    std::string type;
    double amount = 0.0;
};

// One loaded full-screen advert of the advertising service. Its events arrive
// later on the main thread (see Ads::DeliverEvents), never inside a call.
class Advert {
  public:
    enum class Kind { Rewarded, Interstitial };
    using ClosedHandler = std::function<void()>;
    using FailedHandler = std::function<void(const AdError&)>;
    using RewardHandler = std::function<void(const AdReward&)>;

    virtual ~Advert() = default;

    virtual Kind GetKind() const = 0;
    virtual const std::string& GetUnitId() const = 0;
    // Loaded, not yet shown and not destroyed: an advert shows once.
    virtual bool CanShowAd() const = 0;
    // An interstitial.
    virtual void Show() = 0;
    // A rewarded advert; the reward handler is owned by this showing, so it
    // still runs when the advert is destroyed after its closed event.
    virtual void Show(RewardHandler onReward) = 0;
    // Drops the advert; its closed and failed handlers never run afterwards.
    virtual void Destroy() = 0;
    virtual bool IsDestroyed() const = 0;

    void SetClosedHandler(ClosedHandler handler) { onClosed = std::move(handler); }
    void SetFailedHandler(FailedHandler handler) { onFailed = std::move(handler); }

  protected:
    ClosedHandler onClosed;
    FailedHandler onFailed;
};

// Steps waiting for a later delivery on the main thread.
class AdEventQueue {
  public:
    // Runs at the delivery `deliveries` calls from now (at least the next one).
    void Post(std::function<void()> step, int deliveries = 1);
    // Runs the steps that are due; steps posted meanwhile wait.
    void Deliver();
    std::size_t Size() const { return pending.size(); }

  private:
    struct Pending {
        int deliveriesLeft = 1;
        std::function<void()> step;
    };
    std::vector<Pending> pending;
};

// The advertising service: loads rewarded adverts and interstitials by unit
// id. Every completion and event is queued and delivered on the main thread
// by DeliverEvents, which the host calls once a frame; an event queued during
// a delivery waits for the next one.
class Ads : public Service<Ads> {
  public:
    // Completes later with an advert, or with none and an error.
    using LoadCallback =
        std::function<void(std::shared_ptr<Advert>, const std::optional<AdError>&)>;

    virtual ~Ads() = default;

    // Devices whose requests are marked as test requests (settings value
    // Settings::TEST_DEVICE_IDS). Done by the start-up chain.
    virtual void SetTestDeviceIds(std::vector<std::string> ids) { testDeviceIds = std::move(ids); }
    const std::vector<std::string>& GetTestDeviceIds() const { return testDeviceIds; }

    virtual void LoadRewarded(const std::string& unitId, LoadCallback callback) = 0;
    virtual void LoadInterstitial(const std::string& unitId, LoadCallback callback) = 0;

    // Runs what has come due since the last call. Main thread only.
    void DeliverEvents() { queue->Deliver(); }
    std::size_t GetPendingEventCount() const { return queue->Size(); }

    // A ScriptedAds, until one is installed.
    static std::shared_ptr<Ads> MakeDefault();

  protected:
    // Shared with the adverts, which may outlive the service that made them.
    std::shared_ptr<AdEventQueue> queue = std::make_shared<AdEventQueue>();

  private:
    std::vector<std::string> testDeviceIds;
};

// Headless: nothing is shown; each unit id follows a script that tests set.
class ScriptedAds : public Ads {
  public:
    enum class Outcome {
        RewardThenClose,     // a watched rewarded advert: reward, then closed
        CloseThenReward,     // the same with the events the other way round
        CloseWithoutReward,  // skipped before the reward (an interstitial just closes)
        FailToShow,
    };
    struct Script {
        bool loads = true;    // false: the load completes with an error
        int loadFrames = 1;   // deliveries until the load completes
        bool canShow = true;  // false: loaded but never ready to show
        Outcome outcome = Outcome::RewardThenClose;
        AdReward reward{"reward", 1.0};
    };
    struct Record {
        std::string unitId;
        Advert::Kind kind = Advert::Kind::Rewarded;
    };

    void SetScript(const std::string& unitId, Script script) { scripts[unitId] = script; }
    void SetDefaultScript(Script script) { defaultScript = script; }
    const Script& GetScript(const std::string& unitId) const;

    void LoadRewarded(const std::string& unitId, LoadCallback callback) override;
    void LoadInterstitial(const std::string& unitId, LoadCallback callback) override;

    const std::vector<Record>& GetLoads() const { return history->loads; }
    const std::vector<Record>& GetShows() const { return history->shows; }
    int CountLoads(const std::string& unitId) const;
    int CountShows(const std::string& unitId) const;
    int GetDestroyCount() const { return history->destroyCount; }

  private:
    class ScriptedAdvert;
    struct History {
        std::vector<Record> loads;
        std::vector<Record> shows;
        int destroyCount = 0;
    };
    void Load(const std::string& unitId, Advert::Kind kind, LoadCallback callback);

    std::map<std::string, Script> scripts;
    Script defaultScript;
    std::shared_ptr<History> history = std::make_shared<History>();
};

}  // namespace engine
