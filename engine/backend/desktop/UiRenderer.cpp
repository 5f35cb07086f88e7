#include "engine/backend/desktop/UiRenderer.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/backend/desktop/TextRenderer.h"
#include "engine/backend/desktop/UiClickRouter.h"
#include "engine/backend/desktop/UiShaders.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

struct Vertex {
    glm::vec2 position;
    glm::vec2 local;
    glm::vec4 color;
};

constexpr int MODE_RECT = 0;
constexpr int MODE_TEXTURE = 1;
constexpr int MODE_ICON = 2;
constexpr int MODE_BLOB = 3;

// The button whose look this graphic shows: its own target graphic, or the
// graphics on the button's object when it has none.
const Button* OwningButton(const Graphic& graphic) {
    const auto* button = graphic.GetGameObject().GetComponent<Button>();
    if (button && (!button->GetTargetGraphic() || button->GetTargetGraphic() == &graphic))
        return button;
    return nullptr;
}

std::array<glm::vec2, 4> ScreenCorners(const Graphic& graphic) {
    if (const RectTransform* rect = graphic.GetRectTransform()) {
        const auto world = rect->GetWorldCorners();
        return {glm::vec2(world[0]), glm::vec2(world[1]), glm::vec2(world[2]), glm::vec2(world[3])};
    }
    return {};
}

}  // namespace

UiRenderer::UiRenderer(TextRenderer& text)
    : text(text), program(ui_shaders::VERTEX, ui_shaders::FRAGMENT) {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof(Vertex) * 6, nullptr, GL_DYNAMIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, local)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
}

UiRenderer::~UiRenderer() {
    glDeleteBuffers(1, &vbo);
    glDeleteVertexArrays(1, &vao);
}

UiRenderer::Icon UiRenderer::IconForSprite(const std::string& sprite) {
    std::string name = sprite;
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Weather words first: "thundercloud" is a thunder icon, not a cloud.
    static const std::pair<const char*, Icon> names[] = {
        {"thunder", Icon::Thunder},  {"storm", Icon::Thunder}, {"rain", Icon::Rain},
        {"cloud", Icon::Cloud},      {"sun", Icon::Sun},       {"bottle", Icon::Bottle},
        {"milk", Icon::Bottle},      {"heart", Icon::Heart},   {"life", Icon::Heart},
        {"star", Icon::Star},        {"ham", Icon::Ham},       {"pepper", Icon::Pepper},
        {"mushroom", Icon::Mushroom}};
    for (const auto& [word, icon] : names)
        if (name.find(word) != std::string::npos) return icon;
    return Icon::None;
}

void UiRenderer::Begin(const glm::ivec2& size) {
    screen = glm::max(size, glm::ivec2(1));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program.Use();
    program.SetVec2("uScreen", glm::vec2(screen));
    program.SetInt("uTexture", 0);
    glBindVertexArray(vao);
}

void UiRenderer::DrawQuad(const Quad& c, const std::array<glm::vec4, 4>& colors, int mode,
                          float radius, Icon icon, GLuint texture, float fill) {
    const Vertex v[6] = {{c[0], {0, 0}, colors[0]}, {c[1], {0, 1}, colors[1]},
                         {c[2], {1, 1}, colors[2]}, {c[0], {0, 0}, colors[0]},
                         {c[2], {1, 1}, colors[2]}, {c[3], {1, 0}, colors[3]}};
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof v, v);
    program.SetInt("uMode", mode);
    program.SetVec2("uSize", glm::vec2(glm::length(c[3] - c[0]), glm::length(c[1] - c[0])));
    program.SetFloat("uRadius", radius);
    program.SetFloat("uFill", fill);
    program.SetInt("uIcon", static_cast<int>(icon));
    if (mode == MODE_TEXTURE) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
    }
    glDrawArrays(GL_TRIANGLES, 0, 6);
}

void UiRenderer::DrawIcon(const glm::vec2& center, float size, Icon icon, const glm::vec4& color) {
    const float h = size * 0.5f;
    DrawQuad({center + glm::vec2(-h, -h), center + glm::vec2(-h, h), center + glm::vec2(h, h),
              center + glm::vec2(h, -h)},
             {color, color, color, color}, MODE_ICON, 0.0f, icon);
}

void UiRenderer::DrawBlob(const glm::vec2& center, const glm::vec2& size, const glm::vec4& color) {
    const glm::vec2 h = size * 0.5f;
    DrawQuad({center + glm::vec2(-h.x, -h.y), center + glm::vec2(-h.x, h.y), center + h,
              center + glm::vec2(h.x, -h.y)},
             {color, color, color, color}, MODE_BLOB);
}

void UiRenderer::DrawCanvases(const glm::ivec2& size, const Component* pressed) {
    Begin(size);
    for (Canvas* canvas : UiClickRouter::CanvasesInDrawOrder()) {
        for (Graphic* graphic : canvas->GetGraphicsInDrawOrder()) {
            glm::vec4 tint(1.0f);
            if (const Button* button = OwningButton(*graphic)) {
                if (!button->IsInteractable())
                    tint = {0.78f, 0.78f, 0.78f, 0.6f};
                else if (button == pressed)
                    tint = {0.78f, 0.78f, 0.78f, 1.0f};
            }
            if (const auto* image = dynamic_cast<const Image*>(graphic))
                DrawImage(*image, tint);
            else if (const auto* label = dynamic_cast<const Text*>(graphic))
                DrawText(*label, tint);
        }
    }
    glBindVertexArray(0);
}

void UiRenderer::DrawImage(const Image& image, const glm::vec4& tint) {
    const glm::vec4 color = image.GetColor() * tint;
    if (color.a <= 0.0f) return;
    const Quad corners = ScreenCorners(image);
    const glm::vec2 size(glm::length(corners[3] - corners[0]),
                         glm::length(corners[1] - corners[0]));
    if (size.x < 0.5f || size.y < 0.5f) return;
    const std::array<glm::vec4, 4> colors{color, color, color, color};
    const float fill = image.GetType() == Image::Type::Filled ? image.GetFillAmount() : 1.0f;

    Icon icon = IconForSprite(image.GetSprite());
    if (icon == Icon::None && image.GetType() == Image::Type::Icon) icon = Icon::Disc;
    if (icon != Icon::None) {
        DrawQuad(corners, colors, MODE_ICON, 0.0f, icon, 0, fill);
        return;
    }
    // Backdrops that cover the screen stay square; everything else is rounded,
    // more so when asked for.
    const bool coversScreen = size.x >= screen.x * 0.95f && size.y >= screen.y * 0.95f;
    const float shortest = std::min(size.x, size.y);
    float radius = 0.0f;
    if (!coversScreen)
        radius = image.GetType() == Image::Type::RoundedRect ? shortest * 0.3f
                                                             : std::min(shortest * 0.2f, 14.0f);
    DrawQuad(corners, colors, MODE_RECT, radius, Icon::None, 0, fill);
}

void UiRenderer::DrawText(const Text& label, const glm::vec4& tint) {
    const glm::vec4 color = label.GetColor() * tint;
    if (color.a <= 0.0f || label.GetText().empty()) return;
    const Rect rect = label.GetScreenRect();
    const RectTransform* transform = label.GetRectTransform();
    const float scale = transform ? std::abs(transform->GetLossyScale().y) : 1.0f;
    const int pixelSize = static_cast<int>(std::lround(label.GetFontSize() * scale));
    if (pixelSize <= 0) return;

    using A = Text::Alignment;
    const A align = label.GetAlignment();
    const int column = static_cast<int>(align) % 3;  // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(align) / 3;     // 0 upper, 1 middle, 2 lower
    const auto horizontal = column == 0   ? TextRenderer::HorizontalAlign::Left
                            : column == 1 ? TextRenderer::HorizontalAlign::Center
                                          : TextRenderer::HorizontalAlign::Right;
    const bool bold =
        label.GetStyle() == Text::Style::Bold || label.GetStyle() == Text::Style::BoldAndItalic;
    const int wrap = label.GetWordWrap() ? std::max(1, static_cast<int>(rect.width)) : 0;
    const TextRenderer::Texture& texture =
        text.Get(label.GetText(), pixelSize, bold, wrap, horizontal);
    if (!texture.id) return;

    const glm::vec2 size(texture.size);
    glm::vec2 origin;  // bottom-left of the text block
    origin.x = column == 0   ? rect.x
               : column == 1 ? rect.x + (rect.width - size.x) * 0.5f
                             : rect.x + rect.width - size.x;
    origin.y = row == 0   ? rect.y + rect.height - size.y
               : row == 1 ? rect.y + (rect.height - size.y) * 0.5f
                          : rect.y;
    origin = glm::floor(origin);
    // Texture rows run from the top, so the quad's local v is flipped.
    const auto quadAt = [&](const glm::vec2& at) -> Quad {
        return {at + glm::vec2(0, size.y), at, at + glm::vec2(size.x, 0), at + size};
    };

    std::array<glm::vec4, 4> colors{color, color, color, color};
    if (const auto& gradient = label.GetColorGradient()) {
        // Drawn as the flipped quad's corners: top-left, bottom-left, bottom-right, top-right.
        colors = {gradient->topLeft * color, gradient->bottomLeft * color,
                  gradient->bottomRight * color, gradient->topRight * color};
        // A soft shadow lifts titles off busy backgrounds.
        const glm::vec4 shadow(0.0f, 0.0f, 0.0f, 0.35f * color.a);
        DrawQuad(quadAt(origin + glm::vec2(2.0f, -2.0f) * std::max(1.0f, pixelSize / 24.0f)),
                 {shadow, shadow, shadow, shadow}, MODE_TEXTURE, 0.0f, Icon::None, texture.id);
    }
    DrawQuad(quadAt(origin), colors, MODE_TEXTURE, 0.0f, Icon::None, texture.id);
}

}  // namespace engine
