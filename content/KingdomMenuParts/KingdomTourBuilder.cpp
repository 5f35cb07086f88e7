/*
 * Turns a JSON list of tour pages into a hidden overlay with a highlight frame, two bubbles, a
 * time bar and a Next button. LoadKingdomTourPages reads the text and ParseKingdomTourPages checks
 * it; a failure in either ends as one log line and an empty list. BuildKingdomTour then looks up
 * each page's target in the scene by path, so the objects that pages point at must be built before
 * it runs. What it finds is stored on the KingdomTutorial component as parallel lists, one entry
 * per page in each.
 */
#include "content/KingdomMenuParts/KingdomTourBuilder.h"

#include <nlohmann/json.hpp>

#include "content/LevelSceneParts/TutorialBuilder.h"
#include "content/LevelSceneParts/UiFactory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/DataPaths.h"
#include "engine/platform/InputFile.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/online/KingdomTutorial.h"

namespace content {

namespace {
constexpr std::uintmax_t MAX_TOUR_BYTES = 64 * 1024;
constexpr int MAX_PAGE_SECONDS = 60;
}  // namespace

// All or nothing: the first bad page returns nullopt and drops the pages read before it. An empty
// "pages" list is valid and gives an empty vector, which callers can tell from nullopt. The error
// pointer may be null, and is written on failure alone.
std::optional<std::vector<KingdomTourPage>> ParseKingdomTourPages(const std::string& text,
                                                                  std::string* error) {
    const auto fail = [error](const std::string& why) {
        if (error) *error = why;
        return std::nullopt;
    };
    // The last argument turns exceptions off, so malformed text comes back as a discarded value
    // and is refused by the test below.
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object() || !parsed.contains("pages") ||
        !parsed["pages"].is_array())
        return fail("not an object with a \"pages\" list");
    std::vector<KingdomTourPage> pages;
    for (const nlohmann::json& entry : parsed["pages"]) {
        if (!entry.is_object() || !entry.contains("target") || !entry["target"].is_string() ||
            !entry.contains("text") || !entry["text"].is_string())
            return fail("a page without a target or a text");
        KingdomTourPage page;
        page.target = entry["target"].get<std::string>();
        page.text = entry["text"].get<std::string>();
        if (entry.contains("seconds")) {
            // A number written as 6.0 counts as a float in this library and is refused; 6 is
            // accepted. Without the key the page keeps its default of 6 seconds.
            if (!entry["seconds"].is_number_integer())
                return fail("a page's seconds are not whole");
            const int seconds = entry["seconds"].get<int>();
            if (seconds < 1 || seconds > MAX_PAGE_SECONDS)
                return fail("a page's seconds are out of range");
            page.seconds = seconds;
        }
        if (entry.contains("size")) {
            const nlohmann::json& size = entry["size"];
            if (!size.is_array() || size.size() != 2 || !size[0].is_number() ||
                !size[1].is_number())
                return fail("a page's size is not two numbers");
            page.size = {size[0].get<float>(), size[1].get<float>()};
        }
        pages.push_back(page);
    }
    return pages;
}

std::vector<KingdomTourPage> LoadKingdomTourPages() {
    const std::filesystem::path file = engine::DataPaths::ContentFolder() / "kingdom-tour.json";
    std::string error;
    try {
        // The condition tests the optional, not the list, so a file with zero pages returns here
        // without an error. A refused text falls through to the log line with the parser's reason,
        // and a failed read gets there through the catch.
        if (auto pages = ParseKingdomTourPages(
                engine::ReadInputFile(file, MAX_TOUR_BYTES, "kingdom tour"), &error))
            return *pages;
    } catch (const engine::InputFileError& problem) {
        error = problem.what();
    }
    engine::Log::Error("kingdom tour: " + error + "; the tour has no pages");
    return {};
}

KingdomTutorial* BuildKingdomTour(engine::Scene& scene, engine::Transform& modalsCanvas,
                                  const std::vector<KingdomTourPage>& pages) {
    engine::GameObject* overlay = ui::CreateFullPanel(scene, "KingdomTutorial", &modalsCanvas);
    overlay->AddComponent<engine::Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.35f});
    auto* tour = overlay->AddComponent<KingdomTutorial>();
    engine::Transform& at = overlay->GetTransform();
    tour->background = overlay;
    tour->highlightPrefab = BuildFrame(scene, at);
    tour->infoPrefab = BuildBubble(scene, at, "InfoBubble", {0.0f, 1.0f});
    tour->infoPrefabMirrored = BuildBubble(scene, at, "InfoBubbleMirrored", {1.0f, 0.0f});
    // The tour sizes its bubbles' labels to 400 x 50: two short lines.
    for (engine::GameObject* bubble : {tour->infoPrefab.Get(), tour->infoPrefabMirrored.Get()}) {
        // The cast is unchecked, so the bubbles must be UI objects whose transform is a
        // RectTransform. 440 x 90 leaves 40 units to spare each way around a 400 x 50 label.
        static_cast<engine::RectTransform&>(bubble->GetTransform()).SetSizeDelta({440.0f, 90.0f});
        bubble->GetComponentInChildren<engine::Text>(true)->SetFontSize(22.0f);
    }

    engine::GameObject* bar =
        ui::CreatePanel(scene, "Slider", &at, {{0.5f, 0.0f}, {0.0f, 60.0f}, {600.0f, 36.0f}});
    bar->AddComponent<engine::Image>()->SetColor(glm::vec4(0.0f));
    auto* slider = bar->AddComponent<engine::Slider>();
    // The bar starts full on a scale of 0 to 100 and cannot be dragged, so its value changes
    // through code alone.
    slider->SetMinValue(0.0f);
    slider->SetMaxValue(100.0f);
    slider->SetValue(100.0f);
    slider->SetInteractable(false);
    tour->slider = slider;
    tour->page = ui::CreateText(scene, "Page", &at, "",
                                {{0.5f, 0.0f}, {0.0f, 110.0f}, {300.0f, 70.0f}}, 48.0f);
    engine::Button* next = ui::CreateButton(scene, "NextButton", &at, "Next",
                                            {{1.0f, 0.0f}, {-180.0f, 80.0f}, {260.0f, 110.0f}});
    next->onClick.AddBoundListener(tour, &KingdomTutorial::Next);
    tour->cam3d = engine::Ref<engine::Camera>(engine::Camera::Main());
    // With no main camera registered, the one in the map's rig is looked up by path. If that is
    // absent as well, the reference stays empty.
    if (!tour->cam3d.Get())
        if (engine::GameObject* view = scene.FindByPath("CameraRig/Main Camera"))
            tour->cam3d = engine::Ref<engine::Camera>(view->GetComponent<engine::Camera>());

    // The four lists are filled together, after the target is found, so index i means the same
    // page in each. With pages A, B and C and no object for B, they hold two entries and C is at
    // index 1.
    for (const KingdomTourPage& page : pages) {
        engine::GameObject* target = scene.FindByPath(page.target);
        if (!target) {
            engine::Log::Error("kingdom tour: no object at '" + page.target +
                               "'; its page is left out");
            continue;
        }
        tour->highlightedObjects.emplace_back(target);
        tour->infos.push_back(page.text);
        tour->highlightSizes.push_back(page.size);
        tour->timers.push_back(page.seconds);
    }
    // The overlay is the parent of the frame, bubbles, bar and button and also holds the tour
    // component, so this one call hides the whole tour.
    overlay->SetActive(false);
    return tour;
}

}  // namespace content
