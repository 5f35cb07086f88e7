/*
 * Renders strings into GL textures and keeps them between frames. Get looks in the texture cache,
 * and on a miss takes a font from Font, renders through SDL_ttf and uploads the pixels. The frame
 * counter links Get, which stamps an entry, with EndFrame, which deletes the old ones, so EndFrame
 * must run once per frame. Get, EndFrame and the destructor make GL calls and need the context
 * current.
 */
#include "engine/backend/desktop/TextRenderer.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr std::uint64_t KEEP_FRAMES = 120;
constexpr int MAX_PIXEL_SIZE = 512;
}  // namespace

TextRenderer::TextRenderer() {
    if (TTF_Init() != 0)  // counted, like every other user of SDL_ttf
        throw std::runtime_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
}

TextRenderer::~TextRenderer() {
    for (auto& [key, entry] : textures) glDeleteTextures(1, &entry.texture.id);
    for (auto& [key, font] : fonts)
        if (font) TTF_CloseFont(font);
    TTF_Quit();
}

std::string TextRenderer::FontFolder() {
    if (const char* folder = std::getenv("PURLOCAT_FONT_DIR"); folder && *folder) return folder;
    return "/usr/share/fonts/truetype/dejavu";
}

TTF_Font* TextRenderer::Font(int pixelSize, bool bold) {
    const auto key = std::make_pair(pixelSize, bold);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    const std::string file = FontFolder() + (bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf");
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
    if (!font && !warned) {
        warned = true;
        Log::Error("cannot open font '" + file + "': " + TTF_GetError() + "; text is not drawn");
    }
    // A failed open is stored as null too, so the file is not tried again on every request.
    fonts[key] = font;
    return font;
}

const TextRenderer::Texture& TextRenderer::Get(const std::string& text, int pixelSize, bool bold,
                                               int wrapWidth, HorizontalAlign align) {
    if (text.empty() || pixelSize <= 0) return none;
    pixelSize = std::min(pixelSize, MAX_PIXEL_SIZE);
    // Built from the clamped size, so sizes 600 and 900 share the entry for 512.
    const Key key{text, pixelSize, bold, std::max(wrapWidth, 0), static_cast<int>(align)};
    if (auto it = textures.find(key); it != textures.end()) {
        it->second.lastUsed = frame;
        return it->second.texture;
    }

    // The entry goes in before rendering, so a string that fails keeps id 0 and is not rendered
    // again until it ages out. The returned reference lasts until EndFrame drops the entry.
    Entry& entry = textures[key];
    entry.lastUsed = frame;
    TTF_Font* font = Font(pixelSize, bold);
    if (!font) return entry.texture;

    // Alignment is state of the shared font, so it is set before each rendering.
    TTF_SetFontWrappedAlign(font, align == HorizontalAlign::Left     ? TTF_WRAPPED_ALIGN_LEFT
                                  : align == HorizontalAlign::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                                     : TTF_WRAPPED_ALIGN_RIGHT);
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* rendered = wrapWidth > 0
                                ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white,
                                                                 static_cast<Uint32>(wrapWidth))
                                : TTF_RenderUTF8_Blended(font, text.c_str(), white);
    if (!rendered) return entry.texture;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return entry.texture;

    glGenTextures(1, &entry.texture.id);
    glBindTexture(GL_TEXTURE_2D, entry.texture.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // The pitch is in bytes, but GL counts pixels, here of 4 bytes. It is reset below, since it
    // would skew other uploads.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // GL's default minifying filter needs mipmaps, and none are made here.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    entry.texture.size = {rgba->w, rgba->h};
    SDL_FreeSurface(rgba);
    return entry.texture;
}

void TextRenderer::EndFrame() {
    ++frame;
    for (auto it = textures.begin(); it != textures.end();) {
        // A texture last used in frame 10 is kept at frame 130 and goes at 131, where 131 - 10 =
        // 121.
        if (frame - it->second.lastUsed > KEEP_FRAMES) {
            glDeleteTextures(1, &it->second.texture.id);
            it = textures.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
