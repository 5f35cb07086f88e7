/*
 * Builds the market dialog: a dimmed full-screen panel holding a window with two counters, a row
 * of tabs and one page for each tab. Small tables drive most of it: a row pairs an object's name
 * with pointers to Market members, so one loop can store the label the market writes to and bind
 * the method a tap calls. The Market component is therefore created before the tabs and pages, and
 * the popups it uses must already be in the refs. BuildMarketWindow returns the close button
 * without an action, and BuildMarket binds it to the level's relay.
 */
#include "content/LevelSceneParts/MarketBuilder.h"

#include <string>

#include "content/LevelSceneParts/LevelSceneRefs.h"
#include "content/LevelSceneParts/UiFactory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/hud/Bottles.h"
#include "game/hud/Market.h"
#include "game/level/LevelButtons.h"
#include "game/services/AdMob.h"
#include "game/state/Lives.h"
#include "game/ui/Modal.h"

namespace content {

namespace {
using ui::Placement;

const glm::vec2 CENTRE{0.5f};
const glm::vec2 TOP{0.5f, 1.0f};
const glm::vec2 WINDOW_SIZE{1500.0f, 860.0f};
const glm::vec2 CARD_SIZE{300.0f, 330.0f};

engine::Transform* Of(engine::GameObject* object) {
    return &object->GetTransform();
}

// A counter of the window's top: an icon and its number.
engine::Text* BuildCounter(engine::Scene& scene, engine::Transform& window, const std::string& name,
                           const std::string& sprite, float x) {
    // The x offset counts from the window's left edge. The callers pass 40 and 320, so with a
    // width of 260 the first counter ends at 300 and 20 units stay free.
    engine::GameObject* panel =
        ui::CreatePanel(scene, name, &window, {{0.0f, 1.0f}, {x, -40.0f}, {260.0f, 90.0f}});
    ui::CreateImage(scene, name + "Icon", Of(panel), sprite,
                    {{0.0f, 0.5f}, {0.0f, 0.0f}, {80.0f, 80.0f}});
    return ui::CreateText(scene, name + "Text", Of(panel), "0",
                          {{1.0f, 0.5f}, {0.0f, 0.0f}, {170.0f, 80.0f}}, 48.0f);
}

// A card of a page: a button with a picture or a title, and a second line
// (a price, a count or a countdown) that the market fills.
struct Card {
    // Both are plain pointers used for wiring while the window is built; a copied Card still
    // refers to the same button and label.
    engine::Button* button;
    engine::Text* line;
};

// An empty sprite gives a card headed by its title; otherwise the picture takes the title's place.
// The count is the number of cards on the page and serves only to centre the row.
Card BuildCard(engine::Scene& scene, engine::GameObject* page, const std::string& name,
               const std::string& title, const std::string& sprite, int index, int count) {
    // Spreads the cards evenly around the page's centre, 340 units apart. Four cards land at -510,
    // -170, 170 and 510, three at -340, 0 and 340, two at -170 and 170.
    const float x =
        (static_cast<float>(index) - 0.5f * static_cast<float>(count - 1)) * (CARD_SIZE.x + 40.0f);
    engine::Button* button =
        ui::CreateButton(scene, name, Of(page), "", {CENTRE, {x, -20.0f}, CARD_SIZE});
    engine::Transform* at = Of(&button->GetGameObject());
    // The picture and both texts are no raycast targets, so a tap on them is left to the card's
    // button.
    if (!sprite.empty())
        ui::CreateImage(scene, "Picture", at, sprite, {TOP, {0.0f, -70.0f}, {140.0f, 140.0f}})
            ->SetRaycastTarget(false);
    engine::Text* heading =
        ui::CreateText(scene, "Title", at, title, {TOP, {0.0f, -20.0f}, {280.0f, 60.0f}}, 40.0f);
    heading->SetRaycastTarget(false);
    // The title covers 20 to 80 units below the card's top and the picture begins at 70, so they
    // would overlap. The title object still exists, only inactive.
    if (!sprite.empty()) heading->GetGameObject().SetActive(false);
    engine::Text* line = ui::CreateText(scene, "Line", at, "",
                                        {{0.5f, 0.0f}, {0.0f, 30.0f}, {280.0f, 60.0f}}, 44.0f);
    line->SetRaycastTarget(false);
    // The card has its own heading and line, so the button's built-in caption is switched off. It
    // is found by its name "Text", and a button without such a child is left as it is.
    if (auto* label = at->Find("Text")) label->GetGameObject().SetActive(false);
    return {button, line};
}

// The pages share one rectangle, so only one should be active at a time. They start inactive, and
// nothing in this builder opens one.
engine::GameObject* BuildPage(engine::Scene& scene, engine::Transform& window,
                              const std::string& name) {
    engine::GameObject* page =
        ui::CreatePanel(scene, name, &window, {CENTRE, {0.0f, -110.0f}, {1400.0f, 520.0f}});
    page->SetActive(false);
    return page;
}

void BuildTabs(engine::Scene& scene, engine::Transform& window, Market& market) {
    // The name is the object's and the label is what the player reads; they differ on purpose in
    // places, as in "AssetsTab", which reads "Boosters".
    struct Tab {
        const char* name;
        const char* label;
        engine::Ref<engine::Button> Market::*button;
        void (Market::*select)();
    };
    const Tab tabs[] = {{"LivesTab", "Lives", &Market::livesTab, &Market::SelectLives},
                        {"AssetsTab", "Boosters", &Market::assetsTab, &Market::SelectAssets},
                        {"MarketTab", "Bottles", &Market::marketTab, &Market::SelectMarket},
                        {"BarnTab", "Barn", &Market::barnTab, &Market::SelectBarn}};
    // The bound repeats the table's length, so a new row needs this number raised as well. The
    // same holds for the loops of the pages.
    for (int i = 0; i < 4; ++i) {
        // The tabs sit at -450, -150, 150 and 450; at 280 wide they leave 20 between them.
        engine::Button* tab =
            ui::CreateButton(scene, tabs[i].name, &window, tabs[i].label,
                             {TOP, {-450.0f + 300.0f * i, -160.0f}, {280.0f, 100.0f}});
        tab->onClick.AddBoundListener(&market, tabs[i].select);
        // Member selection and indexing bind tighter than the member-pointer operator, so this
        // reads as market.*(tabs[i].button): the row chooses which field of the market receives
        // the tab.
        market.*tabs[i].button = tab;
    }
}

void BuildLivesPage(engine::Scene& scene, engine::Transform& window, Market& market) {
    engine::GameObject* page = BuildPage(scene, window, "LivesPage");
    struct Offer {
        const char* name;
        const char* title;
        engine::Ref<engine::Text> Market::*price;
        void (Market::*buy)();
    };
    const Offer offers[] = {
        {"OneLife", "1 Life", &Market::oneLifePriceText, &Market::BuyOneLife},
        {"ThreeLives", "3 Lives", &Market::threeLivesPriceText, &Market::BuyThreeLives},
        {"FiveLives", "5 Lives", &Market::fiveLivesPriceText, &Market::BuyFiveLives},
        {"TenLives", "10 Lives", &Market::tenLivesPriceText, &Market::BuyTenLives}};
    for (int i = 0; i < 4; ++i) {
        // The sprite is left empty so that the title with the number of lives stays visible; the
        // heart is added separately in the middle of the card.
        const Card card = BuildCard(scene, page, offers[i].name, offers[i].title, "", i, 4);
        ui::CreateImage(scene, "Heart", Of(&card.button->GetGameObject()), "heart",
                        {CENTRE, {0.0f, 10.0f}, {120.0f, 120.0f}})
            ->SetRaycastTarget(false);
        card.button->onClick.AddBoundListener(&market, offers[i].buy);
        // The card's empty second line becomes the price label, which stays blank until the market
        // writes to it.
        market.*offers[i].price = card.line;
    }
    market.livesContainer = page;
}

void BuildAssetsPage(engine::Scene& scene, engine::Transform& window, Market& market) {
    engine::GameObject* page = BuildPage(scene, window, "AssetsPage");
    struct Offer {
        const char* name;
        const char* sprite;
        engine::Ref<engine::Text> Market::*price;
        void (Market::*buy)();
    };
    const Offer offers[] = {
        {"Ham", "ham", &Market::hamPriceText, &Market::BuyHam},
        {"Pepper", "pepper", &Market::pepperPriceText, &Market::BuyPepper},
        {"Mushroom", "mushroom", &Market::mushroomPriceText, &Market::BuyMushroom}};
    for (int i = 0; i < 3; ++i) {
        // The name serves as object name and title alike, but the title is hidden since these
        // cards have a picture.
        const Card card =
            BuildCard(scene, page, offers[i].name, offers[i].name, offers[i].sprite, i, 3);
        card.button->onClick.AddBoundListener(&market, offers[i].buy);
        market.*offers[i].price = card.line;
    }
    market.assetsContainer = page;
}

// The object is called "MarketPage" and is stored as marketContainer, matching the tab whose label
// reads "Bottles".
void BuildAdvertsPage(engine::Scene& scene, engine::Transform& window, Market& market) {
    engine::GameObject* page = BuildPage(scene, window, "MarketPage");
    const Card bottles = BuildCard(scene, page, "BottlesAdCard", "1,000", "bottle", 0, 2);
    bottles.button->onClick.AddBoundListener(&market, &Market::WatchBottlesAd);
    const Card life = BuildCard(scene, page, "LifeAdCard", "1 Life", "heart", 1, 2);
    life.button->onClick.AddBoundListener(&market, &Market::WatchLifeAd);
    // The list copies the cards, but the copies point to the same labels, so the text reaches the
    // real ones.
    for (const Card& card : {bottles, life}) card.line->SetText("Watch");
    // The countdowns sit over the cards' second line while an advert rests.
    auto timer = [&](const Card& card) {
        // The placement equals that of the line made in BuildCard, so the two must move together,
        // and one has to be hidden while the other shows. The timer starts hidden, so "Watch" is
        // seen first.
        engine::Text* label = ui::CreateText(scene, "Timer", Of(&card.button->GetGameObject()), "",
                                             {{0.5f, 0.0f}, {0.0f, 30.0f}, {280.0f, 60.0f}}, 44.0f);
        label->SetRaycastTarget(false);
        label->GetGameObject().SetActive(false);
        return label;
    };
    market.bottlesAdCard = bottles.button;
    market.lifeAdCard = life.button;
    market.bottlesAdTimer = timer(bottles);
    market.lifeAdTimer = timer(life);
    market.marketContainer = page;
}

// The barn only displays stock: its slots are panels, not buttons, and the sole thing handed to
// the market is the count label.
void BuildBarnPage(engine::Scene& scene, engine::Transform& window, Market& market) {
    engine::GameObject* page = BuildPage(scene, window, "BarnPage");
    struct Stock {
        const char* name;
        const char* sprite;
        engine::Ref<engine::Text> Market::*count;
    };
    const Stock stocks[] = {{"Hams", "ham", &Market::hamQuantity},
                            {"Peppers", "pepper", &Market::pepperQuantity},
                            {"Mushrooms", "mushroom", &Market::mushroomQuantity}};
    for (int i = 0; i < 3; ++i) {
        // Gives -340, 0 and 340, the same places BuildCard computes for three cards, so this page
        // lines up with the boosters page. The 340 is the card width of 300 plus a gap of 40.
        const float x = (static_cast<float>(i) - 1.0f) * 340.0f;
        engine::GameObject* slot =
            ui::CreatePanel(scene, stocks[i].name, Of(page), {CENTRE, {x, -20.0f}, CARD_SIZE});
        ui::CreateImage(scene, "Picture", Of(slot), stocks[i].sprite,
                        {TOP, {0.0f, -70.0f}, {140.0f, 140.0f}});
        market.*stocks[i].count = ui::CreateText(
            scene, "Count", Of(slot), "0", {{0.5f, 0.0f}, {0.0f, 30.0f}, {280.0f, 70.0f}}, 56.0f);
    }
    market.barnContainer = page;
}
}  // namespace

engine::Button* BuildMarketWindow(engine::Scene& scene, engine::Transform& modalsCanvas,
                                  LevelSceneRefs& refs) {
    engine::GameObject* dialog = ui::CreateFullPanel(scene, "Market", &modalsCanvas);
    dialog->AddComponent<engine::Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.55f});
    ui::AddDialogAnimator(*dialog);
    engine::GameObject* windowObject =
        ui::CreatePanel(scene, "Window", Of(dialog), {CENTRE, {0.0f, 0.0f}, WINDOW_SIZE});
    auto* frame = windowObject->AddComponent<engine::Image>();
    frame->SetSprite("popupBackground");
    frame->SetType(engine::Image::Type::RoundedRect);
    engine::Transform& window = windowObject->GetTransform();

    // Modal, Market, Bottles and Lives sit on the dialog itself, not on the window, so they are
    // switched on and off together with it.
    auto* modal = dialog->AddComponent<Modal>();
    auto* market = dialog->AddComponent<Market>();
    market->modal = modal;
    // Copies the reference as it is now. Popups built after this point would leave the market
    // without them, which is why BuildPopUps runs first.
    market->twoButtonsPopUp = refs.twoButtonsPopUp;
    // The advert service is looked up when an advert is asked for, not while building. If there is
    // none, the request is dropped and the paid callback is not called.
    market->showBottlesAd = [](std::function<void()> paid) {
        if (AdMob* adverts = AdMob::singleton.Get()) adverts->ShowBottlesAd(std::move(paid));
    };
    market->showLifeAd = [](std::function<void()> paid) {
        if (AdMob* adverts = AdMob::singleton.Get()) adverts->ShowLifeAd(std::move(paid));
    };
    market->oneButtonPopUp = refs.oneButtonPopUp;

    ui::CreateText(scene, "Title", &window, "Market", {TOP, {0.0f, -30.0f}, {600.0f, 100.0f}},
                   72.0f);
    auto* bottles = dialog->AddComponent<Bottles>();
    bottles->bottlesText = BuildCounter(scene, window, "Bottles", "bottle", 40.0f);
    market->bottles = bottles;
    auto* lives = dialog->AddComponent<Lives>();
    lives->livesText = BuildCounter(scene, window, "Lives", "heart", 320.0f);
    market->lives = lives;

    BuildTabs(scene, window, *market);
    BuildLivesPage(scene, window, *market);
    BuildAssetsPage(scene, window, *market);
    BuildAdvertsPage(scene, window, *market);
    BuildBarnPage(scene, window, *market);

    // Added after the pages so that it comes later in child order and is not drawn under them.
    engine::Button* close = ui::CreateButton(scene, "CloseButton", &window, "X",
                                             {{1.0f, 1.0f}, {-20.0f, -20.0f}, {100.0f, 100.0f}});
    // Hidden only once everything is in place; the refs keep the dialog for whoever opens it.
    dialog->SetActive(false);
    refs.market = dialog;
    return close;
}

void BuildMarket(engine::Scene& scene, engine::Transform& modalsCanvas, LevelButtons& relay,
                 LevelSceneRefs& refs) {
    BuildMarketWindow(scene, modalsCanvas, refs)
        ->onClick.AddBoundListener(&relay, &LevelButtons::CloseMarket);
}

}  // namespace content
