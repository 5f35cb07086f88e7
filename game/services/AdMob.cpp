/*
 * Loads, shows and replaces four adverts: rewarded ones for bottles, a life and a second chance,
 * and an interstitial shown on every third or fourth request. LoadPlacement does all the loading:
 * it empties a slot, asks for an advert, and on success fills the slot and attaches its event
 * handlers. Showing, rewards and follow-up steps then run from those handlers, with the callers'
 * callbacks kept in members until an event needs them. Handlers that use the object hold a Self()
 * reference and check it, since an event can come after the object is gone. Update asks the ad
 * service to deliver its events.
 */
#include "game/services/AdMob.h"

#include "engine/core/FirstInstance.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/PrefsTransaction.h"
#include "engine/platform/Settings.h"
#include "game/state/CustomPlayerPrefs.h"
#include "game/state/PurloCatConstants.h"
#include "game/ui/AudioManager.h"
#include "game/ui/TwoButtonsPopUp.h"

engine::Ref<AdMob> AdMob::singleton;

namespace {

void PauseMusic() {
    if (AudioManager* sound = AudioManager::singleton.Get()) sound->Pause();
}

void ResumeMusic() {
    if (AudioManager* sound = AudioManager::singleton.Get()) sound->Resume();
}

std::string Setting(const char* key) {
    return engine::Settings::Current().GetString(key);
}

}  // namespace

AdMob::AdMob() : random(std::random_device{}()) {}
AdMob::AdMob(const AdMob& other) = default;

// --- life ------------------------------------------------------------------------------------

void AdMob::Awake() {
    engine::ClaimPersistentInstance(singleton, *this);
}

// The test device ids are set before the first request goes out. All four slots are then requested
// at once, so each has an advert on the way before anything asks to show it.
void AdMob::Start() {
    engine::Ads::Current().SetTestDeviceIds(
        engine::Settings::Current().GetStringList(engine::Settings::TEST_DEVICE_IDS));
    ConfigureBottlesAd();
    ConfigureLifeAd();
    RequestInterstitial();
    ConfigureSecondChanceAd();
}

void AdMob::Update() {
    engine::Ads::Current().DeliverEvents();
}

std::string AdMob::BottlesAdUnitId() {
    return Setting(engine::Settings::REWARDED_BOTTLES_AD_UNIT_ID);
}
std::string AdMob::LifeAdUnitId() {
    return Setting(engine::Settings::REWARDED_LIFE_AD_UNIT_ID);
}
std::string AdMob::InterstitialAdUnitId() {
    return Setting(engine::Settings::INTERSTITIAL_AD_UNIT_ID);
}
std::string AdMob::SecondChanceAdUnitId() {
    return Setting(engine::Settings::REWARDED_SECOND_CHANCE_AD_UNIT_ID);
}

// --- loading -------------------------------------------------------------------------------------

void AdMob::LoadPlacement(AdvertPtr AdMob::*field, const std::string& unitId, bool rewarded,
                          void (AdMob::*registerHandlers)(), LoadedStep then) {
    // The old advert is given up before the new one is requested, so the slot stays empty until
    // the answer comes, and a show in between finds nothing to show. `field` is a pointer to
    // member, which lets one routine serve all four slots.
    if (AdvertPtr& held = this->*field) {
        held->Destroy();
        held = nullptr;
    }
    auto done = [self = Self(), field, registerHandlers, then = std::move(then)](
                    AdvertPtr advert, const std::optional<engine::AdError>& error) {
        // If the object is gone, no slot can own the advert, so it is destroyed here and `then`
        // does not run.
        AdMob* adMob = self.Get();
        if (!adMob) {
            if (advert) advert->Destroy();
            return;
        }
        const bool loaded = advert && !error;
        if (loaded) {
            // Two loads in flight: the later answer replaces the earlier one.
            if (AdvertPtr& held = adMob->*field) held->Destroy();
            // The slot must be filled before the handlers are registered, because the register
            // methods reach the advert through the slot.
            adMob->*field = std::move(advert);
            (adMob->*registerHandlers)();
        }
        // Runs after success and failure alike, with `loaded` telling which. It comes last so that
        // it can show the new advert with its handlers in place.
        if (then) then(*adMob, loaded);
    };
    if (rewarded) {
        engine::Ads::Current().LoadRewarded(unitId, std::move(done));
    } else {
        engine::Ads::Current().LoadInterstitial(unitId, std::move(done));
    }
}

void AdMob::ConfigureBottlesAd() {
    LoadPlacement(&AdMob::bottlesAd, BottlesAdUnitId(), true, &AdMob::RegisterBottlesAdCallbacks);
}

void AdMob::ConfigureLifeAd() {
    LoadPlacement(&AdMob::lifeAd, LifeAdUnitId(), true, &AdMob::ConfigureLifeAdCallbacks);
}

void AdMob::RequestInterstitial() {
    LoadPlacement(&AdMob::interstitial, InterstitialAdUnitId(), false,
                  &AdMob::RegisterEventHandlers);
}

void AdMob::ConfigureSecondChanceAd() {
    LoadPlacement(&AdMob::secondChanceAd, SecondChanceAdUnitId(), true,
                  &AdMob::RegisterSecondChanceCallBacks);
}

// --- interstitial
// ---------------------------------------------------------------------------------

void AdMob::ShowInterstitialOrRun(std::function<void()> action) {
    // The action runs even when no AdMob exists, so callers can pass their next step without
    // checking.
    if (AdMob* adMob = singleton.Get()) {
        adMob->ShowInterstitialAd(std::move(action));
    } else if (action) {
        action();
    }
}

// A stored countdown decides when an advert is due. From 2, the first call lowers it to 1, the
// second requests the advert and lowers it to 0, and the third shows it; from 3 it takes one call
// more. On calls without an advert the callback runs at once.
void AdMob::ShowInterstitialAd(std::function<void()> closeCallBack) {
    const int next = CustomPlayerPrefs::GetNextAd();
    if (next <= 0) {
        // The new countdown is set before the attempt, so a missing or failed advert also waits
        // its full turn instead of being tried again on the next call.
        CustomPlayerPrefs::SetNextAd(std::uniform_int_distribution<int>(2, 3)(random));
        interstitialCloseCallBack = std::move(closeCallBack);
        ShowInterstitialAd();
        return;
    }
    // Loaded one call ahead so that it is ready when it is due.
    if (next == 1) RequestInterstitial();
    CustomPlayerPrefs::AddNextAd(-1);
    if (closeCallBack) closeCallBack();
}

// The music is paused only when an advert is really shown, since the events that resume it come
// from a showing. With no advert ready, the caller's step runs right away.
void AdMob::ShowInterstitialAd() {
    if (interstitial && interstitial->CanShowAd()) {
        PauseMusic();
        interstitial->Show();
        return;
    }
    RunInterstitialCloseCallBack();
}

void AdMob::RunInterstitialCloseCallBack() {
    // Taken before it runs: a closed and a failed event of one showing, or a
    // callback that loads a scene, must not run it twice.
    std::function<void()> callBack = std::move(interstitialCloseCallBack);
    // A moved-from std::function has an unspecified state, so it is cleared explicitly; otherwise
    // the test for a callback on a second call could not be relied on.
    interstitialCloseCallBack = nullptr;
    if (callBack) callBack();
}

void AdMob::RegisterEventHandlers() {
    // Closing and failing both lead on to the stored callback, so the game continues either way.
    // The music resumes before the check, as it does not depend on this object. No new advert is
    // requested here; the countdown does that.
    interstitial->SetClosedHandler([self = Self()] {
        ResumeMusic();
        if (AdMob* adMob = self.Get()) adMob->RunInterstitialCloseCallBack();
    });
    interstitial->SetFailedHandler([self = Self()](const engine::AdError&) {
        ResumeMusic();
        if (AdMob* adMob = self.Get()) adMob->RunInterstitialCloseCallBack();
    });
}

// --- market adverts
// -------------------------------------------------------------------------------

void AdMob::ShowBottlesAd(std::function<void()> callback) {
    // Kept in a member because a retry after a failed showing needs the same callback again.
    bottlesAdCallback = std::move(callback);
    // Saved before the showing, because the reward, closed and failed paths each restore it. The
    // life advert uses the same member, so it holds the value of the latest request.
    initialTimeScale = engine::Time::timeScale;
    ShowMarketAd(MarketAd::Bottles);
}

void AdMob::ShowLifeAd(std::function<void()> callback) {
    lifeAdCallback = std::move(callback);
    initialTimeScale = engine::Time::timeScale;
    ShowMarketAd(MarketAd::Life);
}

void AdMob::ShowMarketAd(MarketAd which) {
    const AdvertPtr& advert = which == MarketAd::Bottles ? bottlesAd : lifeAd;
    // Leaves before the music is paused, since without a showing no event would resume it. The
    // callback does not run either.
    if (!advert || !advert->CanShowAd()) return;
    PauseMusic();
    // One reward per showing, however many reward events arrive.
    auto paid = std::make_shared<bool>(false);
    // The flag sits behind a shared pointer so that copies of this handler see the same one. It is
    // new for each showing, so a later advert can pay again.
    advert->Show([self = Self(), which, paid](const engine::AdReward&) {
        AdMob* adMob = self.Get();
        if (*paid || !adMob) return;
        *paid = true;
        if (which == MarketAd::Bottles) {
            adMob->ApplyRewardedBottles();
        } else {
            adMob->ApplyRewardedLife();
        }
    });
}

void AdMob::RestoreTimeScale() const {
    engine::Time::timeScale = initialTimeScale;
}

// The caller's callback comes last, so it already sees the new bottles, the time stamp and the
// restored time scale. The inner block ends the transaction before that.
void AdMob::ApplyRewardedBottles() {
    RestoreTimeScale();
    {
        // The reward and its stamp together, so a kill cannot grant it twice.
        engine::PrefsTransaction transaction;
        CustomPlayerPrefs::AddBottles(REWARDED_BOTTLES);
        CustomPlayerPrefs::SetLastBottlesAdTime();
    }
    ResumeMusic();
    if (bottlesAdCallback) bottlesAdCallback();
}

void AdMob::ApplyRewardedLife() {
    RestoreTimeScale();
    {
        // As with the bottles, the life and its time stamp belong to one transaction.
        engine::PrefsTransaction transaction;
        CustomPlayerPrefs::AddLives(1);
        CustomPlayerPrefs::SetLastLifeAdTime();
    }
    ResumeMusic();
    if (lifeAdCallback) lifeAdCallback();
}

// Grants nothing: the reward has its own event, so an advert closed early pays nothing. A fresh
// advert is requested for the next time.
void AdMob::OnMarketAdClosed(MarketAd which) {
    RestoreTimeScale();
    if (which == MarketAd::Bottles) {
        ConfigureBottlesAd();
    } else {
        ConfigureLifeAd();
    }
    ResumeMusic();
}

// No reload here: the pop-up's retry button requests the next advert, so the slot keeps the failed
// one until then.
void AdMob::OnMarketAdFailed(MarketAd which) {
    RestoreTimeScale();
    ShowRetryPopUp(which);
    ResumeMusic();
}

// Handlers belong to one advert object, so they must be attached again after every load.
// LoadPlacement does so once the slot is filled.
void AdMob::RegisterBottlesAdCallbacks() {
    bottlesAd->SetClosedHandler([self = Self()] {
        if (AdMob* adMob = self.Get()) adMob->OnMarketAdClosed(MarketAd::Bottles);
    });
    bottlesAd->SetFailedHandler([self = Self()](const engine::AdError&) {
        if (AdMob* adMob = self.Get()) adMob->OnMarketAdFailed(MarketAd::Bottles);
    });
}

void AdMob::ConfigureLifeAdCallbacks() {
    lifeAd->SetClosedHandler([self = Self()] {
        if (AdMob* adMob = self.Get()) adMob->OnMarketAdClosed(MarketAd::Life);
    });
    lifeAd->SetFailedHandler([self = Self()](const engine::AdError&) {
        if (AdMob* adMob = self.Get()) adMob->OnMarketAdFailed(MarketAd::Life);
    });
}

void AdMob::ShowRetryPopUp(MarketAd which) {
    TwoButtonsPopUp* popUp = retryPopUp.Get();
    // Without a pop-up in place the failure ends here and no retry is offered.
    if (!popUp) return;
    popUp->SetMessage(RETRY_AD_MESSAGE);
    popUp->SetOkButtonText(PurloCatConstants::RETRY);
    // `which` is captured so that one pop-up can serve both market adverts; each showing replaces
    // the button's callback.
    popUp->SetOkCallBack([self = Self(), which] {
        if (AdMob* adMob = self.Get()) adMob->RetryWatchMarketAd(which);
    });
    popUp->Show();
}

void AdMob::RetryWatchBottlesAd() {
    RetryWatchMarketAd(MarketAd::Bottles);
}

void AdMob::RetryWatchLifeAd() {
    RetryWatchMarketAd(MarketAd::Life);
}

void AdMob::RetryWatchMarketAd(MarketAd which) {
    if (TwoButtonsPopUp* popUp = retryPopUp.Get()) popUp->Close();
    // The fresh advert arrives later: it is shown then, and a load that
    // fails offers the retry again instead of doing nothing.
    auto then = [which](AdMob& adMob, bool loaded) {
        // Another failed load opens the pop-up again, so the player can go on retrying.
        // LoadPlacement passes in the live object, so no Self() check is needed here.
        if (!loaded) {
            adMob.ShowRetryPopUp(which);
            return;
        }
        if (which == MarketAd::Bottles) {
            // The argument is a copy of the member, so ShowBottlesAd can safely move it back into
            // that same member. The current time scale is saved afresh on this path too.
            adMob.ShowBottlesAd(adMob.bottlesAdCallback);
        } else {
            adMob.ShowLifeAd(adMob.lifeAdCallback);
        }
    };
    if (which == MarketAd::Bottles) {
        LoadPlacement(&AdMob::bottlesAd, BottlesAdUnitId(), true,
                      &AdMob::RegisterBottlesAdCallbacks, then);
    } else {
        LoadPlacement(&AdMob::lifeAd, LifeAdUnitId(), true, &AdMob::ConfigureLifeAdCallbacks, then);
    }
}

// --- second chance
// ----------------------------------------------------------------------------------

void AdMob::SetSecondChanceCallBacks(std::function<void()> onEarned,
                                     std::function<void()> onFailed) {
    secondChanceEarnedCallBack = std::move(onEarned);
    secondChanceFailedCallBack = std::move(onFailed);
}

// Reads the member when the failure happens, so the callbacks set last are the ones told.
void AdMob::ReportSecondChanceFailed() const {
    if (secondChanceFailedCallBack) secondChanceFailedCallBack();
}

void AdMob::ShowSecondChanceAd(std::function<void()> onEarned, std::function<void()> onFailed) {
    // The callbacks are stored first because the failure report just below reads them. Unlike the
    // market adverts, a missing advert is reported to the caller at once.
    SetSecondChanceCallBacks(std::move(onEarned), std::move(onFailed));
    if (!secondChanceAd || !secondChanceAd->CanShowAd()) {
        ReportSecondChanceFailed();
        return;
    }
    ShowSecondChanceAdNow();
}

void AdMob::ShowSecondChanceAdNow() {
    auto paid = std::make_shared<bool>(false);
    // The earned callback is copied into the handler, so replacing the member later does not
    // change who is rewarded for this showing, and the reward does not depend on this object still
    // existing.
    secondChanceAd->Show([paid, earned = secondChanceEarnedCallBack](const engine::AdReward&) {
        if (*paid) return;
        *paid = true;
        if (earned) earned();
    });
}

// Loads a new advert even when the slot holds one. An advert that loads but cannot be shown counts
// as a failure, so while this object lives the answer leads to a showing or to the failed
// callback.
void AdMob::RetrySecondChance(std::function<void()> onEarned, std::function<void()> onFailed) {
    SetSecondChanceCallBacks(std::move(onEarned), std::move(onFailed));
    LoadPlacement(&AdMob::secondChanceAd, SecondChanceAdUnitId(), true,
                  &AdMob::RegisterSecondChanceCallBacks, [](AdMob& adMob, bool loaded) {
                      if (loaded && adMob.secondChanceAd->CanShowAd()) {
                          adMob.ShowSecondChanceAdNow();
                      } else {
                          adMob.ReportSecondChanceFailed();
                      }
                  });
}

// Closing requests the next advert; a failure is only reported, and a new load then waits for
// RetrySecondChance.
void AdMob::RegisterSecondChanceCallBacks() {
    secondChanceAd->SetFailedHandler([self = Self()](const engine::AdError&) {
        if (AdMob* adMob = self.Get()) adMob->ReportSecondChanceFailed();
    });
    secondChanceAd->SetClosedHandler([self = Self()] {
        if (AdMob* adMob = self.Get()) adMob->ConfigureSecondChanceAd();
    });
}
