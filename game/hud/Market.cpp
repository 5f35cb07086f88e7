/*
 * Runs the shop window: four tabs with one page shown at a time, purchases paid in bottles, and
 * two advert cards with countdowns. The Open methods store the tab name before opening, and
 * OnEnable shows the stored tab. A purchase goes through Confirm, which checks the balance and
 * leaves the buying to the popup's OK button; payment and grant share one transaction, and the
 * labels are refreshed after it. Update polls the saved advert stamps, so a disabled card comes
 * back by itself once its wait is over.
 */
#include "game/hud/Market.h"

#include <charconv>
#include <cstdio>
#include <limits>
#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/platform/PrefsTransaction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/hud/Bottles.h"
#include "game/state/CustomPlayerPrefs.h"
#include "game/state/Lives.h"
#include "game/state/PurloCatConstants.h"
#include "game/ui/Modal.h"
#include "game/ui/OneButtonPopUp.h"
#include "game/ui/TwoButtonsPopUp.h"

namespace {
const std::string NOT_ENOUGH_TITLE = "Bottles";
const std::string NOT_ENOUGH_MESSAGE =
    "All you need is a few more bottles. \r\nYou can buy them here.";
const std::string NOT_ENOUGH_OK = "Awesome";

// These helpers skip a reference that is not set, so a scene may leave out a label, button or
// page.
void SetLabel(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* target = label.Get()) target->SetText(text);
}

void SetInteractable(const engine::Ref<engine::Button>& button, bool value) {
    if (engine::Button* target = button.Get()) target->SetInteractable(value);
}

void Show(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

void Market::Start() {
    PopulateLivesPrices();
    PopulateAssetsPrices();
}

void Market::OnEnable() {
    SelectTab();
    // The cards are judged afresh on every enable because the timers in Update only look for a
    // disabled card becoming ready; they never disable one.
    ToggleBottlesAdCard();
    ToggleLifeAdCard();
}

void Market::Update() {
    RunBottlesAdTimer();
    RunLifeAdTimer();
}

// --- tabs ------------------------------------------------------------------------------------

void Market::SelectTab() {
    // value_or makes a copy, and the copy matters: selecting a tab first resets selectedTab, so a
    // reference to the stored string would be lost before it is assigned again.
    SelectTab(selectedTab.value_or(LIVES_TAB_NAME));
}

// An unknown name matches no branch and leaves the current tab as it is.
void Market::SelectTab(const std::string& tabName) {
    if (tabName == LIVES_TAB_NAME) {
        SelectTab(livesTab.Get(), livesContainer.Get(), tabName);
    } else if (tabName == ASSETS_TAB_NAME) {
        SelectTab(assetsTab.Get(), assetsContainer.Get(), tabName);
    } else if (tabName == MARKET_TAB_NAME) {
        SelectTab(marketTab.Get(), marketContainer.Get(), tabName);
    } else if (tabName == BARN_TAB_NAME) {
        SelectTab(barnTab.Get(), barnContainer.Get(), tabName);
        // The barn's counts are read only here, so purchases made on another tab show up when the
        // barn is next selected.
        PopulateAssetsCountsOnBarn();
    }
}

void Market::SelectTab(engine::Button* button, engine::GameObject* page,
                       const std::string& tabName) {
    DeselectSelectedTab();
    selectedTab = tabName;
    // The selected tab's button is switched off so that it cannot be pressed again;
    // DeselectSelectedTab turns all four back on.
    if (button) button->SetInteractable(false);
    SelectContainer(page);
}

void Market::SelectLives() {
    // The name overload deselects as well, but by then selectedTab is empty and that second call
    // returns at once.
    DeselectSelectedTab();
    SelectTab(LIVES_TAB_NAME);
}

void Market::SelectAssets() {
    DeselectSelectedTab();
    SelectTab(ASSETS_TAB_NAME);
}

void Market::SelectMarket() {
    DeselectSelectedTab();
    SelectTab(MARKET_TAB_NAME);
}

void Market::SelectBarn() {
    DeselectSelectedTab();
    SelectTab(BARN_TAB_NAME);
}

// Resets all four buttons and pages rather than just the selected one, so it does not matter which
// tab was stored. With no tab stored it changes nothing, and the pages keep the state they had.
void Market::DeselectSelectedTab() {
    if (!selectedTab) return;
    selectedTab.reset();
    for (const auto* tab : {&livesTab, &assetsTab, &marketTab, &barnTab})
        SetInteractable(*tab, true);
    for (const auto* page : {&livesContainer, &assetsContainer, &marketContainer, &barnContainer})
        Show(page->Get(), false);
}

void Market::SelectContainer(engine::GameObject* page) {
    Show(page, true);
}

// --- opening and closing -------------------------------------------------------------------------

void Market::OpenLives() {
    // Set before Open so that OnEnable finds this tab when the window appears. It is only a stored
    // name until SelectTab runs; the buttons and pages do not change here.
    selectedTab = LIVES_TAB_NAME;
    if (Modal* window = modal.Get()) window->Open();
}

void Market::OpenAssets() {
    selectedTab = ASSETS_TAB_NAME;
    if (Modal* window = modal.Get()) window->Open();
}

void Market::OpenBarn() {
    selectedTab = BARN_TAB_NAME;
    if (Modal* window = modal.Get()) window->Open();
}

void Market::HideModal() {
    if (Modal* window = modal.Get()) window->Close();
}

// --- purchases
// -------------------------------------------------------------------------------------

void Market::Confirm(int price, const std::string& title, const std::string& message,
                     std::function<void(Market&)> buy) {
    // Having exactly the price is enough. The buy functions do not test the balance themselves, so
    // a new purchase should be routed through here as well.
    if (CustomPlayerPrefs::GetCachedBottles() < price) {
        HandleNotEnoughBottles();
        return;
    }
    TwoButtonsPopUp* popup = twoButtonsPopUp.Get();
    // Without the popup there is no way to agree, so nothing is bought.
    if (!popup) return;
    popup->SetTitle(title);
    popup->SetTitleGradient(popup->GetGreenGradient());
    popup->SetMessage(message);
    // Pressed again while the popup plays its closing animation, the same
    // confirmation pays and grants nothing more.
    auto confirmed = std::make_shared<bool>(false);
    // The callback keeps a Ref and looks the market up when pressed, since the popup may hold it
    // longer than the market exists.
    popup->SetOkCallBack([self = engine::Ref<Market>(this), buy = std::move(buy), confirmed] {
        Market* market = self.Get();
        if (!market || *confirmed) return;
        *confirmed = true;
        buy(*market);
    });
    popup->SetOkButtonText(PurloCatConstants::SURE);
    popup->Show();
}

void Market::BuyOneLife() {
    // The price appears twice, once for the balance check and once for the charge, and both must
    // be the same constant. The lambda captures nothing and gets the market from the popup
    // callback.
    Confirm(ONE_LIFE_PRICE, "1 Life", "Get a life to continue the adventure",
            [](Market& m) { m.BuyLives(1, ONE_LIFE_PRICE); });
}

void Market::BuyThreeLives() {
    Confirm(THREE_LIVES_PRICE, "3 Lives", "Get 3 lives to continue the adventure",
            [](Market& m) { m.BuyLives(3, THREE_LIVES_PRICE); });
}

void Market::BuyFiveLives() {
    Confirm(FIVE_LIVES_PRICE, "5 Lives", "Get 5 lives to continue the adventure",
            [](Market& m) { m.BuyLives(5, FIVE_LIVES_PRICE); });
}

void Market::BuyTenLives() {
    Confirm(TEN_LIVES_PRICE, "10 Lives", "Get 10 lives to continue the adventure",
            [](Market& m) { m.BuyLives(10, TEN_LIVES_PRICE); });
}

void Market::BuyHam() {
    Confirm(HAM_PRICE, "Ham", "Get a ham and continue the adventure",
            [](Market& m) { m.BuyHamAsset(); });
}

void Market::BuyPepper() {
    Confirm(PEPPER_PRICE, "Pepper", "Get a pepper and continue the adventure",
            [](Market& m) { m.BuyPepperAsset(); });
}

void Market::BuyMushroom() {
    Confirm(MUSHROOM_PRICE, "Mushroom", "Get a mushroom and continue the adventure",
            [](Market& m) { m.BuyMushroomAsset(); });
}

// Takes the total price, not a price per life: three lives cost THREE_LIVES_PRICE once. The inner
// block ends the transaction before the popup closes and the labels are refreshed.
void Market::BuyLives(int count, int price) {
    {
        engine::PrefsTransaction transaction;  // paid and granted together
        CustomPlayerPrefs::AddLives(count);
        CustomPlayerPrefs::AddBottles(-price);
    }
    if (TwoButtonsPopUp* popup = twoButtonsPopUp.Get()) popup->Close();
    UpdateLives();
    UpdateBottles();
}

// Same steps as BuyLives, but only the bottle label is refreshed, as the lives have not changed
// and the barn page reads its own counts when selected.
void Market::BuyHamAsset() {
    {
        engine::PrefsTransaction transaction;
        CustomPlayerPrefs::AddHams(1);
        CustomPlayerPrefs::AddBottles(-HAM_PRICE);
    }
    if (TwoButtonsPopUp* popup = twoButtonsPopUp.Get()) popup->Close();
    UpdateBottles();
}

void Market::BuyPepperAsset() {
    {
        engine::PrefsTransaction transaction;
        CustomPlayerPrefs::AddPeppers(1);
        CustomPlayerPrefs::AddBottles(-PEPPER_PRICE);
    }
    if (TwoButtonsPopUp* popup = twoButtonsPopUp.Get()) popup->Close();
    UpdateBottles();
}

void Market::BuyMushroomAsset() {
    {
        engine::PrefsTransaction transaction;
        CustomPlayerPrefs::AddMushrooms(1);
        CustomPlayerPrefs::AddBottles(-MUSHROOM_PRICE);
    }
    if (TwoButtonsPopUp* popup = twoButtonsPopUp.Get()) popup->Close();
    UpdateBottles();
}

void Market::HandleNotEnoughBottles() {
    // The tab changes first, so the page that the message calls "here" is already behind the
    // popup. It also changes when no popup is set.
    SelectMarket();
    ShowNotEnoughBottlesPopUp();
}

void Market::ShowNotEnoughBottlesPopUp() {
    OneButtonPopUp* popup = oneButtonPopUp.Get();
    if (!popup) return;
    popup->SetTitle(NOT_ENOUGH_TITLE);
    popup->SetTitleGradient(popup->GetGreenGradient());
    popup->SetMessage(NOT_ENOUGH_MESSAGE);
    popup->SetOkButtonText(NOT_ENOUGH_OK);
    popup->Show();
}

// --- labels
// ------------------------------------------------------------------------------------------

std::string Market::FormatNumber(int value) {
    // Widened before the sign is dropped, because the lowest int has no positive counterpart in
    // int.
    const std::string digits = std::to_string(value < 0 ? -static_cast<long long>(value) : value);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the digits still to come are a multiple of three. For 12345
        // that happens at i = 2, with three left, giving "12,345"; the i > 0 test keeps 123456
        // from starting with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return value < 0 ? "-" + out : out;
}

void Market::PopulatePrices() {
    PopulateLivesPrices();
    PopulateAssetsPrices();
}

void Market::PopulateLivesPrices() {
    SetLabel(oneLifePriceText, FormatNumber(ONE_LIFE_PRICE));
    SetLabel(threeLivesPriceText, FormatNumber(THREE_LIVES_PRICE));
    SetLabel(fiveLivesPriceText, FormatNumber(FIVE_LIVES_PRICE));
    SetLabel(tenLivesPriceText, FormatNumber(TEN_LIVES_PRICE));
}

void Market::PopulateAssetsPrices() {
    SetLabel(hamPriceText, FormatNumber(HAM_PRICE));
    SetLabel(pepperPriceText, FormatNumber(PEPPER_PRICE));
    SetLabel(mushroomPriceText, FormatNumber(MUSHROOM_PRICE));
}

void Market::PopulateAssetsCountsOnBarn() {
    SetLabel(hamQuantity, std::to_string(CustomPlayerPrefs::GetCachedHams()));
    SetLabel(pepperQuantity, std::to_string(CustomPlayerPrefs::GetCachedPeppers()));
    SetLabel(mushroomQuantity, std::to_string(CustomPlayerPrefs::GetCachedMushrooms()));
}

void Market::UpdateLives() {
    if (Lives* label = lives.Get()) label->UpdateLivesText();
}

void Market::UpdateBottles() {
    if (Bottles* label = bottles.Get()) label->UpdateBottlesText();
}

// --- adverts
// ---------------------------------------------------------------------------------------------

void Market::WatchBottlesAd() {
    if (!showBottlesAd) return;
    // The advert may end after the market is gone, so the callback checks its Ref before touching
    // anything. With no advert function set, the press does nothing.
    showBottlesAd([self = engine::Ref<Market>(this)] {
        if (Market* market = self.Get()) market->OnBottlesAdEarned();
    });
}

void Market::WatchLifeAd() {
    if (!showLifeAd) return;
    showLifeAd([self = engine::Ref<Market>(this)] {
        if (Market* market = self.Get()) market->OnLifeAdEarned();
    });
}

// Grants nothing and writes no stamp. The card stays off only if the saved stamp has been renewed
// by then; otherwise the next timer run finds no wait left and enables it again.
void Market::OnBottlesAdEarned() {
    DisableBottlesAdCard();
    UpdateBottles();
}

void Market::OnLifeAdEarned() {
    DisableLifeAdCard();
    UpdateLives();
}

std::int64_t Market::ParseAdStamp(const std::string& stamp) {
    std::int64_t value = 0;
    const char* end = stamp.data() + stamp.size();
    const auto [next, error] = std::from_chars(stamp.data(), end, value);
    // The whole text has to be a number: "12x" parses as 12 but leaves a character over, so it is
    // rejected too.
    if (error != std::errc() || next != end) {
        engine::Log::Warning("Market: advert stamp '" + stamp +
                             "' is not a time; the advert counts as available now");
        return 0;
    }
    return value;
}

namespace {
// Milliseconds until the advert of this stamp is ready again (<= 0: ready),
// without overflow for stamps far from the clock.
std::int64_t RemainingMillis(std::int64_t stamp, std::int64_t now) {
    constexpr std::int64_t MAX = std::numeric_limits<std::int64_t>::max();
    // Compared by subtracting from the maximum, because adding first could overflow in the test
    // itself.
    if (stamp > MAX - Market::AD_DISABLED_TIME_MILLIS) return MAX;
    const std::int64_t readyAt = stamp + Market::AD_DISABLED_TIME_MILLIS;
    // Subtracting a negative clock adds to the result, so this case is capped at the maximum as
    // well.
    if (now < 0 && readyAt > MAX + now) return MAX;
    return readyAt - now;
}
}  // namespace

bool Market::IsAdReady(const std::string& stamp, std::int64_t nowMillis) {
    return RemainingMillis(ParseAdStamp(stamp), nowMillis) < 0;
}

std::string Market::FormatAdCountdown(const std::string& stamp, std::int64_t nowMillis) {
    const std::int64_t remaining = RemainingMillis(ParseAdStamp(stamp), nowMillis);
    if (remaining <= 0) return "";
    // Only the minutes within the hour are kept, and part seconds are dropped: 125900 ms gives 2
    // and 5, shown as "02:05".
    const long long minutes = remaining / 60000 % 60;
    const long long seconds = remaining / 1000 % 60;
    char text[16];
    std::snprintf(text, sizeof(text), "%02lld:%02lld", minutes, seconds);
    return text;
}

bool Market::IsBottlesAdReady() const {
    return IsAdReady(CustomPlayerPrefs::GetCachedLastBottlesAdTime(),
                     engine::Clock::UnixMilliseconds());
}

bool Market::IsLifeAdReady() const {
    return IsAdReady(CustomPlayerPrefs::GetCachedLastLifeAdTime(),
                     engine::Clock::UnixMilliseconds());
}

void Market::ToggleBottlesAdCard() {
    IsBottlesAdReady() ? EnableBottlesAdCard() : DisableBottlesAdCard();
}

void Market::ToggleLifeAdCard() {
    IsLifeAdReady() ? EnableLifeAdCard() : DisableLifeAdCard();
}

void Market::EnableBottlesAdCard() {
    SetInteractable(bottlesAdCard, true);
}
void Market::DisableBottlesAdCard() {
    SetInteractable(bottlesAdCard, false);
}
void Market::EnableLifeAdCard() {
    SetInteractable(lifeAdCard, true);
}
void Market::DisableLifeAdCard() {
    SetInteractable(lifeAdCard, false);
}

// Shared by both cards. The button's own interactable state serves as the record of whether the
// advert is available, and toggle is the card's method that judges its stamp again.
void Market::RunAdTimer(engine::Button* card, engine::Text* label, const std::string& stamp,
                        void (Market::*toggle)()) {
    if (!card) return;
    auto showTimer = [label](bool shown) {
        if (label) label->GetGameObject().SetActive(shown);
    };
    // An available card needs no countdown, and its stamp is not looked at here.
    if (card->IsInteractable()) {
        showTimer(false);
        return;
    }
    const std::string countdown = FormatAdCountdown(stamp, engine::Clock::UnixMilliseconds());
    // An empty countdown means the wait has run out. The toggle makes the decision about the
    // button, and once it is enabled later frames stop at the check above.
    if (countdown.empty()) {
        showTimer(false);
        (this->*toggle)();
        return;
    }
    showTimer(true);
    if (label) label->SetText(countdown);
}

void Market::RunBottlesAdTimer() {
    RunAdTimer(bottlesAdCard.Get(), bottlesAdTimer.Get(),
               CustomPlayerPrefs::GetCachedLastBottlesAdTime(), &Market::ToggleBottlesAdCard);
}

void Market::RunLifeAdTimer() {
    RunAdTimer(lifeAdCard.Get(), lifeAdTimer.Get(), CustomPlayerPrefs::GetCachedLastLifeAdTime(),
               &Market::ToggleLifeAdCard);
}
