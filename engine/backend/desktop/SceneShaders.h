#pragma once

#include <string>

namespace engine::scene_shaders {

// Hemisphere ambient plus one sun, a little fog towards the sky colour. A
// face's normal is taken from the triangle on screen, so meshes need no
// normal per corner and keep their flat-shaded look.
inline constexpr const char* LIGHTING = R"(
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uCameraForward;
uniform int uOrthographic;
uniform vec3 uFogColor;
uniform float uFogDistance;

// The triangle's normal, on the side that faces the eye.
vec3 FaceNormal(vec3 world) {
    vec3 n = cross(dFdx(world), dFdy(world));
    float size = length(n);
    n = size > 0.0 ? n / size : vec3(0.0, 1.0, 0.0);
    vec3 toEye = uOrthographic == 1 ? -uCameraForward : uCameraPosition - world;
    return dot(n, toEye) < 0.0 ? -n : n;
}

vec4 Shade(vec3 n, vec4 albedo, vec3 world) {
    float sun = max(dot(n, -uLightDirection), 0.0);
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    vec3 color = albedo.rgb * (ambient + uLightColor * sun);
    float fog = clamp((length(world - uCameraPosition) - uFogDistance) / (uFogDistance * 2.0),
                      0.0, 0.6);
    return vec4(mix(color, uFogColor, fog), albedo.a);
}
)";

inline constexpr const char* MESH_VERTEX = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aColor;
layout(location = 2) in float aPart;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform vec4 uPartTint[8];
out vec4 vColor;
out vec3 vWorld;
void main() {
    int part = clamp(int(aPart + 0.5), 0, 7);
    vColor = vec4(aColor, 1.0) * uPartTint[part];
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    gl_Position = uViewProjection * world;
}
)";

inline const std::string MESH_FRAGMENT = std::string(R"(#version 330 core
in vec4 vColor;
in vec3 vWorld;
uniform int uFlat;
uniform vec4 uFlatColor;
uniform int uBlended;
out vec4 fragColor;
)") + LIGHTING + R"(
void main() {
    if (uFlat == 1) {
        fragColor = uFlatColor;
        return;
    }
    // Alpha is the blend's weight when blended; a solid mesh leaves zero.
    vec4 shaded = Shade(FaceNormal(vWorld), vColor, vWorld);
    fragColor = vec4(shaded.rgb, uBlended == 1 ? shaded.a : 0.0);
}
)";

// The ground: positions only. The meadow's tiles take their shade from a
// hash of the tile, a field's cells their colour from a texture of cells. A
// field's triangles name their cell by their last corner (the cell's first
// corner), so a pixel on a cell's edge gets each triangle's own colour.
inline constexpr const char* GROUND_VERTEX = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uViewProjection;
uniform vec2 uCellOrigin;
uniform vec2 uCellSize;
out vec3 vWorld;
flat out ivec2 vCell;
void main() {
    vWorld = aPosition;
    vCell = ivec2(floor((aPosition.xz - uCellOrigin) / uCellSize + 0.5));
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

inline const std::string GROUND_FRAGMENT = std::string(R"(#version 330 core
in vec3 vWorld;
flat in ivec2 vCell;
uniform int uCells;
uniform vec4 uTint;
uniform vec2 uTileOrigin;
uniform ivec2 uCellCount;
uniform sampler2D uCellColors;
out vec4 fragColor;
)") + LIGHTING + R"(
const int MEADOW_HALF_TILES = 40;
const float MEADOW_TILE = 3.0;

void main() {
    if (uCells == 1) {
        ivec2 cell = clamp(vCell, ivec2(0), uCellCount - 1);
        vec4 albedo = vec4(texelFetch(uCellColors, cell, 0).rgb, 1.0);
        fragColor = vec4(Shade(FaceNormal(vWorld), albedo, vWorld).rgb, 0.0);
        return;
    }
    // Neighbouring tiles differ a little in shade.
    ivec2 tile = clamp(ivec2(floor((vWorld.xz - uTileOrigin) / MEADOW_TILE)) + MEADOW_HALF_TILES,
                       ivec2(0), ivec2(2 * MEADOW_HALF_TILES - 1));
    uint h = (uint(tile.x) * 73856093u) ^ (uint(tile.y) * 19349663u);
    float shade = 0.96 + 0.05 * float(h % 97u) / 97.0;
    vec4 albedo = vec4(vec3(0.38, 0.62, 0.25) * shade, 1.0) * uTint;
    fragColor = vec4(Shade(vec3(0.0, 1.0, 0.0), albedo, vWorld).rgb, 0.0);
}
)";

// Camera-facing or ground-lying soft discs: particles and blob shadows.
inline constexpr const char* SPRITE_VERTEX = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vLocal;
out vec4 vColor;
void main() {
    vLocal = aLocal;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* SPRITE_FRAGMENT = R"(#version 330 core
in vec2 vLocal;
in vec4 vColor;
uniform float uHardness;
out vec4 fragColor;
void main() {
    float r = length(vLocal * 2.0 - 1.0);
    float a = 1.0 - smoothstep(uHardness, 1.0, r);
    if (a <= 0.0) discard;
    fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

}  // namespace engine::scene_shaders
