/*
 * Owns the SDL window, its OpenGL 3.3 context and the offscreen framebuffers a frame is drawn
 * into. A frame goes into the scene framebuffer between BeginFrame and EndFrame, and the smoothing
 * pass then draws its color texture to the window. The framebuffers follow the drawable size,
 * which can differ from the window size on high-density displays, so RefreshSize has to run after
 * a change. Reading a frame back repeats the smoothing pass into a separate framebuffer that is
 * created on demand.
 */
#include "engine/backend/desktop/DesktopWindow.h"

#include <malloc.h>

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"

namespace engine {

DesktopWindow::DesktopWindow(const Options& options) {
    // A software GL driver allocates and frees large buffers every frame;
    // glibc would hand the freed top of the heap back to the system each
    // time and fault it in again on the next frame.
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("cannot start SDL video: ") + SDL_GetError());

    // These attributes only affect windows and contexts created afterwards, so they come before
    // both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              options.width, options.height, flags);
    if (!window) {
        // Copied before the cleanup, since further SDL calls may replace the message.
        const std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("cannot open a window: " + error);
    }
    context = SDL_GL_CreateContext(window);
    // The version is encoded as major times ten plus minor, so 3.3 is 33. A throwing constructor
    // does not run the destructor, so everything made so far is released by hand here.
    if (!context || epoxy_gl_version() < 33) {
        const std::string error = context ? "OpenGL 3.3 is not available" : SDL_GetError();
        if (context) SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("cannot create an OpenGL 3.3 context: " + error);
    }
    // An interval of -1 asks for adaptive sync, which shows a late frame at once; where it is
    // refused, plain sync with 1 is used.
    if (options.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (!options.vsync) SDL_GL_SetSwapInterval(0);

    edgeSmoothing = std::make_unique<EdgeSmoothingPass>();
    // No scene framebuffer exists yet, so this first call creates the set.
    RefreshSize();
}

DesktopWindow::~DesktopWindow() {
    // OpenGL objects have to go while the context still exists. The smoothing pass is reset by
    // hand for that reason, as members are otherwise destroyed after this body.
    DestroyFramebuffers();
    edgeSmoothing.reset();
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Scales window units to drawable pixels and turns the vertical axis over. With an 800 by 600
// window and a 1600 by 1200 drawable, (100, 50) becomes (200, 1100).
glm::vec2 DesktopWindow::WindowToScreen(float x, float y) const {
    int w = 1, h = 1;
    SDL_GetWindowSize(window, &w, &h);
    const glm::vec2 scale(static_cast<float>(drawable.x) / std::max(w, 1),
                          static_cast<float>(drawable.y) / std::max(h, 1));
    return {x * scale.x, static_cast<float>(drawable.y) - y * scale.y};
}

void DesktopWindow::SetIcon(const RgbaImage& icon) {
    // The pixel buffer must match the stated size exactly at four bytes a pixel, because SDL reads
    // it by those dimensions. Anything else leaves the icon as it was.
    if (icon.width <= 0 || icon.height <= 0 ||
        icon.pixels.size() != static_cast<std::size_t>(icon.width) * icon.height * 4)
        return;
    // SDL only reads the pixels while it copies them for the window manager.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(icon.pixels.data()), icon.width, icon.height, 32, icon.width * 4,
        SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

void DesktopWindow::ToggleFullscreen() {
    fullscreen = !fullscreen;
    // Desktop fullscreen keeps the display's current mode and fits the window to it, so the
    // drawable size may change and is read again.
    SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    RefreshSize();
}

// Returns true when the framebuffers were rebuilt, which discards their contents.
bool DesktopWindow::RefreshSize() {
    glm::ivec2 size{0};
    SDL_GL_GetDrawableSize(window, &size.x, &size.y);
    // Kept at 1 by 1 or more, so the textures and later divisions never see a zero size.
    size = glm::max(size, glm::ivec2(1));
    if (size == drawable && sceneFbo) return false;
    drawable = size;
    DestroyFramebuffers();
    CreateFramebuffers();
    return true;
}

void DesktopWindow::CreateFramebuffers() {
    // The scene, as a texture the smoothing pass reads.
    glGenFramebuffers(1, &sceneFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
    glGenTextures(1, &sceneColor);
    glBindTexture(GL_TEXTURE_2D, sceneColor);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, drawable.x, drawable.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    // The default minifying filter expects mipmaps; this texture has one level and would be
    // incomplete without this setting.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColor, 0);
    glGenRenderbuffers(1, &sceneDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth);
    // Depth and stencil share one buffer, attached below to both points at once.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, drawable.x, drawable.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              sceneDepth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Warning("the scene's framebuffer is incomplete");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Leaves the new framebuffer bound; ReadFrame binds the one it needs itself.
void DesktopWindow::CreateReadFramebuffer() const {
    // Only a run that reads its frames (screenshots, tests) pays for it.
    glGenFramebuffers(1, &frameFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, frameFbo);
    glGenRenderbuffers(1, &frameColor);
    glBindRenderbuffer(GL_RENDERBUFFER, frameColor);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, drawable.x, drawable.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, frameColor);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Warning("the frame's framebuffer is incomplete");
}

// OpenGL ignores the name 0 when deleting, so this also works when the read framebuffer was never
// made. Setting the names back to 0 is what makes RefreshSize and ReadFrame create new ones.
void DesktopWindow::DestroyFramebuffers() {
    const GLuint framebuffers[] = {sceneFbo, frameFbo};
    glDeleteFramebuffers(2, framebuffers);
    const GLuint renderbuffers[] = {sceneDepth, frameColor};
    glDeleteRenderbuffers(2, renderbuffers);
    glDeleteTextures(1, &sceneColor);
    sceneFbo = sceneColor = sceneDepth = frameFbo = frameColor = 0;
}

void DesktopWindow::BeginFrame() {
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
    glViewport(0, 0, drawable.x, drawable.y);
}

void DesktopWindow::EndFrame() {
    // The copy to the window is the smoothing pass itself.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, drawable.x, drawable.y);
    edgeSmoothing->Draw(sceneColor, drawable);
    SDL_GL_SwapWindow(window);
}

// Returns the last drawn scene with rows from the top. It has to run before the next BeginFrame's
// drawing or a resize replaces the scene texture's contents.
RgbaImage DesktopWindow::ReadFrame() const {
    RgbaImage image;
    image.width = drawable.x;
    image.height = drawable.y;
    image.pixels.resize(static_cast<std::size_t>(drawable.x) * drawable.y * 4);
    // The frame is still in the drawing framebuffer: what the window was
    // shown is made again where it can be read.
    if (!frameFbo) CreateReadFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, frameFbo);
    glViewport(0, 0, drawable.x, drawable.y);
    edgeSmoothing->Draw(sceneColor, drawable);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frameFbo);
    // Rows are packed without padding, matching the size given to the pixel buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, drawable.x, drawable.y, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL rows run from the bottom; pictures from the top.
    const std::size_t stride = static_cast<std::size_t>(drawable.x) * 4;
    // Swaps rows from both ends toward the middle: with 5 rows, 0 trades with 4 and 1 with 3,
    // while row 2 stays.
    for (int y = 0; y < drawable.y / 2; ++y)
        std::swap_ranges(image.pixels.begin() + y * stride, image.pixels.begin() + (y + 1) * stride,
                         image.pixels.begin() + (drawable.y - 1 - y) * stride);
    // Every fourth byte is alpha. It is forced to opaque, so blending leftovers in the scene do
    // not make the saved picture see-through.
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
    return image;
}

}  // namespace engine
