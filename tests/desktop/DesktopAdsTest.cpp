// The window's advertising service: loads answered at a later delivery, a
// full-screen overlay that closes itself after its time on the real clock
// (faked here), its events delivered by DeliverEvents only, and a screen
// that the game cannot be clicked through while it shows.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/FarmAdverts.h"
#include "engine/backend/desktop/DesktopAds.h"
#include "engine/backend/desktop/DesktopBackend.h"
#include "engine/backend/desktop/PngWriter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/MemoryPrefsStore.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/services/AdMob.h"
#include "game/state/CustomPlayerPrefs.h"
#include "tests/desktop/XServer.h"

namespace {

using engine::Advert;
using engine::DesktopAds;

// Spelled as UTF-8 bytes, so the comparison does not depend on the encoding the compiler assumes
// for the source.
const std::string ELLIPSIS = "\xE2\x80\xA6";

// A service on a clock the test moves, and what its adverts reported.
class DesktopAdsTest : public ::testing::Test {
  protected:
    // The service asks this function for the time, so its clock stands still until a test changes
    // `now`.
    void SetUp() override {
        ads = std::make_shared<DesktopAds>([this] { return now; });
    }

    // Requests an advert and delivers the answer at once. Returns null when the load fails;
    // otherwise the advert already records its events without a tag.
    std::shared_ptr<Advert> Load(Advert::Kind kind, const std::string& unitId = "unit") {
        std::shared_ptr<Advert> loaded;
        // Holds a reference to a local, which works because the answer is delivered before Load
        // returns.
        auto done = [&loaded](std::shared_ptr<Advert> advert,
                              const std::optional<engine::AdError>&) { loaded = advert; };
        if (kind == Advert::Kind::Rewarded)
            ads->LoadRewarded(unitId, done);
        else
            ads->LoadInterstitial(unitId, done);
        ads->DeliverEvents();
        if (loaded) Watch(*loaded, "");
        return loaded;
    }
    // Records closed and failed events of an advert, named by `tag`.
    void Watch(Advert& advert, const std::string& tag) {
        // Reports of different adverts go into one list, so a test can check their order as well
        // as their number.
        advert.SetClosedHandler([this, tag] { events.push_back(tag + "closed"); });
        advert.SetFailedHandler(
            [this, tag](const engine::AdError&) { events.push_back(tag + "failed"); });
    }
    Advert::RewardHandler RecordReward() {
        return [this](const engine::AdReward&) { events.push_back("reward"); };
    }
    // Moves the clock and runs one frame of the service as the backend does.
    void Advance(double seconds) {
        // The clock moves first, so that Update sees the new time. Update can end a showing, but
        // its events stay queued until a test calls DeliverEvents.
        now += seconds;
        ads->Update();
    }

    double now = 1000.0;
    std::shared_ptr<DesktopAds> ads;
    // Reports in the order they were delivered. Tests with several rounds clear it themselves.
    std::vector<std::string> events;
};

TEST_F(DesktopAdsTest, LoadsAnswerAtTheNextDeliveryNeverInsideTheRequest) {
    struct Case {
        Advert::Kind kind;
        std::string unitId;
        bool loads;
    };
    // Each kind is asked for once with a unit id and once with an empty one, which must fail.
    const Case cases[] = {{Advert::Kind::Rewarded, "purlocat-rewarded-bottles", true},
                          {Advert::Kind::Interstitial, "purlocat-interstitial", true},
                          {Advert::Kind::Rewarded, "", false},
                          {Advert::Kind::Interstitial, "", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("unit id '" + c.unitId + "'");
        int answers = 0;
        std::shared_ptr<Advert> advert;
        std::optional<engine::AdError> error;
        auto done = [&](std::shared_ptr<Advert> a, const std::optional<engine::AdError>& e) {
            ++answers;
            advert = a;
            error = e;
        };
        if (c.kind == Advert::Kind::Rewarded)
            ads->LoadRewarded(c.unitId, done);
        else
            ads->LoadInterstitial(c.unitId, done);
        // A failure waits just like a success: one event is pending and the callback has not run,
        // even for the empty id.
        EXPECT_EQ(answers, 0);
        EXPECT_EQ(ads->GetPendingEventCount(), 1u);
        ads->DeliverEvents();
        ASSERT_EQ(answers, 1);
        if (!c.loads) {
            EXPECT_EQ(advert, nullptr);
            EXPECT_TRUE(error.has_value());
            continue;
        }
        ASSERT_NE(advert, nullptr);
        EXPECT_FALSE(error.has_value());
        EXPECT_EQ(advert->GetKind(), c.kind);
        EXPECT_EQ(advert->GetUnitId(), c.unitId);
        EXPECT_TRUE(advert->CanShowAd());
        EXPECT_FALSE(ads->IsShowing()) << "loading shows nothing";
    }
}

TEST_F(DesktopAdsTest, ShowingsSayTheGivenLinesInTurn) {
    // One whole showing: load, show, read the line, then run past the end so that the next call
    // finds the screen free.
    const auto said = [this] {
        std::shared_ptr<Advert> advert = Load(Advert::Kind::Interstitial);
        advert->Show();
        const std::string line = ads->GetOverlay().value_or(DesktopAds::Overlay{}).line;
        Advance(DesktopAds::SHOW_SECONDS + 0.1);
        return line;
    };
    const std::string plain = said();
    EXPECT_FALSE(plain.empty());
    ads->SetLines({"first", "second"});
    // Elements in braces are evaluated left to right, so these are three showings in order. The
    // plain one before SetLines already took the first turn, and the new lines carry on from
    // there: "second", then "first", then "second".
    const std::vector<std::string> next = {said(), said(), said()};
    EXPECT_EQ(next, (std::vector<std::string>{"second", "first", "second"}));
}

TEST_F(DesktopAdsTest, ARewardedAdvertShowsItsTimeThenPaysAndClosesAtALaterDelivery) {
    std::shared_ptr<Advert> advert = Load(Advert::Kind::Rewarded);
    ASSERT_NE(advert, nullptr);
    advert->Show(RecordReward());
    EXPECT_FALSE(advert->CanShowAd()) << "an advert shows once";
    ASSERT_TRUE(ads->IsShowing());
    auto overlay = ads->GetOverlay();
    ASSERT_TRUE(overlay.has_value());
    EXPECT_EQ(overlay->title, "Advert");
    EXPECT_FALSE(overlay->line.empty());
    EXPECT_EQ(overlay->countdown, "Closes in 3" + ELLIPSIS);

    // The countdown rounds up: 1.2 s of the 3 have passed, 1.8 remain, and it says 2.
    Advance(1.2);
    EXPECT_EQ(ads->GetOverlay()->countdown, "Closes in 2" + ELLIPSIS);
    Advance(1.7);
    // Delivering here shows that nothing was queued early, not merely that nothing was delivered.
    // 2.9 s have passed, and the remaining 0.1 rounds up to 1.
    ads->DeliverEvents();
    EXPECT_TRUE(ads->IsShowing()) << "closed before its time";
    EXPECT_EQ(ads->GetOverlay()->countdown, "Closes in 1" + ELLIPSIS);
    EXPECT_TRUE(events.empty()) << "nothing is reported while the advert shows";

    // 1.2, 1.7 and 0.1 make the full 3 s. The extra microsecond covers the rounding of the sums.
    Advance(0.1 + 1e-6);
    EXPECT_FALSE(ads->IsShowing());
    EXPECT_FALSE(ads->GetOverlay().has_value());
    EXPECT_TRUE(events.empty()) << "events wait for the delivery";
    // The reward and the closing are queued together, and the delivery must keep them in that
    // order.
    EXPECT_EQ(ads->GetPendingEventCount(), 2u);
    ads->DeliverEvents();
    EXPECT_EQ(events, (std::vector<std::string>{"reward", "closed"}));

    // Long after the end, further updates must not queue the same events again.
    Advance(10.0);
    ads->DeliverEvents();
    EXPECT_EQ(events.size(), 2u) << "one showing, one reward, one closed";
}

TEST_F(DesktopAdsTest, AnInterstitialOnlyCloses) {
    // With and without a reward handler: an interstitial never pays.
    for (const bool withHandler : {false, true}) {
        // The fixture's list is shared by both rounds, and the first leaves its "closed" behind.
        events.clear();
        std::shared_ptr<Advert> advert = Load(Advert::Kind::Interstitial);
        ASSERT_NE(advert, nullptr);
        if (withHandler)
            advert->Show(RecordReward());
        else
            advert->Show();
        EXPECT_TRUE(ads->IsShowing());
        // Exactly the full time is enough to end a showing.
        Advance(DesktopAds::SHOW_SECONDS);
        ads->DeliverEvents();
        EXPECT_EQ(events, std::vector<std::string>{"closed"}) << "with handler " << withHandler;
    }
}

TEST_F(DesktopAdsTest, ShowingsThatCannotHappenFailLaterAndLeaveTheOverlayAlone) {
    std::shared_ptr<Advert> first = Load(Advert::Kind::Rewarded);
    std::shared_ptr<Advert> second = Load(Advert::Kind::Interstitial);
    ASSERT_TRUE(first && second);
    // Replaces the untagged handlers that Load set, so that the reports of the two adverts can be
    // told apart.
    Watch(*second, "second ");
    first->Show(RecordReward());
    second->Show();               // the screen is taken
    first->Show(RecordReward());  // shown already
    EXPECT_TRUE(events.empty()) << "failures are reported later too";
    ads->DeliverEvents();
    // Failures arrive in the order of the attempts: the second advert's first, then the repeated
    // showing of the first one.
    EXPECT_EQ(events, (std::vector<std::string>{"second failed", "failed"}));
    EXPECT_TRUE(ads->IsShowing());

    events.clear();
    // The clock has not moved since the first showing began, so this is its whole time.
    Advance(DesktopAds::SHOW_SECONDS);
    ads->DeliverEvents();
    EXPECT_EQ(events, (std::vector<std::string>{"reward", "closed"}))
        << "the failed attempts did not end or repeat the first showing";
}

TEST_F(DesktopAdsTest, ADestroyedAdvertStillPaysTheShowingButReportsNothing) {
    std::shared_ptr<Advert> advert = Load(Advert::Kind::Rewarded);
    ASSERT_NE(advert, nullptr);
    advert->Show(RecordReward());
    // Destroyed while on screen: the reward is still owed to the player, but the closed handler
    // must stay silent.
    advert->Destroy();
    EXPECT_FALSE(advert->CanShowAd());
    // Gives up the test's own reference, so the showing can finish only if the service holds one
    // of its own.
    advert.reset();  // the service keeps what it shows
    EXPECT_TRUE(ads->IsShowing());
    Advance(DesktopAds::SHOW_SECONDS);
    ads->DeliverEvents();
    EXPECT_EQ(events, std::vector<std::string>{"reward"});

    // A destroyed advert that was never shown shows nothing.
    std::shared_ptr<Advert> unused = Load(Advert::Kind::Interstitial);
    unused->Destroy();
    unused->Show();
    ads->DeliverEvents();
    EXPECT_FALSE(ads->IsShowing());
    // Still only the reward from the first half: neither a failure nor a closing was reported for
    // the unused advert.
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(DesktopAdsTest, AnAdvertThatOutlivesItsServiceDoesNotCrash) {
    std::shared_ptr<Advert> advert = Load(Advert::Kind::Rewarded);
    ASSERT_NE(advert, nullptr);
    // Releases the fixture's service while the advert lives on. The calls below must cope with its
    // absence and report nothing.
    ads.reset();
    advert->Show(RecordReward());
    advert->Destroy();
    EXPECT_TRUE(events.empty());
}

// --- in the window ------------------------------------------------------------------------------

struct Rgb {
    // Each channel runs from 0 to 255.
    int r, g, b;
};

// A canvas with a bright backdrop and a button in the middle, seen by a camera.
class AdvertOverlayWindowTest : public ::testing::Test {
  protected:
    // Without a display the test is skipped. TearDown still runs after a skip, then with no
    // backend made.
    void SetUp() override {
        const std::string problem = desktop_test::EnsureDisplay();
        if (!problem.empty()) GTEST_SKIP() << problem;
        engine::Engine::Reset();
        engine::DesktopWindow::Options options;
        // Frames then do not wait for the display's refresh.
        options.vsync = false;
        backend = std::make_unique<engine::DesktopBackend>(options);
        ads = std::make_shared<DesktopAds>([this] { return now; });
        ads->SetLines(content::FarmAdvertLines());
        // The same service goes to both sides: installed for game code that asks for adverts, and
        // given to the backend that updates, delivers and draws it.
        engine::Ads::Install(ads);
        backend->SetAds(ads);
        BuildMenu();
    }
    void TearDown() override {
        // The game objects go first, while the service and the window they may use still exist.
        engine::Engine::Reset();
        engine::Ads::Install(nullptr);
        backend.reset();
        engine::Screen::Reset();
    }

    void BuildMenu() {
        engine::GameObject* cameraObject = engine::CreateGameObject("Main Camera");
        cameraObject->SetTag(engine::Camera::MAIN_CAMERA_TAG);
        cameraObject->AddComponent<engine::Camera>();
        engine::GameObject* canvasObject = engine::CreateUIObject("Canvas");
        canvasObject->AddComponent<engine::Canvas>()->SetReferenceResolution({1920.0f, 1080.0f});
        engine::Transform* root = &canvasObject->GetTransform();
        engine::GameObject* backdrop = engine::CreateUIObject("Backdrop", root);
        auto& backdropRect = static_cast<engine::RectTransform&>(backdrop->GetTransform());
        // Anchored to opposite corners with no extra size, the backdrop fills the canvas at
        // whatever size the window has.
        backdropRect.SetAnchorMin({0, 0});
        backdropRect.SetAnchorMax({1, 1});
        backdropRect.SetSizeDelta({0, 0});
        backdrop->AddComponent<engine::Image>()->SetColor({0.3f, 0.9f, 0.3f, 1.0f});
        engine::GameObject* object = engine::CreateUIObject("PlayButton", root);
        static_cast<engine::RectTransform&>(object->GetTransform()).SetSizeDelta({600, 300});
        auto* image = object->AddComponent<engine::Image>();
        image->SetColor({0.2f, 0.4f, 0.95f, 1.0f});
        button = object->AddComponent<engine::Button>();
        button->SetTargetGraphic(image);
        // Counts what really reached the button, which is how the tests notice a click passing
        // through the overlay.
        button->onClick.AddListener([this] { ++clicks; });
    }

    // One turn of the main loop: input is read before the game runs, and the picture is taken
    // after drawing. Events queued beforehand therefore act within this frame.
    engine::RgbaImage Frame() {
        backend->PumpEvents();
        engine::Engine::Frame(1.0f / 60.0f);
        backend->Render();
        return backend->ReadFrame();
    }
    static Rgb Pixel(const engine::RgbaImage& image, int x, int y) {
        // The colour is packed with red in the top byte and alpha in the lowest, which is dropped:
        // 0x336699FF gives 51, 102, 153.
        const std::uint32_t p = image.At(x, y);
        return {int(p >> 24), int((p >> 16) & 0xFF), int((p >> 8) & 0xFF)};
    }
    // The mouse's left button at the button's middle, queued as SDL reports
    // it and read by the next frame's PumpEvents.
    void Mouse(Uint32 type, bool thenFrame = true) {
        const engine::Rect rect = button->GetTargetGraphic()->GetScreenRect();
        const glm::vec2 at = rect.GetCenter();
        int w = 0, h = 0;
        SDL_GetWindowSize(backend->GetWindow().GetSdlWindow(), &w, &h);
        const glm::ivec2 drawable = backend->GetWindow().GetDrawableSize();
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        // The button's rectangle is in drawable pixels with y going up, while SDL reports window
        // units with y going down. With a drawable 1440 high and a window 720 high, a middle at y
        // 1080 becomes (1440 - 1080) * 720 / 1440 = 180.
        event.button.x = int(at.x * w / drawable.x);
        event.button.y = int((drawable.y - at.y) * h / drawable.y);
        event.button.windowID = SDL_GetWindowID(backend->GetWindow().GetSdlWindow());
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        // SDL returns 1 only when the event was queued; 0 means it was filtered out and a negative
        // value means an error.
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        if (thenFrame) Frame();
    }
    // A quick click: both events arrive in one frame's PumpEvents.
    void Click() {
        // Queued without a frame, so that the release joins it in the same PumpEvents.
        Mouse(SDL_MOUSEBUTTONDOWN, false);
        Mouse(SDL_MOUSEBUTTONUP);
        // A further frame lets a click that takes effect one frame late still be counted.
        Frame();
    }
    // As in the first fixture, the answer is delivered before the local it writes to goes out of
    // scope. No handlers are set here.
    std::shared_ptr<Advert> LoadInterstitial() {
        std::shared_ptr<Advert> loaded;
        ads->LoadInterstitial(
            "unit", [&loaded](std::shared_ptr<Advert> advert,
                              const std::optional<engine::AdError>&) { loaded = advert; });
        ads->DeliverEvents();
        return loaded;
    }

    // Read by the service as its clock. Frame does not advance it, so tests can draw without
    // bringing the advert's end closer.
    double now = 50.0;
    std::unique_ptr<engine::DesktopBackend> backend;
    std::shared_ptr<DesktopAds> ads;
    // Not owned: it belongs to its game object and is gone once the engine is reset.
    engine::Button* button = nullptr;
    int clicks = 0;
};

TEST_F(AdvertOverlayWindowTest, TheOverlayDimsTheScreenWithACardUntilItsTimeIsUp) {
    const engine::RgbaImage before = Frame();
    const int w = before.width, h = before.height;
    // Near the corner only the backdrop is drawn, well away from the button and the card. Its
    // green of 0.9 is about 229 of 255, so 200 leaves some room.
    const Rgb corner = Pixel(before, 5, 5);
    ASSERT_GT(corner.g, 200) << "the backdrop is not drawn";

    std::shared_ptr<Advert> advert = LoadInterstitial();
    ASSERT_NE(advert, nullptr);
    advert->Show();
    const engine::RgbaImage shown = Frame();
    // Kept for a look when a check fails.
    engine::PngWriter::Write(shown, std::filesystem::temp_directory_path() / "purlocat-advert.png");
    const Rgb dimmed = Pixel(shown, 5, 5);
    EXPECT_LT(dimmed.g, corner.g / 2) << "the game is not dimmed";
    // The card in the middle is light, where the blue button was.
    const Rgb card = Pixel(shown, w / 2 + w / 8, h / 2);
    // The button has a red of only 0.2, about 51 of 255, so a red above 200 here must come from
    // the card.
    EXPECT_GT(card.r, 200);
    EXPECT_GT(card.b, 150);
    int dark = 0;  // the card's text
    // Counts dark pixels in the middle ninth of the picture. Neither the backdrop nor the button
    // is dark in all three channels.
    for (int y = h / 3; y < 2 * h / 3; ++y)
        for (int x = w / 3; x < 2 * w / 3; ++x)
            if (const Rgb p = Pixel(shown, x, y); p.r < 90 && p.g < 90 && p.b < 90) ++dark;
    EXPECT_GT(dark, 200) << "no text on the card";

    // Stops half a second short of the end; the 0.6 s added below go 0.1 s past it.
    now += DesktopAds::SHOW_SECONDS - 0.5;
    EXPECT_LT(Pixel(Frame(), 5, 5).g, corner.g / 2) << "gone before its time";
    now += 0.6;
    const engine::RgbaImage after = Frame();
    EXPECT_FALSE(ads->IsShowing());
    EXPECT_EQ(Pixel(after, 5, 5).g, corner.g);
}

TEST_F(AdvertOverlayWindowTest, ClicksDuringTheOverlayNeverReachTheButtonBelow) {
    // A first frame lays out the canvas, so that the button's rectangle is known before the mouse
    // aims at it.
    Frame();
    std::shared_ptr<Advert> advert = LoadInterstitial();
    ASSERT_NE(advert, nullptr);

    // A press that began before the advert is cancelled, not released onto the button.
    Mouse(SDL_MOUSEBUTTONDOWN);
    // The button is held at this point. The frame after Show lets the overlay take over the input
    // before the release arrives.
    advert->Show();
    Frame();
    Mouse(SDL_MOUSEBUTTONUP);
    EXPECT_EQ(clicks, 0);

    // Tried as both events in one frame and then as one event per frame, since the two reach the
    // input code differently.
    Click();
    Mouse(SDL_MOUSEBUTTONDOWN);  // a slow one
    Mouse(SDL_MOUSEBUTTONUP);
    EXPECT_EQ(clicks, 0) << "a click went through the advert";
    EXPECT_TRUE(ads->IsShowing());

    now += DesktopAds::SHOW_SECONDS;
    // This frame ends the overlay before the click is queued; otherwise the press could still be
    // swallowed by it.
    Frame();
    Click();
    EXPECT_EQ(clicks, 1) << "the same click reaches the button once the advert is gone";
}

// The market's bottles advert through the game's placements: the reward
// arrives after the overlay closed, and only then.
TEST_F(AdvertOverlayWindowTest, TheBottlesAdvertPaysOnceItHasClosed) {
    // Bottles are counted in a store of the test's own, and the caches are dropped so that they
    // are read from it.
    engine::PlayerPrefs::Use(std::make_shared<engine::MemoryPrefsStore>());
    CustomPlayerPrefs::ResetCachesForTests();
    // Put back whatever happens: other tests read the settings too.
    struct Restore {
        // Saved when `restore` is created and put back by its destructor, which also runs when a
        // failed ASSERT leaves the test early.
        engine::Settings saved = engine::Settings::Current();
        ~Restore() {
            engine::Settings::Install(saved);
            engine::Time::timeScale = 1.0f;
            CustomPlayerPrefs::ResetCachesForTests();
        }
    } restore;
    engine::Settings settings = restore.saved;
    // An empty unit id fails to load, so each placement gets one of its own.
    settings.Set(engine::Settings::REWARDED_BOTTLES_AD_UNIT_ID, std::string("bottles"));
    settings.Set(engine::Settings::REWARDED_LIFE_AD_UNIT_ID, std::string("life"));
    settings.Set(engine::Settings::INTERSTITIAL_AD_UNIT_ID, std::string("interstitial"));
    settings.Set(engine::Settings::REWARDED_SECOND_CHANCE_AD_UNIT_ID, std::string("second"));
    engine::Settings::Install(settings);

    AdMob* adMob = engine::CreateGameObject("AdMob")->AddComponent<AdMob>();
    // Answers come with a later frame's delivery, so the test allows up to five frames for the
    // advert to be ready.
    for (int i = 0; i < 5 && !adMob->HasBottlesAd(); ++i) Frame();
    ASSERT_TRUE(adMob->HasBottlesAd());

    const int bottles = CustomPlayerPrefs::GetBottles();
    // With game time stopped, the overlay can end only by the service's own clock.
    engine::Time::timeScale = 0.0f;  // asked for from a paused level
    int callbacks = 0;
    adMob->ShowBottlesAd([&callbacks] { ++callbacks; });
    EXPECT_TRUE(ads->IsShowing());
    // Ten steps of 0.25 s make 2.5 s, still short of the 3 s showing. The frames of the click
    // below add nothing, as the clock stands still there.
    for (int i = 0; i < 10; ++i) {
        now += 0.25;
        Frame();
    }
    Click();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(CustomPlayerPrefs::GetBottles(), bottles) << "paid before the advert closed";
    EXPECT_EQ(callbacks, 0);

    // This brings the total to 3.5 s, past the end of the showing.
    now += 1.0;
    Frame();  // closes the overlay; the next frame's delivery pays
    Frame();
    EXPECT_FALSE(ads->IsShowing());
    EXPECT_EQ(CustomPlayerPrefs::GetBottles(), bottles + AdMob::REWARDED_BOTTLES);
    EXPECT_EQ(callbacks, 1);
    // The level was paused when it asked for the advert and must still be paused after the
    // payment.
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.0f);
    // One more frame delivers the answer to the load that follows a finished showing.
    Frame();
    EXPECT_TRUE(adMob->HasBottlesAd()) << "the placement loads its next advert";
}

}  // namespace
