/*
 * Buys goods, switches tabs and ages advert cards in a market built by hand, and checks the
 * popups, the stored balance and the countdowns. BuildMarket returns a hidden, wired market, and a
 * test decides whether to activate it. A purchase goes from a buy call to a confirming popup and,
 * on its OK, to the stored preferences, or to a notice when bottles are short. The selected tab is
 * static and so outlives both the market object and a test. Time for the adverts comes from a
 * manual clock, so running frames does not age a card.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/hud/Market.h"
#include "game/state/CustomPlayerPrefs.h"
#include "game/ui/Modal.h"
#include "game/ui/OneButtonPopUp.h"
#include "game/ui/TwoButtonsPopUp.h"
#include "tests/game/level/LevelRunFixture.h"
#include "tests/game/state/StateTestSupport.h"

namespace {

constexpr std::int64_t NOW = 1'800'000'000'000;  // Unix ms
constexpr std::int64_t MINUTE = 60'000;

// A market with its tabs and pages, both popups (each with its OK button)
// and both advert cards, on a clock that the test moves.
class MarketTest : public level_run_test::LevelRunFixture {
  protected:
    // The manual clock goes in before the market is built, and the static tab is cleared so that
    // each test begins as if no market had been opened.
    void SetUp() override {
        LevelRunFixture::SetUp();
        clock = std::make_shared<engine::ManualClock>(
            engine::Clock::TimePoint(std::chrono::milliseconds(NOW)));
        engine::Clock::Install(clock);
        Market::selectedTab.reset();
        market = BuildMarket();
    }
    void TearDown() override {
        engine::Clock::Install(nullptr);
        Market::selectedTab.reset();
        LevelRunFixture::TearDown();
    }

    // Works for either popup type through the member names they share. The popup is left hidden,
    // so finding it active later means the market showed it.
    template <class PopUp>
    static PopUp* BuildPopUp(const std::string& name) {
        engine::GameObject* object = engine::CreateGameObject(name);
        auto* popup = object->AddComponent<PopUp>();
        auto text = [&](const std::string& part) {
            return engine::CreateGameObject(part, &object->GetTransform())
                ->AddComponent<engine::Text>();
        };
        popup->title = text("Title");
        popup->message = text("Message");
        popup->okButtonText = text("OkText");
        popup->okButton =
            engine::CreateGameObject("Ok", &object->GetTransform())->AddComponent<engine::Button>();
        object->SetActive(false);
        return popup;
    }
    static engine::Button* Button(const std::string& name) {
        return engine::CreateGameObject(name)->AddComponent<engine::Button>();
    }
    static engine::Text* Label(const std::string& name) {
        return engine::CreateGameObject(name)->AddComponent<engine::Text>();
    }

    Market* BuildMarket() {
        engine::GameObject* object = engine::CreateGameObject("Market");
        // Inactive before Market is added, so it does not open on a tab while its fields are still
        // unset.
        object->SetActive(false);
        auto* built = object->AddComponent<Market>();
        built->modal = object->AddComponent<Modal>();
        built->livesTab = Button("LivesTab");
        built->assetsTab = Button("AssetsTab");
        built->marketTab = Button("MarketTab");
        built->barnTab = Button("BarnTab");
        // The four pages are separate objects, not children of the market, so a page can be active
        // while the market itself is hidden.
        for (auto page : {&Market::livesContainer, &Market::assetsContainer,
                          &Market::marketContainer, &Market::barnContainer}) {
            engine::GameObject* container = engine::CreateGameObject("Page");
            container->SetActive(false);
            built->*page = container;
        }
        two = BuildPopUp<TwoButtonsPopUp>("TwoButtonsPopUp");
        one = BuildPopUp<OneButtonPopUp>("OneButtonPopUp");
        built->twoButtonsPopUp = two;
        built->oneButtonPopUp = one;
        built->hamQuantity = Label("Hams");
        built->bottlesAdCard = Button("BottlesAdCard");
        built->lifeAdCard = Button("LifeAdCard");
        built->bottlesAdTimer = Label("BottlesAdTimer");
        built->lifeAdTimer = Label("LifeAdTimer");
        return built;
    }
    static void SetBottles(int bottles) {
        // Adds the difference to the cached balance: going from 1007 to 1000 adds -7.
        CustomPlayerPrefs::AddBottles(bottles - CustomPlayerPrefs::GetCachedBottles());
    }
    void ConfirmPurchase() { two->okButton->Click(); }
    void SetStamps(const std::string& bottlesStamp, const std::string& lifeStamp) {
        // Written straight to the preferences so that damaged text can be stored too; the caches
        // are then dropped, or old stamps could still be read.
        engine::PlayerPrefs::SetString(CustomPlayerPrefs::bottlesAdTimeKey, bottlesStamp);
        engine::PlayerPrefs::SetString(CustomPlayerPrefs::lifeAdTimeKey, lifeStamp);
        CustomPlayerPrefs::ResetCachesForTests();
    }

    std::shared_ptr<engine::ManualClock> clock;
    Market* market = nullptr;
    TwoButtonsPopUp* two = nullptr;
    OneButtonPopUp* one = nullptr;
};

// --- purchases -------------------------------------------------------------------------------

struct Purchase {
    const char* name;
    // Takes the market as an argument because the table exists before a test has built one.
    std::function<void(Market&)> buy;
    int price;
    const char* title;
    int lives, hams, peppers, mushrooms;  // what it adds
};

const Purchase PURCHASES[] = {
    {"one life", [](Market& m) { m.BuyOneLife(); }, 1000, "1 Life", 1, 0, 0, 0},
    {"three lives", [](Market& m) { m.BuyThreeLives(); }, 2800, "3 Lives", 3, 0, 0, 0},
    {"five lives", [](Market& m) { m.BuyFiveLives(); }, 4600, "5 Lives", 5, 0, 0, 0},
    {"ten lives", [](Market& m) { m.BuyTenLives(); }, 9000, "10 Lives", 10, 0, 0, 0},
    {"ham", [](Market& m) { m.BuyHam(); }, 1500, "Ham", 0, 1, 0, 0},
    {"pepper", [](Market& m) { m.BuyPepper(); }, 1500, "Pepper", 0, 0, 1, 0},
    {"mushroom", [](Market& m) { m.BuyMushroom(); }, 1500, "Mushroom", 0, 0, 0, 1},
};

TEST_F(MarketTest, EachPurchaseAtExactlyItsPriceIsConfirmedThenPaidAndGranted) {
    for (const Purchase& p : PURCHASES) {
        SCOPED_TRACE(p.name);
        SetBottles(p.price + 7);
        // Goods pile up from one case to the next, so each case compares with the counts it
        // started from.
        const int lives = CustomPlayerPrefs::GetCachedLives();
        const int hams = CustomPlayerPrefs::GetCachedHams();
        const int peppers = CustomPlayerPrefs::GetCachedPeppers();
        const int mushrooms = CustomPlayerPrefs::GetCachedMushrooms();
        SetBottles(p.price);  // a balance equal to the price is enough
        p.buy(*market);
        ASSERT_TRUE(two->IsActive()) << "asks first";
        EXPECT_EQ(two->title->GetText(), p.title);
        EXPECT_EQ(two->okButtonText->GetText(), "Sure");
        EXPECT_EQ(CustomPlayerPrefs::GetCachedBottles(), p.price) << "nothing paid before OK";

        // The counting store is filled with a copy of the current entries, balance included, in a
        // single Apply. That is the first of the two writes counted below; the purchase must add
        // exactly one more, so price and goods cannot be stored apart.
        auto store = std::make_shared<state_test::CountingStore>();
        std::vector<engine::PrefChange> copy;
        for (auto& [key, value] : engine::PlayerPrefs::Entries()) copy.push_back({key, value});
        store->Apply(copy);
        engine::PlayerPrefs::Use(store);
        ConfirmPurchase();
        // The second press must change nothing: a repeat would show as a third write, a balance
        // other than 0 or doubled goods.
        ConfirmPurchase();  // pressed again while the popup closes
        EXPECT_EQ(store->applies, 2) << "the copy, then the price and the goods in one write";
        EXPECT_EQ(CustomPlayerPrefs::GetCachedBottles(), 0) << "paid once";
        EXPECT_EQ(CustomPlayerPrefs::GetCachedLives(), lives + p.lives);
        EXPECT_EQ(CustomPlayerPrefs::GetCachedHams(), hams + p.hams);
        EXPECT_EQ(CustomPlayerPrefs::GetCachedPeppers(), peppers + p.peppers);
        EXPECT_EQ(CustomPlayerPrefs::GetCachedMushrooms(), mushrooms + p.mushrooms);
        // Gives the popup time to finish closing before the next case opens it again.
        RunSeconds(1.0);
    }
}

TEST_F(MarketTest, OneBottleShortShowsTheMarketTabAndTheNoticeAndSpendsNothing) {
    for (const Purchase& p : PURCHASES) {
        SCOPED_TRACE(p.name);
        SetBottles(p.price - 1);
        const int lives = CustomPlayerPrefs::GetCachedLives();
        // The notice and the tab are set back first, so that what is seen after the buy call comes
        // from this case and not from the one before.
        one->GetGameObject().SetActive(false);
        Market::selectedTab = Market::LIVES_TAB_NAME;
        p.buy(*market);
        EXPECT_FALSE(two->IsActive());
        EXPECT_EQ(Market::selectedTab, Market::MARKET_TAB_NAME);
        EXPECT_TRUE(market->marketContainer->IsActiveSelf());
        EXPECT_FALSE(market->marketTab->IsInteractable()) << "the selected look";
        ASSERT_TRUE(one->IsActive());
        EXPECT_EQ(one->title->GetText(), "Bottles");
        EXPECT_EQ(one->message->GetText(),
                  "All you need is a few more bottles. \r\nYou can buy them here.");
        EXPECT_EQ(one->okButtonText->GetText(), "Awesome");
        EXPECT_EQ(CustomPlayerPrefs::GetCachedBottles(), p.price - 1);
        EXPECT_EQ(CustomPlayerPrefs::GetCachedLives(), lives);
    }
}

TEST_F(MarketTest, PricesReadWithGroupSeparators) {
    EXPECT_EQ(Market::FormatNumber(1500), "1,500");
    EXPECT_EQ(Market::FormatNumber(9000), "9,000");
    EXPECT_EQ(Market::FormatNumber(999), "999");
    EXPECT_EQ(Market::FormatNumber(1234567), "1,234,567");
}

// --- tabs ------------------------------------------------------------------------------------

TEST_F(MarketTest, TheLastTabSelectedIsWhereTheNextMarketOpensEvenInAnotherScene) {
    market->GetGameObject().SetActive(true);
    EXPECT_EQ(Market::selectedTab, Market::LIVES_TAB_NAME) << "a first market opens on lives";
    EXPECT_TRUE(market->livesContainer->IsActiveSelf());
    market->GetGameObject().SetActive(false);

    // The hams are added while the market is hidden, so the label matches the new count if opening
    // the barn reads it again.
    CustomPlayerPrefs::AddHams(4);
    market->OpenBarn();
    EXPECT_TRUE(market->barnContainer->IsActiveSelf());
    EXPECT_FALSE(market->livesContainer->IsActiveSelf());
    EXPECT_EQ(market->hamQuantity->GetText(), std::to_string(CustomPlayerPrefs::GetCachedHams()));

    // Another scene, another market object.
    engine::Engine::Reset();
    // Nothing is passed to the new market, so the barn it opens on has to come from the static
    // selectedTab.
    Market* next = BuildMarket();
    next->GetGameObject().SetActive(true);
    EXPECT_TRUE(next->barnContainer->IsActiveSelf());
    EXPECT_FALSE(next->barnTab->IsInteractable());
    next->SelectAssets();
    EXPECT_TRUE(next->assetsContainer->IsActiveSelf());
    EXPECT_FALSE(next->barnContainer->IsActiveSelf());
    EXPECT_TRUE(next->barnTab->IsInteractable());
}

// --- the advert cards
// ------------------------------------------------------------------------------

TEST_F(MarketTest, AnAdvertRestsThirtyMinutesStrictly) {
    struct Case {
        std::string stamp;
        bool ready;
        std::string countdown;  // when not ready and it matters
    };
    // Time left is 30 minutes less the age of the stamp. An age of 29:01 leaves 00:59, and an age
    // of 1 ms leaves 29:59.999, cut to 29:59. A stamp 95:05 ahead leaves 125:05, shown without its
    // two hours as 05:05. In the last case the stamp plus 30 minutes would not fit in 64 bits,
    // while its difference from NOW does.
    const Case cases[] = {
        {"0", true, ""},                                    // never used
        {std::to_string(NOW - 30 * MINUTE - 1), true, ""},  // just past
        {std::to_string(NOW - 30 * MINUTE), false, ""},     // exactly 30 minutes: not yet
        {std::to_string(NOW - 29 * MINUTE - 1000), false, "00:59"},
        {std::to_string(NOW - 1), false, "29:59"},
        // The clock moved back: only the minutes and seconds of the time left.
        {std::to_string(NOW + 95 * MINUTE + 5000), false, "05:05"},
        {"not a number", true, ""},  // a damaged stamp counts as never used
        {"", true, ""},
        {"9223372036854775807", false, ""},  // no overflow at the far end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stamp '" + c.stamp + "'");
        EXPECT_EQ(Market::IsAdReady(c.stamp, NOW), c.ready);
        // An empty countdown skips the text check for that case; it does not mean that the text is
        // empty.
        if (!c.countdown.empty()) {
            EXPECT_EQ(Market::FormatAdCountdown(c.stamp, NOW), c.countdown);
        }
    }
}

TEST_F(MarketTest, ACardCountsDownWhileShownAndIsUsableTheFrameAfterItsTimeRunsOut) {
    SetStamps(std::to_string(NOW - 29 * MINUTE), "garbage");
    market->GetGameObject().SetActive(true);
    EXPECT_FALSE(market->bottlesAdCard->IsInteractable());
    EXPECT_TRUE(market->lifeAdCard->IsInteractable()) << "a damaged stamp never locks the card";
    // The cards are right as soon as the market is activated, but the timer labels are checked
    // after a frame has filled them in.
    RunFrames(1);
    EXPECT_TRUE(market->bottlesAdTimer->GetGameObject().IsActiveSelf());
    EXPECT_EQ(market->bottlesAdTimer->GetText(), "01:00");
    EXPECT_FALSE(market->lifeAdTimer->GetGameObject().IsActiveSelf());

    clock->Set(engine::Clock::TimePoint(std::chrono::milliseconds(NOW + MINUTE)));
    RunFrames(1);
    // At exactly 30 minutes the two differ: the timer is gone since 0 s are left, yet the card
    // stays locked because the rest must be exceeded, which one more millisecond does.
    EXPECT_FALSE(market->bottlesAdTimer->GetGameObject().IsActiveSelf()) << "no time left";
    EXPECT_FALSE(market->bottlesAdCard->IsInteractable()) << "exactly 30 minutes";
    clock->Set(engine::Clock::TimePoint(std::chrono::milliseconds(NOW + MINUTE + 1)));
    RunFrames(1);
    EXPECT_TRUE(market->bottlesAdCard->IsInteractable());

    // A reward earned: the card rests again from the new stamp.
    CustomPlayerPrefs::SetLastBottlesAdTime();
    // The new stamp is taken from the manual clock, which does not move before the next frame, so
    // the full 30:00 is shown.
    market->OnBottlesAdEarned();
    RunFrames(1);
    EXPECT_FALSE(market->bottlesAdCard->IsInteractable());
    EXPECT_EQ(market->bottlesAdTimer->GetText(), "30:00");
}

}  // namespace
