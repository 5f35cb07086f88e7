/*
 * Keeps canvases fitted to one shared screen size. SetScreenSize, the scaling setters, Awake and
 * OnEnable all end in ApplyLayout, which uses GetScaleFactor's result as the rect's scale and the
 * screen divided by it as the rect's size. Canvases join a process-wide list in Awake and leave it
 * in OnDestroy; through that list a new screen size reaches them.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
glm::vec2 screenSize{1920.0f, 1080.0f};

std::vector<Ref<Canvas>>& LiveCanvases() {
    static std::vector<Ref<Canvas>> canvases;
    return canvases;
}
}  // namespace

glm::vec2 Canvas::GetScreenSize() {
    return screenSize;
}

void Canvas::SetScreenSize(const glm::vec2& pixels) {
    // At least one pixel each way keeps the logarithms and divisions in the scale computation
    // finite.
    screenSize = glm::max(pixels, glm::vec2(1.0f));
    auto& canvases = LiveCanvases();
    std::erase_if(canvases, [](const Ref<Canvas>& c) { return !c; });
    // Looping over a copy keeps the iteration valid if a layout pass adds or removes a canvas.
    const auto copy = canvases;
    for (const Ref<Canvas>& canvas : copy)
        if (Canvas* c = canvas.Get()) c->ApplyLayout();
}

void Canvas::SetScaleMode(ScaleMode value) {
    scaleMode = value;
    ApplyLayout();
}
void Canvas::SetReferenceResolution(const glm::vec2& value) {
    referenceResolution = glm::max(value, glm::vec2(1.0f));
    ApplyLayout();
}
void Canvas::SetMatchWidthOrHeight(float value) {
    matchWidthOrHeight = std::clamp(value, 0.0f, 1.0f);
    ApplyLayout();
}
void Canvas::SetConstantScaleFactor(float value) {
    constantScaleFactor = value > 0.0f ? value : 1.0f;
    ApplyLayout();
}

float Canvas::GetScaleFactor() const {
    if (scaleMode == ScaleMode::ConstantPixelSize) return constantScaleFactor;
    const float logWidth = std::log2(screenSize.x / referenceResolution.x);
    const float logHeight = std::log2(screenSize.y / referenceResolution.y);
    // Blending logarithms gives a geometric mean: a 3840x1080 screen against a 1920x1080 reference
    // has ratios 2 and 1, and a match of 0.5 gives 2^0.5, about 1.41, rather than 1.5.
    return std::exp2(logWidth + (logHeight - logWidth) * matchWidthOrHeight);
}

glm::vec2 Canvas::GetCanvasSize() const {
    return screenSize / GetScaleFactor();
}

void Canvas::ApplyLayout() {
    auto* rect = dynamic_cast<RectTransform*>(&GetTransform());
    if (!rect) return;
    const float scale = GetScaleFactor();
    rect->SetLocalScale(glm::vec3(scale, scale, 1.0f));
    rect->SetAnchorMin(glm::vec2(0.0f));
    rect->SetAnchorMax(glm::vec2(0.0f));
    rect->SetPivot(glm::vec2(0.5f));
    // In canvas units: a 3840x2160 screen at scale 2 gets a size of 1920x1080, which the scale
    // brings back to full pixels.
    rect->SetSizeDelta(GetCanvasSize());
    // Only meaningful at the root, where the parent rect is empty.
    rect->SetAnchoredPosition(screenSize * 0.5f);
    rect->RefreshLayout();
}

std::vector<Graphic*> Canvas::GetGraphicsInDrawOrder() const {
    std::vector<Graphic*> out;
    for (Graphic* g : GetGameObject().GetComponentsInChildren<Graphic>(false))
        if (g->IsActiveAndEnabled()) out.push_back(g);
    return out;
}

void Canvas::Awake() {
    if (!dynamic_cast<RectTransform*>(&GetTransform()))
        Log::Warning("Canvas without a RectTransform: " + GetGameObject().GetPath());
    LiveCanvases().push_back(Ref<Canvas>(this));
    ApplyLayout();
}

void Canvas::OnEnable() {
    ApplyLayout();
}

void Canvas::OnDestroy() {
    std::erase_if(LiveCanvases(), [this](const Ref<Canvas>& c) { return !c || c.Get() == this; });
}

}  // namespace engine
