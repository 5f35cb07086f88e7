#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class Bottles;
class Lives;
class Modal;
class OneButtonPopUp;
class TwoButtonsPopUp;

// The shop window of the level scenes and the levels map: milk bottles buy
// lives and the three boosters, after a confirmation; a purchase the player
// cannot afford shows the "market" tab with a notice. Two rewarded adverts
// (1000 bottles, one life) can each be watched once every 30 minutes, with a
// live countdown. The market never changes the time scale itself.
class Market : public engine::Component {
    ENGINE_COMPONENT(Market)
  public:
    static inline const std::string LIVES_TAB_NAME = "lives";
    static inline const std::string ASSETS_TAB_NAME = "assets";
    static inline const std::string MARKET_TAB_NAME = "market";
    static inline const std::string BARN_TAB_NAME = "barn";
    static constexpr std::int64_t AD_DISABLED_TIME_MILLIS = 1800000;
    static constexpr int ONE_LIFE_PRICE = 1000;
    static constexpr int THREE_LIVES_PRICE = 2800;
    static constexpr int FIVE_LIVES_PRICE = 4600;
    static constexpr int TEN_LIVES_PRICE = 9000;
    static constexpr int HAM_PRICE = 1500;
    static constexpr int PEPPER_PRICE = 1500;
    static constexpr int MUSHROOM_PRICE = 1500;

    // The tab last selected anywhere in this run; a market opens on it.
    static inline std::optional<std::string> selectedTab;

    // --- set in the scene ------------------------------------------------------
    engine::Ref<Modal> modal;
    engine::Ref<engine::Button> livesTab, assetsTab, marketTab, barnTab;
    engine::Ref<engine::GameObject> livesContainer, assetsContainer, marketContainer, barnContainer;
    engine::Ref<TwoButtonsPopUp> twoButtonsPopUp;
    engine::Ref<Lives> lives;                    // may be none
    engine::Ref<Bottles> bottles;                // may be none
    engine::Ref<OneButtonPopUp> oneButtonPopUp;  // may be none
    engine::Ref<engine::Text> oneLifePriceText, threeLivesPriceText, fiveLivesPriceText,
        tenLivesPriceText, hamPriceText, pepperPriceText, mushroomPriceText;
    engine::Ref<engine::Text> hamQuantity, pepperQuantity, mushroomQuantity;
    engine::Ref<engine::Button> bottlesAdCard, lifeAdCard;
    engine::Ref<engine::Text> bottlesAdTimer, lifeAdTimer;
    // The advert service's rewarded bottles and life adverts: each shows its
    // advert and, once the reward is paid, runs the callback it is given.
    std::function<void(std::function<void()>)> showBottlesAd;
    std::function<void(std::function<void()>)> showLifeAd;

    // --- tabs --------------------------------------------------------------------
    void SelectTab();
    void SelectTab(const std::string& tabName);
    void SelectTab(engine::Button* button, engine::GameObject* page, const std::string& tabName);
    void SelectLives();
    void SelectAssets();
    void SelectMarket();
    void SelectBarn();
    void DeselectSelectedTab();
    void SelectContainer(engine::GameObject* page);

    // --- opening and closing -----------------------------------------------------
    void OpenLives();
    void OpenAssets();
    void OpenBarn();
    void HideModal();

    // --- purchases -----------------------------------------------------------------
    void BuyOneLife();
    void BuyThreeLives();
    void BuyFiveLives();
    void BuyTenLives();
    void BuyHam();
    void BuyPepper();
    void BuyMushroom();
    void BuyLives(int count, int price);
    void BuyHamAsset();
    void BuyPepperAsset();
    void BuyMushroomAsset();
    void HandleNotEnoughBottles();
    void ShowNotEnoughBottlesPopUp();

    // --- labels ----------------------------------------------------------------------
    void PopulatePrices();
    void PopulateLivesPrices();
    void PopulateAssetsPrices();
    void PopulateAssetsCountsOnBarn();
    void UpdateLives();
    void RefreshLives() { UpdateLives(); }
    void UpdateBottles();
    void RefreshBottles() { UpdateBottles(); }
    // 1500 as "1,500".
    static std::string FormatNumber(int value);

    // --- adverts ---------------------------------------------------------------------
    void WatchBottlesAd();
    void WatchLifeAd();
    void OnBottlesAdEarned();
    void OnLifeAdEarned();
    bool IsBottlesAdReady() const;
    bool IsLifeAdReady() const;
    void ToggleBottlesAdCard();
    void ToggleLifeAdCard();
    void EnableBottlesAdCard();
    void DisableBottlesAdCard();
    void EnableLifeAdCard();
    void DisableLifeAdCard();
    void RunBottlesAdTimer();
    void RunLifeAdTimer();
    // The stored last-use stamp in Unix milliseconds; text that is not a
    // number counts as never used (ready now), with a log line.
    static std::int64_t ParseAdStamp(const std::string& stamp);
    // Ready when the stamp is more than 30 minutes ago (strictly).
    static bool IsAdReady(const std::string& stamp, std::int64_t nowMillis);
    // "mm:ss" of the time left, hours dropped; empty once none is left.
    static std::string FormatAdCountdown(const std::string& stamp, std::int64_t nowMillis);

    void Start() override;
    void OnEnable() override;
    void Update() override;

  private:
    // Shows the confirmation; `buy` runs at most once for this showing,
    // however often its button is pressed while the popup closes.
    void Confirm(int price, const std::string& title, const std::string& message,
                 std::function<void(Market&)> buy);
    void RunAdTimer(engine::Button* card, engine::Text* label, const std::string& stamp,
                    void (Market::*toggle)());
};
