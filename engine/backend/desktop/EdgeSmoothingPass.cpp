#include "engine/backend/desktop/EdgeSmoothingPass.h"

namespace engine {

namespace {

// One triangle over the screen, its corners from the vertex number.
constexpr const char* VERTEX = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 corner = vec2(float((gl_VertexID & 1) << 2), float((gl_VertexID & 2) << 1));
    vUv = corner * 0.5;
    gl_Position = vec4(corner - 1.0, 0.0, 1.0);
}
)";

// The edge's direction comes from the brightness of the four diagonal
// neighbours; two and four taps along it blend the step away, and the
// shorter blend is kept where the longer one crosses another edge. A
// pixel's alpha is how much of it the interface covers, which stays sharp.
constexpr const char* FRAGMENT = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uPicture;
uniform vec2 uTexel;
out vec4 fragColor;
const float REDUCE_MIN = 1.0 / 128.0;
const float REDUCE_MUL = 1.0 / 8.0;
const float SPAN_MAX = 8.0;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
vec3 Smoothed(vec3 middle) {
    float lumaM = Luma(middle);
    float lumaNW = Luma(texture(uPicture, vUv + vec2(-1.0, -1.0) * uTexel).rgb);
    float lumaNE = Luma(texture(uPicture, vUv + vec2(1.0, -1.0) * uTexel).rgb);
    float lumaSW = Luma(texture(uPicture, vUv + vec2(-1.0, 1.0) * uTexel).rgb);
    float lumaSE = Luma(texture(uPicture, vUv + vec2(1.0, 1.0) * uTexel).rgb);
    float lumaMin = min(lumaM, min(min(lumaNW, lumaNE), min(lumaSW, lumaSE)));
    float lumaMax = max(lumaM, max(max(lumaNW, lumaNE), max(lumaSW, lumaSE)));
    if (lumaMax - lumaMin < max(0.0312, lumaMax * 0.125)) return middle;
    vec2 dir = vec2(-((lumaNW + lumaNE) - (lumaSW + lumaSE)), (lumaNW + lumaSW) - (lumaNE + lumaSE));
    float reduce = max((lumaNW + lumaNE + lumaSW + lumaSE) * 0.25 * REDUCE_MUL, REDUCE_MIN);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-SPAN_MAX), vec2(SPAN_MAX)) * uTexel;
    vec3 near = 0.5 * (texture(uPicture, vUv + dir * (1.0 / 3.0 - 0.5)).rgb +
                       texture(uPicture, vUv + dir * (2.0 / 3.0 - 0.5)).rgb);
    vec3 far = near * 0.5 + 0.25 * (texture(uPicture, vUv - dir * 0.5).rgb +
                                    texture(uPicture, vUv + dir * 0.5).rgb);
    float lumaFar = Luma(far);
    return lumaFar < lumaMin || lumaFar > lumaMax ? near : far;
}
void main() {
    vec4 middle = texture(uPicture, vUv);
    fragColor = vec4(mix(Smoothed(middle.rgb), middle.rgb, middle.a), 1.0);
}
)";

}  // namespace

EdgeSmoothingPass::EdgeSmoothingPass() : program(VERTEX, FRAGMENT) {
    glGenVertexArrays(1, &vao);
}

EdgeSmoothingPass::~EdgeSmoothingPass() {
    glDeleteVertexArrays(1, &vao);
}

void EdgeSmoothingPass::Draw(GLuint picture, const glm::ivec2& size) const {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    program.Use();
    program.SetInt("uPicture", 0);
    program.SetVec2("uTexel", 1.0f / glm::vec2(glm::max(size, glm::ivec2(1))));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, picture);
    glBindVertexArray(vao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

}  // namespace engine
