/*
 * Draws the retained UI, notices and adverts as blended quads in screen pixels, with y running up.
 * DrawCanvases, DrawNotice and DrawAdvert each start with Begin, which sets the GL state and binds
 * the shared vertex array; the shape helpers rely on that state. All shapes pass through DrawQuad,
 * which refills one six-vertex buffer and tells the shader by mode what to draw. Depth testing is
 * off, so the order of calls decides what covers what. Text comes as textures from TextRenderer,
 * whose references must not be kept past its next EndFrame.
 */
#include "engine/backend/desktop/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/backend/desktop/TextRenderer.h"
#include "engine/backend/desktop/UiShaders.h"
#include "engine/backend/desktop/UiWidgetDrawing.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// One corner of a quad: position in screen pixels, local running from 0 to 1 across the quad (also
// the texture coordinate), and a colour that is blended between corners. The attribute setup in
// the constructor follows this layout.
struct Vertex {
    glm::vec2 position;
    glm::vec2 local;
    glm::vec4 color;
};

// Sent to the shader as uMode, so these numbers must match its branches.
constexpr int MODE_RECT = 0;
constexpr int MODE_TEXTURE = 1;
constexpr int MODE_ICON = 2;
constexpr int MODE_BLOB = 3;

// The button whose look this graphic shows: its own target graphic, or the
// graphics on the button's object when it has none.
const Button* OwningButton(const Graphic& graphic) {
    // Searches just the graphic's own object, so a label on a child object without a Button of its
    // own is not tinted with the button.
    const auto* button = graphic.GetGameObject().GetComponent<Button>();
    if (button && (!button->GetTargetGraphic() || button->GetTargetGraphic() == &graphic))
        return button;
    return nullptr;
}

// How an image with a named sprite looks: the game's sprites are names with
// no pictures, so the styled ones get their colours from SpriteStyles. A
// colour the game set (anything but white) is kept as it is.
struct SpriteLook {
    using Fill = SpriteStyle::Fill;
    Fill fill = Fill::Flat;
    glm::vec4 top{1.0f};     // the face, or the gradient's top
    glm::vec4 bottom{1.0f};  // the rim, or the gradient's bottom
};

// Alpha does not count in the white test but is carried over: white at alpha 0.5 with a styled
// sprite gives the style's colours at alpha 0.5. A sprite without a style falls back to the flat
// colour.
SpriteLook LookOfSprite(const std::string& sprite, const glm::vec4& color) {
    const bool white = color.r > 0.99f && color.g > 0.99f && color.b > 0.99f;
    const SpriteStyle* style = white ? SpriteStyles::FindStyle(sprite) : nullptr;
    if (!style) return {SpriteLook::Fill::Flat, color, color};
    return {style->fill, glm::vec4(style->top, color.a), glm::vec4(style->bottom, color.a)};
}

// Corners come as bottom-left, top-left, top-right, bottom-right. Without a RectTransform all four
// are zero, and DrawImage skips the image for its zero size.
std::array<glm::vec2, 4> ScreenCorners(const Graphic& graphic) {
    if (const RectTransform* rect = graphic.GetRectTransform()) {
        const auto world = rect->GetWorldCorners();
        return {glm::vec2(world[0]), glm::vec2(world[1]), glm::vec2(world[2]), glm::vec2(world[3])};
    }
    return {};
}

}  // namespace

// The vertex array records the buffer and layout once, so Begin just binds it. The TextRenderer is
// held by reference and must outlive this object.
UiRenderer::UiRenderer(TextRenderer& textRenderer)
    : text(textRenderer), program(ui_shaders::VERTEX, ui_shaders::FRAGMENT) {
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

void UiRenderer::Begin(const glm::ivec2& size) {
    screen = glm::max(size, glm::ivec2(1));
    glDisable(GL_DEPTH_TEST);
    // Text quads wind the other way from rectangles, so culling would drop one of the two kinds.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha is blended apart from colour so that an opaque target stays opaque: alpha 0.5 over 1
    // gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program.Use();
    program.SetVec2("uScreen", glm::vec2(screen));
    program.SetInt("uTexture", 0);
    glBindVertexArray(vao);
}

// Maps the corners, in the order given, to local (0,0), (0,1), (1,1) and (1,0), and splits the
// quad into two triangles along the line from the first to the third.
void UiRenderer::DrawQuad(const Quad& c, const std::array<glm::vec4, 4>& colors, int mode,
                          float radius, Icon icon, GLuint texture, float fill) {
    const Vertex v[6] = {{c[0], {0, 0}, colors[0]}, {c[1], {0, 1}, colors[1]},
                         {c[2], {1, 1}, colors[2]}, {c[0], {0, 0}, colors[0]},
                         {c[2], {1, 1}, colors[2]}, {c[3], {1, 0}, colors[3]}};
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof v, v);
    program.SetInt("uMode", mode);
    // Measured along the edges, so a rotated quad still gives its true width and height.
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

void UiRenderer::DrawRect(const Rect& r, const glm::vec4& color, float radius) {
    const glm::vec2 lo = r.GetMin(), hi = r.GetMax();
    DrawQuad({lo, {lo.x, hi.y}, hi, {hi.x, lo.y}}, {color, color, color, color}, MODE_RECT, radius);
}

// Walks canvases and graphics from back to front and draws each image or label with its button's
// tint. Other kinds of graphic get just the BeforeGraphic and AfterGraphic calls.
void UiRenderer::DrawCanvases(const glm::ivec2& size, const Component* pressed) {
    Begin(size);
    for (Canvas* canvas : EventSystem::GetCanvasesInDrawOrder()) {
        for (Graphic* graphic : canvas->GetGraphicsInDrawOrder()) {
            UiWidgetDrawing::BeforeGraphic(*graphic, screen);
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
            // Runs before the next graphic, so anything it draws lies over this one and under
            // those that follow.
            UiWidgetDrawing::AfterGraphic(*this, *graphic);
        }
    }
    UiWidgetDrawing::End();
    glBindVertexArray(0);
}

// Draws a card near the top edge. At 1280 by 720 the scale is 1, the width 560 and the wrap width
// 520; a height of 400 would give about 0.56, so the scale stops at 0.6.
void UiRenderer::DrawNotice(const glm::ivec2& size, const std::string& title,
                            const std::string& body) {
    Begin(size);
    const float scale = std::max(0.6f, static_cast<float>(size.y) / 720.0f);
    const int titlePixels = static_cast<int>(26.0f * scale);
    const int bodyPixels = static_cast<int>(20.0f * scale);
    const float width = std::min(static_cast<float>(size.x) - 20.0f, 560.0f * scale);
    // Not below 1, because 0 would switch wrapping off in TextRenderer::Get.
    const int wrap = std::max(1, static_cast<int>(width - 40.0f * scale));
    const TextRenderer::Texture* heading =
        title.empty()
            ? nullptr
            : &text.Get(title, titlePixels, true, wrap, TextRenderer::HorizontalAlign::Left);
    const glm::vec2 headingSize = heading ? glm::vec2(heading->size) : glm::vec2(0.0f);
    const TextRenderer::Texture* message =
        body.empty()
            ? nullptr
            : &text.Get(body, bodyPixels, false, wrap, TextRenderer::HorizontalAlign::Left);
    const glm::vec2 messageSize = message ? glm::vec2(message->size) : glm::vec2(0.0f);
    const float pad = 16.0f * scale;
    // The 2.5 pads are one above, one below and a half between title and body, matching the steps
    // of top further down.
    const float height = headingSize.y + messageSize.y + pad * 2.5f;
    const glm::vec2 low((size.x - width) * 0.5f, size.y - 16.0f * scale - height);
    const glm::vec4 card(0.1f, 0.14f, 0.2f, 0.92f);
    DrawQuad({low, low + glm::vec2(0, height), low + glm::vec2(width, height),
              low + glm::vec2(width, 0)},
             {card, card, card, card}, MODE_RECT, 14.0f * scale);
    const auto drawText = [this](const TextRenderer::Texture& t, glm::vec2 at, const glm::vec4& c) {
        const glm::vec2 s(t.size);
        // Whole pixels keep the texels on the screen grid; between them the linear filter would
        // blur the letters.
        at = glm::floor(at);
        DrawQuad({at + glm::vec2(0, s.y), at, at + glm::vec2(s.x, 0), at + s}, {c, c, c, c},
                 MODE_TEXTURE, 0.0f, Icon::None, t.id);
    };
    float top = low.y + height - pad;
    if (heading && heading->id) {
        drawText(*heading, {low.x + pad, top - headingSize.y}, {1.0f, 0.85f, 0.35f, 1.0f});
        top -= headingSize.y + pad * 0.5f;
    }
    if (message && message->id)
        drawText(*message, {low.x + pad, top - messageSize.y}, glm::vec4(1.0f));
    glBindVertexArray(0);
}

void UiRenderer::DrawAdvert(const glm::ivec2& size, const std::string& title,
                            const std::string& line, const std::string& countdown) {
    Begin(size);
    const glm::vec2 full(size);
    const glm::vec4 dim(0.0f, 0.0f, 0.0f, 0.7f);
    DrawQuad({glm::vec2(0.0f), glm::vec2(0.0f, full.y), full, glm::vec2(full.x, 0.0f)},
             {dim, dim, dim, dim}, MODE_RECT);

    const float scale = std::max(0.6f, full.y / 720.0f);
    const float width = std::min(full.x - 40.0f, 620.0f * scale);
    const float pad = 28.0f * scale;
    const int wrap = std::max(1, static_cast<int>(width - 2.0f * pad));
    const auto center = TextRenderer::HorizontalAlign::Center;
    // Get returns a reference even for an empty or failed string, with id 0 and size 0, so these
    // pointers are never null.
    const TextRenderer::Texture* parts[] = {
        &text.Get(title, static_cast<int>(40.0f * scale), true, wrap, center),
        &text.Get(line, static_cast<int>(24.0f * scale), false, wrap, center),
        &text.Get(countdown, static_cast<int>(20.0f * scale), false, wrap, center)};
    const glm::vec4 colors[] = {
        {0.86f, 0.42f, 0.08f, 1.0f}, {0.16f, 0.16f, 0.2f, 1.0f}, {0.42f, 0.42f, 0.46f, 1.0f}};
    // At scale 1 the fixed part is 2 * 28 plus three gaps of 16.8, or 106.4, on top of the text
    // heights.
    float height = pad * 2.0f;
    for (const auto* part : parts) height += static_cast<float>(part->size.y) + pad * 0.6f;
    const glm::vec2 low = glm::floor((full - glm::vec2(width, height)) * 0.5f);
    const glm::vec4 card(0.99f, 0.96f, 0.88f, 1.0f);
    DrawQuad({low, low + glm::vec2(0, height), low + glm::vec2(width, height),
              low + glm::vec2(width, 0)},
             {card, card, card, card}, MODE_RECT, 18.0f * scale);

    float top = low.y + height - pad;
    for (std::size_t i = 0; i < std::size(parts); ++i) {
        const TextRenderer::Texture& part = *parts[i];
        // A skipped part does not move top, so the next line takes its place.
        if (!part.id) continue;
        const glm::vec2 s(part.size);
        const glm::vec2 at = glm::floor(glm::vec2(low.x + (width - s.x) * 0.5f, top - s.y));
        const glm::vec4 c = colors[i];
        DrawQuad({at + glm::vec2(0, s.y), at, at + glm::vec2(s.x, 0), at + s}, {c, c, c, c},
                 MODE_TEXTURE, 0.0f, Icon::None, part.id);
        top -= s.y + pad * 0.6f;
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
    // An Icon image whose sprite has no icon is still drawn, as a disc.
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
    // A 200 by 60 image gets radius 18 as RoundedRect and min(12, 14) = 12 otherwise; at 200 by
    // 100 the others stop at 14.
    if (!coversScreen)
        radius = image.GetType() == Image::Type::RoundedRect ? shortest * 0.3f
                                                             : std::min(shortest * 0.2f, 14.0f);
    // Takes the untinted colour: a pressed white button is 0.78 grey after tinting, which would
    // fail the white test and lose its style. The tint is multiplied in afterwards.
    const SpriteLook look = LookOfSprite(image.GetSprite(), image.GetColor());
    if (look.fill == SpriteLook::Fill::Gradient) {
        // Corners: bottom-left, top-left, top-right, bottom-right.
        const glm::vec4 top = look.top * tint, bottom = look.bottom * tint;
        DrawQuad(corners, {bottom, top, top, bottom}, MODE_RECT, radius, Icon::None, 0, fill);
        return;
    }
    if (look.fill == SpriteLook::Fill::Raised) {
        // A darker rim under the face reads as a button that can be pressed.
        const glm::vec2 drop(0.0f, -std::max(3.0f, size.y * 0.07f));
        // The rim is the same shape moved down, as y runs up: 7% of a height of 60 is 4.2 pixels,
        // and heights under about 43 use the minimum of 3.
        const Quad below{corners[0] + drop, corners[1] + drop, corners[2] + drop,
                         corners[3] + drop};
        const glm::vec4 rim = look.bottom * tint;
        DrawQuad(below, {rim, rim, rim, rim}, MODE_RECT, radius, Icon::None, 0, fill);
    }
    const glm::vec4 face = look.top * tint;
    DrawQuad(corners, {face, face, face, face}, MODE_RECT, radius, Icon::None, 0, fill);
}

void UiRenderer::DrawText(const Text& label, const glm::vec4& tint) {
    const glm::vec4 color = label.GetColor() * tint;
    if (color.a <= 0.0f || label.GetText().empty()) return;
    const Rect rect = label.GetScreenRect();
    const RectTransform* transform = label.GetRectTransform();
    const float scale = transform ? std::abs(transform->GetLossyScale().y) : 1.0f;
    // Rasterised at its final size instead of being stretched: font size 24 at scale 1.5 gives 36
    // pixels. The absolute value above keeps a mirrored transform from giving a negative size.
    const int pixelSize = static_cast<int>(std::lround(label.GetFontSize() * scale));
    if (pixelSize <= 0) return;

    using A = Text::Alignment;
    const A align = label.GetAlignment();
    // The enum is read as rows of three: value 5 gives column 2 and row 1, the middle right.
    // Reordering its values breaks this.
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
    // A block wider than its rectangle hangs over: 140 pixels centred in 100 start 20 to the left,
    // so both sides stick out equally.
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
    // Means an average above 0.8 per channel: white sums to 3 and qualifies, (1, 0.85, 0.35) sums
    // to 2.2 and does not.
    const bool light = color.r + color.g + color.b > 2.4f;
    if (!label.GetColorGradient() && light) {
        // Light text keeps a thin dark edge, so it reads on light panels and grass.
        const glm::vec4 edge(0.05f, 0.08f, 0.12f, 0.55f * color.a);
        // The offset grows with the text: 1 pixel up to size 28, 2 at size 56.
        const float d = std::max(1.0f, pixelSize / 28.0f);
        DrawQuad(quadAt(origin + glm::vec2(d, -d)), {edge, edge, edge, edge}, MODE_TEXTURE, 0.0f,
                 Icon::None, texture.id);
    }
    if (const auto& gradient = label.GetColorGradient()) {
        // Drawn as the flipped quad's corners: top-left, bottom-left, bottom-right, top-right.
        colors = {gradient->topLeft * color, gradient->bottomLeft * color,
                  gradient->bottomRight * color, gradient->topRight * color};
        // A soft shadow lifts titles off busy backgrounds.
        const glm::vec4 shadow(0.0f, 0.0f, 0.0f, 0.35f * color.a);
        // The same texture in black, moved right and down by 2 pixels up to size 24 and by 4 at
        // size 48.
        DrawQuad(quadAt(origin + glm::vec2(2.0f, -2.0f) * std::max(1.0f, pixelSize / 24.0f)),
                 {shadow, shadow, shadow, shadow}, MODE_TEXTURE, 0.0f, Icon::None, texture.id);
    }
    DrawQuad(quadAt(origin), colors, MODE_TEXTURE, 0.0f, Icon::None, texture.id);
}

}  // namespace engine
