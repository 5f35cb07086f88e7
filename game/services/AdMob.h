#pragma once

#include <functional>
#include <memory>
#include <random>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/Ads.h"

class TwoButtonsPopUp;

// The game's four advert placements: the market's rewarded bottles and life
// adverts, the interstitial between screens and the rewarded second chance of
// a lost level. Keeps them loaded, pays the rewards, pauses the music around
// them and spaces the interstitials with the stored countdown "nextAd".
// Persistent; a later duplicate removes its own component. It also hands the
// advertising service its frame, so the service's events arrive here.
class AdMob : public engine::Component {
    ENGINE_COMPONENT(AdMob)
  public:
    static inline const std::string RETRY_AD_MESSAGE = "Failed to load Video";
    static constexpr int REWARDED_BOTTLES = 1000;

    AdMob();
    AdMob(const AdMob& other);

    void Awake() override;
    void Start() override;
    void Update() override;

    // Runs the callback exactly once: at once, or when the interstitial ends.
    void ShowInterstitialAd(std::function<void()> interstitialCloseCallBack);
    // The interstitial cadence when the placements exist, else the action at once.
    static void ShowInterstitialOrRun(std::function<void()> action);

    // The market's rewarded adverts; the callback runs after the reward.
    void ShowBottlesAd(std::function<void()> callback);
    void ShowLifeAd(std::function<void()> callback);
    void RetryWatchBottlesAd();
    void RetryWatchLifeAd();

    // The level's rewarded second chance. Runs onEarned at most once per
    // advert, or onFailed when there is none to show or it fails; the level
    // hands both down, so the adverts never reach up into the level.
    void ShowSecondChanceAd(std::function<void()> onEarned, std::function<void()> onFailed);
    // Loads the placement anew and shows the fresh advert once it arrives.
    void RetrySecondChance(std::function<void()> onEarned, std::function<void()> onFailed);

    // Loading the placements.
    void ConfigureBottlesAd();
    void ConfigureLifeAd();
    void RequestInterstitial();
    void ConfigureSecondChanceAd();

    // The unit ids of this build, from the settings.
    static std::string BottlesAdUnitId();
    static std::string LifeAdUnitId();
    static std::string InterstitialAdUnitId();
    static std::string SecondChanceAdUnitId();

    bool HasInterstitial() const { return interstitial != nullptr; }
    bool HasSecondChanceAd() const { return secondChanceAd != nullptr; }
    bool HasBottlesAd() const { return bottlesAd != nullptr; }
    bool HasLifeAd() const { return lifeAd != nullptr; }

    static engine::Ref<AdMob> singleton;

    // Set in the scene; may be absent.
    engine::Ref<TwoButtonsPopUp> retryPopUp;

  private:
    enum class MarketAd { Bottles, Life };
    using AdvertPtr = std::shared_ptr<engine::Advert>;
    // What a load does once its advert arrives (or fails to).
    using LoadedStep = std::function<void(AdMob&, bool loaded)>;

    void LoadPlacement(AdvertPtr AdMob::*field, const std::string& unitId, bool rewarded,
                       void (AdMob::*registerHandlers)(), LoadedStep then = nullptr);
    void RegisterBottlesAdCallbacks();
    void ConfigureLifeAdCallbacks();
    void RegisterEventHandlers();
    void RegisterSecondChanceCallBacks();

    void ShowInterstitialAd();
    void RunInterstitialCloseCallBack();
    void ShowMarketAd(MarketAd which);
    void ApplyRewardedBottles();
    void ApplyRewardedLife();
    void OnMarketAdClosed(MarketAd which);
    void OnMarketAdFailed(MarketAd which);
    void ShowRetryPopUp(MarketAd which);
    void RetryWatchMarketAd(MarketAd which);
    void SetSecondChanceCallBacks(std::function<void()> onEarned, std::function<void()> onFailed);
    void ShowSecondChanceAdNow();
    void ReportSecondChanceFailed() const;
    void RestoreTimeScale() const;

    engine::Ref<AdMob> Self() { return engine::Ref<AdMob>(this); }

    std::mt19937 random;
    std::function<void()> interstitialCloseCallBack;
    AdvertPtr interstitial;
    AdvertPtr secondChanceAd;
    AdvertPtr bottlesAd;
    float initialTimeScale = 1.0f;
    std::function<void()> bottlesAdCallback;
    AdvertPtr lifeAd;
    std::function<void()> lifeAdCallback;
    std::function<void()> secondChanceEarnedCallBack;
    std::function<void()> secondChanceFailedCallBack;
};
