#pragma once

#include <epoxy/gl.h>

#include <glm/glm.hpp>

#include "engine/backend/desktop/GlProgram.h"

namespace engine {

// Smooths the stair-steps along the edges of a drawn picture in one pass
// over its pixels (fast approximate antialiasing): where the brightness
// changes sharply, the pixel is blended along the edge. A software
// rasteriser pays for multisampling on every sample of every draw; this
// costs one look at each pixel.
class EdgeSmoothingPass {
  public:
    EdgeSmoothingPass();
    ~EdgeSmoothingPass();
    EdgeSmoothingPass(const EdgeSmoothingPass&) = delete;
    EdgeSmoothingPass& operator=(const EdgeSmoothingPass&) = delete;

    // Draws `picture` (a texture of `size` pixels) over the whole viewport
    // of the bound framebuffer, smoothed where its alpha is zero.
    void Draw(GLuint picture, const glm::ivec2& size) const;

  private:
    GlProgram program;
    GLuint vao = 0;
};

}  // namespace engine
