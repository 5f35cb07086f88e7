#pragma once

namespace engine::scene_shaders {

inline constexpr const char* MESH_VERTEX = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aColor;
layout(location = 3) in float aPart;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uPartTint[8];
out vec3 vNormal;
out vec4 vColor;
out vec3 vWorld;
void main() {
    int part = clamp(int(aPart + 0.5), 0, 7);
    vColor = vec4(aColor, 1.0) * uPartTint[part];
    vNormal = normalize(uNormalMatrix * aNormal);
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    gl_Position = uViewProjection * world;
}
)";

// Hemisphere ambient plus one sun, a little fog towards the sky colour.
inline constexpr const char* MESH_FRAGMENT = R"(#version 330 core
in vec3 vNormal;
in vec4 vColor;
in vec3 vWorld;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform float uFogDistance;
uniform int uFlat;
uniform vec4 uFlatColor;
out vec4 fragColor;
void main() {
    if (uFlat == 1) {
        fragColor = uFlatColor;
        return;
    }
    vec3 n = normalize(vNormal);
    float sun = max(dot(n, -uLightDirection), 0.0);
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    vec3 color = vColor.rgb * (ambient + uLightColor * sun);
    float fog = clamp((length(vWorld - uCameraPosition) - uFogDistance) / (uFogDistance * 2.0),
                      0.0, 0.6);
    fragColor = vec4(mix(color, uFogColor, fog), vColor.a);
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
