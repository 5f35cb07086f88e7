// Renders small menu and farm scenes in a real (virtual) window and checks
// what reaches the pixels: not a blank frame, the meadow's green, the button
// labels, clicks through SDL events.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string_view>

#include "content/FarmContent.h"
#include "content/meshes/FarmMeshes.h"
#include "engine/backend/desktop/DesktopBackend.h"
#include "engine/backend/desktop/PngWriter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/desktop/ImageChecks.h"
#include "tests/desktop/XServer.h"

namespace {

using engine::RgbaImage;

// In eight-bit channels this yellow is about 255, 237, 26 and passes the test in CountLabelPixels,
// while the button's blue of about 38, 89, 217 fails all three of its limits. Change the colours
// and those limits together.
const glm::vec4 LABEL_COLOR{1.0f, 0.93f, 0.1f, 1.0f};  // yellow on a blue button
const glm::vec4 BUTTON_COLOR{0.15f, 0.35f, 0.85f, 1.0f};

using desktop_test::CountDistinctColors;
using desktop_test::GreenShare;
using desktop_test::Pixel;
using desktop_test::Rgb;

// Pixels close to the label colour inside a screen rect (bottom-left origin).
int CountLabelPixels(const RgbaImage& image, const engine::Rect& rect) {
    // The limits leave some slack for smoothed glyph edges, but a half-and-half mix of label and
    // button has a red of about 147 and is not counted.
    return desktop_test::CountPixelsIn(
        image, rect, [](const Rgb& p) { return p.r > 200 && p.g > 180 && p.b < 110; });
}

// BuildMenu registers a click listener that holds a reference to this struct, so it must stay
// alive in the test body for as long as frames run.
struct MenuScene {
    engine::Button* play = nullptr;
    engine::Text* label = nullptr;
    int clicks = 0;
};

// A canvas at the phone reference size with a backdrop, a gradient title and
// a Play button.
void BuildMenu(MenuScene& menu) {
    engine::GameObject* canvasObject = engine::CreateUIObject("Canvas");
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->SetReferenceResolution({1920.0f, 1080.0f});
    engine::Transform* root = &canvasObject->GetTransform();

    // With the anchors on opposite corners of the parent, a zero size delta makes the child
    // exactly as large as its parent.
    auto stretch = [](engine::GameObject* object) {
        auto& rect = static_cast<engine::RectTransform&>(object->GetTransform());
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({1, 1});
        rect.SetSizeDelta({0, 0});
    };
    engine::GameObject* backdrop = engine::CreateUIObject("Backdrop", root);
    stretch(backdrop);
    // Green is the strongest channel here, which is what the menu test's GreenShare check relies
    // on.
    backdrop->AddComponent<engine::Image>()->SetColor({0.45f, 0.75f, 0.35f, 1.0f});

    engine::GameObject* title = engine::CreateUIObject("Title", root);
    auto& titleRect = static_cast<engine::RectTransform&>(title->GetTransform());
    // The title spans 200 to 400 units above the canvas centre and the button 170 to 330 below it,
    // so no title pixel falls into the rect where label pixels are counted.
    titleRect.SetAnchoredPosition({0, 300});
    titleRect.SetSizeDelta({1200, 200});
    auto* titleText = title->AddComponent<engine::Text>();
    titleText->SetText("purlocat");
    titleText->SetFontSize(140);
    titleText->SetStyle(engine::Text::Style::Bold);
    titleText->SetColorGradient(engine::ColorGradient::Vertical("title", {1.0f, 0.6f, 0.8f, 1.0f},
                                                                {0.9f, 0.2f, 0.5f, 1.0f}));

    engine::GameObject* heart = engine::CreateUIObject("Heart", root);
    auto& heartRect = static_cast<engine::RectTransform&>(heart->GetTransform());
    heartRect.SetAnchoredPosition({-700, 380});
    heartRect.SetSizeDelta({120, 120});
    heart->AddComponent<engine::Image>()->SetSprite("heart");

    engine::GameObject* button = engine::CreateUIObject("PlayButton", root);
    auto& buttonRect = static_cast<engine::RectTransform&>(button->GetTransform());
    buttonRect.SetAnchoredPosition({0, -250});
    buttonRect.SetSizeDelta({500, 160});
    auto* image = button->AddComponent<engine::Image>();
    image->SetColor(BUTTON_COLOR);
    image->SetType(engine::Image::Type::RoundedRect);
    menu.play = button->AddComponent<engine::Button>();
    // The tests find the button's place on screen through its target graphic, so this has to be
    // set before they ask for the rect.
    menu.play->SetTargetGraphic(image);
    menu.play->onClick.AddListener([&menu] { ++menu.clicks; });

    // The label is a child stretched over the button, so its text is drawn inside the rect that
    // CountLabelPixels scans.
    engine::GameObject* label = engine::CreateUIObject("Text", &button->GetTransform());
    stretch(label);
    menu.label = label->AddComponent<engine::Text>();
    menu.label->SetText("Play");
    menu.label->SetFontSize(80);
    menu.label->SetStyle(engine::Text::Style::Bold);
    menu.label->SetColor(LABEL_COLOR);
}

// A camera over a cow, a sheep, the player's cat and a fence corner.
void BuildFarm(bool outlineCow) {
    engine::GameObject* cameraObject = engine::CreateGameObject("Main Camera");
    cameraObject->SetTag(engine::Camera::MAIN_CAMERA_TAG);
    cameraObject->AddComponent<engine::Camera>()->SetBackgroundColor({0.55f, 0.8f, 0.95f, 1});
    // The camera drops 4.5 units over a distance of 7, so it looks down at about 33 degrees and
    // the ground fills much of the view.
    cameraObject->GetTransform().SetPosition({0.0f, 5.0f, -7.0f});
    cameraObject->GetTransform().LookAt({0.0f, 0.5f, 0.0f});

    engine::GameObject* sun = engine::CreateGameObject("Sun");
    sun->AddComponent<engine::Light>();
    sun->GetTransform().SetEulerAngles({50.0f, -30.0f, 0.0f});

    struct Placed {
        const char* mesh;
        glm::vec3 position;
        float yaw;
    };
    // The cow stands at the origin because the farm test samples the pixel at (0, 0.9, 0). The
    // other animals are kept off to the sides so that they do not cover it.
    const Placed placed[] = {
        {content::farm_mesh::COW, {0.0f, 0.0f, 0.0f}, -60.0f},
        {content::farm_mesh::SHEEP, {-2.2f, 0.0f, 1.0f}, 30.0f},
        {content::farm_mesh::CAT, {1.6f, 0.0f, -1.5f}, -20.0f},
        {content::farm_mesh::CAMEL, {3.5f, 0.0f, 3.0f}, 200.0f},
    };
    for (const Placed& p : placed) {
        engine::GameObject* object = engine::CreateGameObject(p.mesh);
        object->AddComponent<engine::MeshRenderer>(p.mesh);
        object->GetTransform().SetPosition(p.position);
        object->GetTransform().SetEulerAngles({0.0f, p.yaw, 0.0f});
        // The string_view compares the text of the names; comparing two char pointers would only
        // compare addresses.
        if (outlineCow && std::string_view(p.mesh) == content::farm_mesh::COW)
            object->AddComponent<engine::Outline>();
    }
    for (int i = 0; i < 6; ++i) {
        engine::GameObject* post = engine::CreateGameObject("Post");
        post->AddComponent<engine::MeshRenderer>(content::farm_mesh::FENCE_POST);
        // The six posts stand at x = -5, -3, -1, 1, 3 and 5, behind the animals as the camera sees
        // them.
        post->GetTransform().SetPosition({-5.0f + 2.0f * i, 0.0f, 4.0f});
    }
}

class RenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::string problem = desktop_test::EnsureDisplay();
        // A skip here keeps the test body from running, but gtest still calls TearDown, which
        // therefore has to cope with a null backend.
        if (!problem.empty()) GTEST_SKIP() << problem;
        engine::Engine::Reset();
        content::RegisterFarmContent();
        engine::DesktopWindow::Options options;
        // Without vsync a frame does not wait for the display, and game time comes from the fixed
        // step in Frame anyway.
        options.vsync = false;
        backend = std::make_unique<engine::DesktopBackend>(options);
    }
    void TearDown() override {
        // The engine is reset while the backend still exists, then the window goes, and last the
        // static Screen values, which the next test would otherwise inherit.
        engine::Engine::Reset();
        backend.reset();
        engine::Screen::Reset();
    }

    // Runs one game step of 1/60 second, then pumps window events, draws and reads the pixels
    // back. The step comes first, so an event given to HandleEvent before this call is seen by
    // this frame, while one pumped here waits for the next.
    RgbaImage Frame(const std::string& pngName = "") {
        engine::Engine::Frame(1.0f / 60.0f);
        backend->PumpEvents();
        backend->Render();
        RgbaImage image = backend->ReadFrame();
        // The file name is fixed, so each run overwrites the picture of the one before; an empty
        // name writes nothing.
        if (!pngName.empty()) {
            // Kept for a look when a check fails.
            const auto file = std::filesystem::temp_directory_path() / pngName;
            engine::PngWriter::Write(image, file);
        }
        return image;
    }

    std::unique_ptr<engine::DesktopBackend> backend;
};

// No frame is run here, so the sizes must already be right once the backend has been constructed.
TEST_F(RenderTest, ScreenAndCanvasFollowTheDrawableSize) {
    const glm::ivec2 size = backend->GetWindow().GetDrawableSize();
    EXPECT_EQ(engine::Screen::width, size.x);
    EXPECT_EQ(engine::Screen::height, size.y);
    EXPECT_EQ(engine::Canvas::GetScreenSize(), glm::vec2(size));
}

TEST_F(RenderTest, MenuShowsItsButtonLabel) {
    MenuScene menu;
    BuildMenu(menu);
    const RgbaImage image = Frame("purlocat-menu.png");
    // A blank frame has a single colour, while the title's gradient alone brings many. The green
    // limit of 0.3 leaves ample room for what covers the full-screen backdrop.
    EXPECT_GT(CountDistinctColors(image), 20);
    EXPECT_GT(GreenShare(image), 0.3);

    const engine::Rect button = menu.play->GetTargetGraphic()->GetScreenRect();
    const int withLabel = CountLabelPixels(image, button);
    EXPECT_GT(withLabel, 200) << "the label colour is missing inside the button";

    // Drawing the same menu without its text is the control: the yellow must vanish with it. With
    // 400 label pixels before, fewer than 20 may remain.
    menu.label->SetText("");
    const int withoutLabel = CountLabelPixels(Frame(), button);
    EXPECT_LT(withoutLabel, withLabel / 20) << "the label pixels came from something else";
}

TEST_F(RenderTest, FarmShowsMeadowAnimalsAndUi) {
    BuildFarm(true);
    MenuScene menu;
    BuildMenu(menu);
    // The backdrop covers the whole canvas and would hide the farm, so it is switched off. The
    // green counted below then has to come from the 3D scene.
    menu.play->GetGameObject()
        .GetParentObject()
        ->GetTransform()
        .Find("Backdrop")
        ->GetGameObject()
        .SetActive(false);
    const RgbaImage image = Frame("purlocat-farm.png");
    EXPECT_GT(CountDistinctColors(image), 40);
    EXPECT_GT(GreenShare(image), 0.2);
    EXPECT_GT(CountLabelPixels(image, menu.play->GetTargetGraphic()->GetScreenRect()), 200);

    // The cow stands in the middle of the view: white and black, not meadow.
    const glm::vec3 cow = engine::Camera::Main()->WorldToScreenPoint({0.0f, 0.9f, 0.0f});
    // Screen points count y from the bottom and image rows from the top: in an image 720 high, y =
    // 400 is row 319.
    const Rgb centre = Pixel(image, int(cow.x), image.height - 1 - int(cow.y));
    // White and black have nearly equal channels and pass. A grass tone such as 115, 191, 89 leads
    // both red and blue by more than 25 and fails.
    EXPECT_FALSE(centre.g > centre.r + 25 && centre.g > centre.b + 25)
        << centre.r << "," << centre.g << "," << centre.b;
}

TEST_F(RenderTest, MouseClickThroughSdlEventsClicksTheButton) {
    MenuScene menu;
    BuildMenu(menu);
    Frame();
    const glm::vec2 centre = menu.play->GetTargetGraphic()->GetScreenRect().GetCenter();
    // Window points from the top-left; the test window has no high-DPI scale.
    int w = 0, h = 0;
    SDL_GetWindowSize(backend->GetWindow().GetSdlWindow(), &w, &h);
    const glm::ivec2 drawable = backend->GetWindow().GetDrawableSize();
    // Scales from drawable pixels to window points and flips y. In a 1280x720 window the button's
    // centre lies about 193 pixels above the bottom, which gives the point (640, 526).
    const int x = int(centre.x * w / drawable.x);
    const int y = int((drawable.y - centre.y) * h / drawable.y);

    // The EventSystem reads the finger in the next frame's input step.
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    // The event goes straight to the backend instead of through SDL's queue, so it is handled
    // before the next frame starts.
    backend->HandleEvent(event);
    Frame();
    EXPECT_EQ(engine::EventSystem::GetPressed(), menu.play);
    EXPECT_EQ(menu.clicks, 0) << "a click happens on release";
    event.type = SDL_MOUSEBUTTONUP;
    backend->HandleEvent(event);
    Frame();
    // The second frame gives a click that arrives late by another path the chance to show up in
    // the count.
    Frame();
    EXPECT_EQ(menu.clicks, 1) << "a release clicks once, not once per click path";

    // Pressed on the button, released off it: no click.
    event.type = SDL_MOUSEBUTTONDOWN;
    // The event struct is reused and still holds the button's coordinates, so this press lands on
    // the button again.
    backend->HandleEvent(event);
    Frame();
    event.type = SDL_MOUSEBUTTONUP;
    // This point is in the window's top-left corner, far from the button.
    event.button.x = 2;
    event.button.y = 2;
    backend->HandleEvent(event);
    Frame();
    EXPECT_EQ(menu.clicks, 1);

    // Focus lost while held: the press is dropped, the release clicks nothing.
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.x = x;
    event.button.y = y;
    backend->HandleEvent(event);
    Frame();
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    backend->HandleEvent(focus);
    Frame();
    EXPECT_EQ(engine::EventSystem::GetPressed(), nullptr);
    event.type = SDL_MOUSEBUTTONUP;
    // The release is over the button again, so a press that had survived the loss of focus would
    // raise the count to 2.
    backend->HandleEvent(event);
    Frame();
    EXPECT_EQ(menu.clicks, 1);
}

// Records the callbacks in the order they arrive, so the test can check their sequence as well as
// their number.
class FocusProbe : public engine::Component {
    ENGINE_COMPONENT(FocusProbe)
  public:
    void OnApplicationFocus(bool hasFocus) override { focus.push_back(hasFocus); }
    void OnApplicationQuit() override { ++quits; }
    std::vector<bool> focus;
    int quits = 0;
};

TEST_F(RenderTest, WindowFocusAndCloseReachTheGame) {
    auto* probe = engine::CreateGameObject("Probe")->AddComponent<FocusProbe>();
    Frame();
    probe->focus.clear();  // whatever the real window manager sent
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // No frame runs between here and the check, so events of the real window cannot mix in, and
    // the callbacks have to come from within HandleEvent itself.
    backend->HandleEvent(event);
    event.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    backend->HandleEvent(event);
    EXPECT_EQ(probe->focus, (std::vector<bool>{false, true}));

    event.type = SDL_QUIT;
    backend->HandleEvent(event);
    backend->HandleEvent(event);  // a second close asks nothing more
    EXPECT_EQ(probe->quits, 1);
    EXPECT_TRUE(engine::Engine::IsQuitRequested());
    // After a quit request PumpEvents returns false, which tells a caller's loop to end.
    EXPECT_FALSE(backend->PumpEvents());
}

}  // namespace
