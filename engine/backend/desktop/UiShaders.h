#pragma once

namespace engine::ui_shaders {

// Quads in screen pixels; `local` runs 0..1 over the quad.
inline constexpr const char* VERTEX = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vLocal;
out vec4 vColor;
void main() {
    vLocal = aLocal;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Modes: 0 rounded rectangle, 1 texture alpha (text), 2 procedural icon,
// 3 soft round blob (shadows, smoke).
inline constexpr const char* FRAGMENT = R"(#version 330 core
in vec2 vLocal;
in vec4 vColor;
uniform int uMode;
uniform vec2 uSize;
uniform float uRadius;
uniform float uFill;
uniform int uIcon;
uniform sampler2D uTexture;
out vec4 fragColor;

float dot2(vec2 v) { return dot(v, v); }
float sdCircle(vec2 p, float r) { return length(p) - r; }
float sdRoundBox(vec2 p, vec2 b, float r) {
    vec2 q = abs(p) - b + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
float sdSegment(vec2 p, vec2 a, vec2 b, float r) {
    vec2 pa = p - a, ba = b - a;
    float h = clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
    return length(pa - ba * h) - r;
}
float smin(float a, float b, float k) {
    float h = clamp(0.5 + 0.5 * (b - a) / k, 0.0, 1.0);
    return mix(b, a, h) - k * h * (1.0 - h);
}
float sdHeart(vec2 p) {
    p.x = abs(p.x);
    if (p.y + p.x > 1.0) return sqrt(dot2(p - vec2(0.25, 0.75))) - sqrt(2.0) / 4.0;
    return sqrt(min(dot2(p - vec2(0.0, 1.0)), dot2(p - 0.5 * max(p.x + p.y, 0.0)))) *
           sign(p.x - p.y);
}
float sdStar5(vec2 p, float r, float rf) {
    const vec2 k1 = vec2(0.809016994375, -0.587785252292);
    const vec2 k2 = vec2(-k1.x, k1.y);
    p.x = abs(p.x);
    p -= 2.0 * max(dot(k1, p), 0.0) * k1;
    p -= 2.0 * max(dot(k2, p), 0.0) * k2;
    p.x = abs(p.x);
    p.y -= r;
    vec2 ba = rf * vec2(-k1.y, k1.x) - vec2(0, 1);
    float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, r);
    return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}
float sdCloud(vec2 p) {
    float d = sdCircle(p - vec2(-0.38, -0.05), 0.33);
    d = min(d, sdCircle(p - vec2(0.02, 0.16), 0.44));
    d = min(d, sdCircle(p - vec2(0.44, -0.04), 0.31));
    return min(d, sdRoundBox(p - vec2(0.02, -0.2), vec2(0.74, 0.2), 0.19));
}

float aa;
// Lays a shape over the colour so far: a darker rim, then the fill.
void Layer(inout vec4 acc, float d, vec3 color) {
    float rim = 1.0 - smoothstep(-aa, aa, d - 0.07);
    acc = mix(acc, vec4(color * 0.55, 1.0), rim);
    float fill = 1.0 - smoothstep(-aa, aa, d);
    acc = mix(acc, vec4(color, 1.0), fill);
}
void Flat(inout vec4 acc, float d, vec3 color) {
    acc = mix(acc, vec4(color, 1.0), 1.0 - smoothstep(-aa, aa, d));
}

vec4 Icon(vec2 p) {
    vec4 c = vec4(0.0);
    if (uIcon == 0) {  // bottle
        float body = sdRoundBox(p - vec2(0.0, -0.28), vec2(0.42, 0.58), 0.2);
        float neck = sdRoundBox(p - vec2(0.0, 0.42), vec2(0.2, 0.3), 0.08);
        Layer(c, smin(body, neck, 0.12), vec3(0.97, 0.97, 1.0));
        Flat(c, sdRoundBox(p - vec2(0.0, -0.3), vec2(0.34, 0.16), 0.05), vec3(0.35, 0.62, 0.95));
        Layer(c, sdRoundBox(p - vec2(0.0, 0.78), vec2(0.25, 0.11), 0.06), vec3(0.25, 0.5, 0.92));
        Flat(c, sdRoundBox(p - vec2(-0.22, -0.05), vec2(0.05, 0.32), 0.05), vec3(1.0));
    } else if (uIcon == 1) {  // heart
        Layer(c, sdHeart((p + vec2(0.0, 0.78)) / 1.45) * 1.45, vec3(0.93, 0.2, 0.3));
        Flat(c, sdCircle(p - vec2(-0.38, 0.3), 0.12), vec3(1.0, 0.7, 0.75));
    } else if (uIcon == 2) {  // star
        Layer(c, sdStar5(p + vec2(0.0, 0.08), 0.92, 0.45), vec3(1.0, 0.8, 0.15));
    } else if (uIcon == 3) {  // a joint of meat on the bone
        Layer(c, sdSegment(p, vec2(-0.32, 0.32), vec2(-0.72, 0.72), 0.1), vec3(0.98, 0.94, 0.86));
        Layer(c, sdCircle(p - vec2(-0.82, 0.62), 0.13), vec3(0.98, 0.94, 0.86));
        Layer(c, sdCircle(p - vec2(-0.62, 0.84), 0.13), vec3(0.98, 0.94, 0.86));
        float meat = smin(sdCircle(p - vec2(0.15, -0.12), 0.6),
                          sdCircle(p - vec2(-0.2, 0.16), 0.38), 0.2);
        Layer(c, meat, vec3(0.8, 0.32, 0.28));
        Flat(c, sdCircle(p - vec2(0.18, -0.14), 0.36), vec3(0.95, 0.6, 0.55));
    } else if (uIcon == 4) {  // pepper
        float d = sdCircle(p - vec2(-0.12, 0.38), 0.33);
        d = smin(d, sdCircle(p - vec2(0.04, 0.0), 0.3), 0.2);
        d = smin(d, sdCircle(p - vec2(0.2, -0.38), 0.21), 0.2);
        d = smin(d, sdCircle(p - vec2(0.34, -0.72), 0.09), 0.2);
        Layer(c, sdSegment(p, vec2(-0.15, 0.62), vec2(-0.34, 0.9), 0.07), vec3(0.2, 0.65, 0.2));
        Layer(c, d, vec3(0.92, 0.16, 0.1));
        Flat(c, sdSegment(p, vec2(-0.22, 0.38), vec2(-0.08, 0.05), 0.06), vec3(1.0, 0.55, 0.5));
    } else if (uIcon == 5) {  // mushroom
        Layer(c, sdRoundBox(p - vec2(0.0, -0.45), vec2(0.26, 0.42), 0.12), vec3(0.96, 0.92, 0.82));
        float cap = max(sdCircle(p - vec2(0.0, -0.1), 0.86), -(p.y + 0.05));
        Layer(c, cap - 0.02, vec3(0.88, 0.2, 0.15));
        Flat(c, sdCircle(p - vec2(-0.35, 0.28), 0.13), vec3(1.0));
        Flat(c, sdCircle(p - vec2(0.22, 0.5), 0.11), vec3(1.0));
        Flat(c, sdCircle(p - vec2(0.42, 0.14), 0.09), vec3(1.0));
    } else if (uIcon == 6) {  // sun
        float a = atan(p.y, p.x);
        float sector = round(a / (6.2831853 / 8.0)) * (6.2831853 / 8.0);
        vec2 q = mat2(cos(sector), -sin(sector), sin(sector), cos(sector)) * p;
        Layer(c, sdRoundBox(q - vec2(0.74, 0.0), vec2(0.18, 0.08), 0.06), vec3(1.0, 0.62, 0.1));
        Layer(c, sdCircle(p, 0.46), vec3(1.0, 0.84, 0.2));
    } else if (uIcon == 7) {  // cloud
        Layer(c, sdCloud(p), vec3(0.94, 0.96, 1.0));
    } else if (uIcon == 8) {  // rain
        for (int i = 0; i < 3; ++i) {
            vec2 top = vec2(-0.4 + 0.38 * float(i), -0.35);
            Layer(c, sdSegment(p, top, top + vec2(-0.12, -0.42), 0.06), vec3(0.3, 0.58, 1.0));
        }
        Layer(c, sdCloud((p - vec2(0.0, 0.28)) / 0.9) * 0.9, vec3(0.62, 0.67, 0.76));
    } else if (uIcon == 9) {  // thunder
        float bolt = sdSegment(p, vec2(0.14, -0.05), vec2(-0.14, -0.48), 0.08);
        bolt = min(bolt, sdSegment(p, vec2(-0.14, -0.48), vec2(0.14, -0.48), 0.08));
        bolt = min(bolt, sdSegment(p, vec2(0.14, -0.48), vec2(-0.1, -0.92), 0.08));
        Layer(c, bolt, vec3(1.0, 0.85, 0.15));
        Layer(c, sdCloud((p - vec2(0.0, 0.3)) / 0.9) * 0.9, vec3(0.45, 0.48, 0.58));
    } else if (uIcon == 10) {  // a horned head, seen from the front, with patches
        vec2 m = vec2(abs(p.x), p.y);
        Layer(c, sdSegment(m, vec2(0.42, 0.5), vec2(0.66, 0.84), 0.09), vec3(0.95, 0.88, 0.66));
        Layer(c, sdRoundBox(m - vec2(0.68, 0.28), vec2(0.2, 0.1), 0.09), vec3(0.96, 0.95, 0.92));
        float head = smin(sdCircle(p - vec2(0.0, 0.22), 0.5),
                          sdRoundBox(p - vec2(0.0, -0.3), vec2(0.36, 0.4), 0.3), 0.2);
        Layer(c, head, vec3(0.96, 0.95, 0.92));
        Flat(c, max(head + 0.06, sdCircle(p - vec2(-0.32, 0.42), 0.3)), vec3(0.18, 0.16, 0.15));
        Layer(c, sdRoundBox(p - vec2(0.0, -0.52), vec2(0.3, 0.2), 0.18), vec3(0.98, 0.7, 0.72));
        Flat(c, sdCircle(m - vec2(0.12, -0.52), 0.05), vec3(0.45, 0.22, 0.25));
        Flat(c, sdCircle(m - vec2(0.2, 0.08), 0.08), vec3(0.1));
    } else {  // unknown sprite: a plain disc
        Layer(c, sdCircle(p, 0.85), vec3(1.0));
    }
    return c;
}

void main() {
    if (vLocal.x > uFill) discard;
    if (uMode == 1) {
        fragColor = vec4(vColor.rgb, vColor.a * texture(uTexture, vLocal).a);
        return;
    }
    if (uMode == 2) {
        // The icon keeps its aspect inside the quad.
        float side = min(uSize.x, uSize.y);
        vec2 p = (vLocal - 0.5) * uSize / side * 2.0;
        aa = 2.0 / side;
        vec4 icon = Icon(p);
        fragColor = vec4(icon.rgb * vColor.rgb, icon.a * vColor.a);
        return;
    }
    if (uMode == 3) {
        float r = length((vLocal - 0.5) * 2.0);
        fragColor = vec4(vColor.rgb, vColor.a * (1.0 - smoothstep(0.2, 1.0, r)));
        return;
    }
    vec2 p = (vLocal - 0.5) * uSize;
    float d = sdRoundBox(p, uSize * 0.5, min(uRadius, min(uSize.x, uSize.y) * 0.5));
    fragColor = vec4(vColor.rgb, vColor.a * clamp(0.5 - d, 0.0, 1.0));
}
)";

}  // namespace engine::ui_shaders
