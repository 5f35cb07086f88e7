#pragma once

#include <epoxy/gl.h>

#include <array>
#include <glm/glm.hpp>
#include <string>

#include "engine/backend/desktop/GlProgram.h"
#include "engine/ui/SpriteStyles.h"

namespace engine {

class Component;
class Graphic;
class Image;
class Text;
class TextRenderer;

// Draws the retained UI over the scene: every root canvas by sorting order,
// its graphics in hierarchy order. Images are rounded rectangles of their
// colour (or their SpriteStyles style), or pictograms for the sprite names
// that hold an icon word; texts come
// from SDL_ttf with their colour or colour gradient. The 3D pass uses the same
// quads for billboards and blob shadows.
class UiRenderer {
  public:
    using Icon = IconShape;

    explicit UiRenderer(TextRenderer& text);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Every canvas. `pressed` is the control held down (drawn darker).
    void DrawCanvases(const glm::ivec2& screen, const Component* pressed);

    // A notice card at the top of the screen, over everything.
    void DrawNotice(const glm::ivec2& screen, const std::string& title, const std::string& body);
    // A full-screen advert: the screen dimmed, a card in the middle with a
    // title, a line and a countdown.
    void DrawAdvert(const glm::ivec2& screen, const std::string& title, const std::string& line,
                    const std::string& countdown);

    // Screen-space primitives (pixels from the bottom-left), for the 3D pass too.
    void Begin(const glm::ivec2& screen);
    void DrawIcon(const glm::vec2& center, float size, Icon icon, const glm::vec4& color);
    void DrawBlob(const glm::vec2& center, const glm::vec2& size, const glm::vec4& color);
    // A rectangle of one colour with rounded corners of the radius (pixels).
    void DrawRect(const struct Rect& rect, const glm::vec4& color, float radius);

    // The icon drawn for a sprite name (SpriteStyles' icon words); None when
    // the sprite is not an icon.
    static Icon IconForSprite(const std::string& sprite) { return SpriteStyles::IconFor(sprite); }

  private:
    // Corners: bottom-left, top-left, top-right, bottom-right.
    using Quad = std::array<glm::vec2, 4>;
    void DrawQuad(const Quad& corners, const std::array<glm::vec4, 4>& colors, int mode,
                  float radius = 0.0f, Icon icon = Icon::None, GLuint texture = 0,
                  float fill = 1.0f);
    void DrawImage(const Image& image, const glm::vec4& tint);
    void DrawText(const Text& text, const glm::vec4& tint);

    TextRenderer& text;
    GlProgram program;
    GLuint vao = 0;
    GLuint vbo = 0;
    glm::ivec2 screen{1};
};

}  // namespace engine
