#pragma once

#include <SDL_ttf.h>
#include <epoxy/gl.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <tuple>

namespace engine {

// Text rasterised with SDL_ttf into white-on-transparent GL textures that the
// UI pass tints. Fonts (DejaVu) are opened per pixel size; textures are cached
// by string and layout and dropped once unused for a while.
class TextRenderer {
  public:
    enum class HorizontalAlign { Left, Center, Right };

    struct Texture {
        GLuint id = 0;
        glm::ivec2 size{0};
    };

    // Opens SDL_ttf; a missing font file is logged once and text then draws nothing.
    TextRenderer();
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // The texture of a string. wrapWidth > 0 wraps lines at that many pixels.
    // An empty string, or one that cannot be rendered, gives id 0.
    const Texture& Get(const std::string& text, int pixelSize, bool bold, int wrapWidth,
                       HorizontalAlign align);
    // Drops textures not asked for in the last frames.
    void EndFrame();

    static std::string FontFolder();

  private:
    TTF_Font* Font(int pixelSize, bool bold);

    using Key = std::tuple<std::string, int, bool, int, int>;
    struct Entry {
        Texture texture;
        std::uint64_t lastUsed = 0;
    };
    std::map<Key, Entry> textures;
    std::map<std::pair<int, bool>, TTF_Font*> fonts;
    std::uint64_t frame = 0;
    bool warned = false;
    Texture none;
};

}  // namespace engine
