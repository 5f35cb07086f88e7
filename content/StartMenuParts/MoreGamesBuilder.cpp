/*
 * Builds the advert panel for another game: a table of pictures, a dialog that holds them, and the
 * button that opens it. The gradients are registered first under the names that the images then
 * use as sprites. The MoreGames component is made last, on an object of its own, and gets the
 * pictures' container and the popup. The open and download buttons are bound only then, because
 * their handlers belong to it.
 */
#include "content/StartMenuParts/MoreGamesBuilder.h"

#include <string>
#include <vector>

#include "content/LevelSceneParts/UiFactory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteStyles.h"
#include "engine/ui/Text.h"
#include "game/menus/MoreGames.h"
#include "game/ui/Modal.h"
#include "game/ui/OneButtonPopUp.h"

namespace content {

namespace {
const glm::vec2 CENTRE{0.5f};

// Zephtron's pictures, our own: its sky over the hills by day, at dusk and
// at night, each a gradient with a few pictograms and a caption.
struct Layer {
    // The name pointers here and in Picture are not owned; they stay valid because the table uses
    // string literals.
    const char* sprite;  // an icon word of the farm's sprites
    glm::vec2 position;
    float size;
};
struct Picture {
    const char* sprite;
    glm::vec3 top, bottom;
    const char* caption;
    std::vector<Layer> layers;
};
// Layer positions count from the middle of a 1000 by 560 picture, whose edges are at 500 and 280.
// The day's sun, 150 wide at {330, 170}, reaches 405 and 245 and so stays inside. The caption
// takes the lowest part, so new layers should keep clear of it.
const Picture PICTURES[] = {
    {"zephtronDay",
     {0.40f, 0.72f, 0.98f},
     {0.46f, 0.78f, 0.36f},
     "Race the wind",
     {{"zephtronSun", {330.0f, 170.0f}, 150.0f},
      {"zephtronCloud", {-280.0f, 150.0f}, 170.0f},
      {"zephtronCloud", {-60.0f, 190.0f}, 110.0f}}},
    {"zephtronDusk",
     {0.98f, 0.55f, 0.30f},
     {0.45f, 0.20f, 0.45f},
     "Chase the sunset",
     {{"zephtronSun", {0.0f, 20.0f}, 220.0f}, {"zephtronCloud", {260.0f, 160.0f}, 130.0f}}},
    {"zephtronNight",
     {0.08f, 0.10f, 0.30f},
     {0.20f, 0.30f, 0.45f},
     "Fly by starlight",
     {{"zephtronStar", {-320.0f, 170.0f}, 70.0f},
      {"zephtronStar", {-120.0f, 120.0f}, 50.0f},
      {"zephtronStar", {150.0f, 200.0f}, 80.0f},
      {"zephtronStar", {340.0f, 110.0f}, 55.0f}}},
};

// The sprite name is the key that links a style to its image, so it must be unique among the
// pictures. It runs again whenever the panel is built, with the same names and colours.
void RegisterPictures() {
    for (const Picture& picture : PICTURES)
        engine::SpriteStyles::RegisterStyle(
            picture.sprite, {engine::SpriteStyle::Fill::Gradient, picture.top, picture.bottom});
}

// Stacks the layers over the gradient in table order and the caption over them, all as children of
// the picture, so one switch shows or hides the lot. Layers and caption ignore raycasts. The
// picture ends up inactive, so none shows until one is switched on.
void BuildPicture(engine::Scene& scene, engine::Transform& parent, const Picture& picture) {
    engine::Image* image = ui::CreateImage(scene, picture.sprite, &parent, picture.sprite,
                                           {CENTRE, glm::vec2(0.0f), {1000.0f, 560.0f}});
    engine::Transform* at = &image->GetTransform();
    for (const Layer& layer : picture.layers)
        ui::CreateImage(scene, layer.sprite, at, layer.sprite,
                        {CENTRE, layer.position, glm::vec2(layer.size)})
            ->SetRaycastTarget(false);
    ui::CreateText(scene, "Caption", at, picture.caption,
                   {{0.5f, 0.0f}, {0.0f, 40.0f}, {900.0f, 90.0f}}, 64.0f)
        ->SetRaycastTarget(false);
    image->GetGameObject().SetActive(false);
}
}  // namespace

void BuildMoreGames(engine::Scene& scene, engine::Transform& parent) {
    RegisterPictures();
    // The button first: the panel draws over it.
    engine::Button* open = ui::CreateButton(scene, "MoreGamesButton", &parent, "More Games",
                                            {{1.0f, 0.0f}, {-40.0f, 40.0f}, {380.0f, 110.0f}});
    engine::GameObject* dialog = ui::CreateDialog(scene, "MoreGames", parent, {1200.0f, 860.0f});
    auto* popUp = dialog->AddComponent<OneButtonPopUp>();
    // The popup and the Modal it works with are both on the dialog object.
    popUp->modalScript = dialog->AddComponent<Modal>();
    engine::Transform& window = ui::WindowOf(*dialog);
    popUp->title = ui::CreateText(scene, "Title", &window, "Zephtron",
                                  {{0.5f, 1.0f}, {0.0f, -30.0f}, {1000.0f, 100.0f}}, 72.0f);

    // Holds nothing but the pictures, in table order, so the slideshow can treat its children as
    // the slides. The size equals a picture's.
    engine::GameObject* assets =
        ui::CreatePanel(scene, "Assets", &window, {CENTRE, {0.0f, 10.0f}, {1000.0f, 560.0f}});
    for (const Picture& picture : PICTURES) BuildPicture(scene, assets->GetTransform(), picture);

    // Filled in by CreateButton, so that the popup gets the button's label as well as the button.
    engine::Text* okText = nullptr;
    engine::Button* download =
        ui::CreateButton(scene, "DownloadButton", &window, "Download",
                         {CENTRE, {0.0f, -350.0f}, {360.0f, 110.0f}}, &okText);
    popUp->okButton = download;
    popUp->okButtonText = okText;
    engine::Button* close = ui::CreateButton(scene, "CloseButton", &window, "X",
                                             {{1.0f, 1.0f}, {-20.0f, -20.0f}, {100.0f, 100.0f}});
    close->onClick.AddBoundListener(popUp, &OneButtonPopUp::Close);
    dialog->SetActive(false);

    // A separate object under the same parent, since the dialog starts inactive: this one stays
    // active while the panel is hidden, so the open button has a live component to call.
    engine::GameObject* holder = scene.CreateGameObject("MoreGamesSlideshow", &parent);
    auto* moreGames = holder->AddComponent<MoreGames>();
    moreGames->assetsContainer = assets;
    moreGames->moreGamesModal = popUp;
    download->onClick.AddBoundListener(moreGames, &MoreGames::Download);
    open->onClick.AddBoundListener(moreGames, &MoreGames::OpenMoreGamesModal);
}

}  // namespace content
