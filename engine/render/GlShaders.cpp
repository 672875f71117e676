#include "engine/render/GlShaders.h"

namespace Engine::GlShaders {

// The mat4 iModel fills locations 3 to 6, which is why iColour starts at 7. The normal trick needs
// non-zero scales and no shear: with scale (2,1,1), normal (1,1,0) becomes (0.25,1,0) after the
// division and (0.5,1,0) after m, which is the inverse transpose's direction. uNormalBias moves
// the shadow lookup off the surface, so a face does not shadow itself. With uFogRange (10,30), a
// vertex 20 away gets vFog 0.5 and one 5 away gets -0.25; the fragment stage clamps it. The 1e-4
// floor keeps an empty range from dividing by zero.
const char* const MeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 iModel;
layout(location = 7) in vec4 iColour;
layout(location = 8) in vec4 iEmissionMark;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform float uNormalBias;
uniform vec3 uToLight;
uniform vec3 uLightColour;
uniform vec3 uCamera;
uniform vec2 uFogRange;
uniform vec3 uAmbient;
#if MARKS
out vec4 vColour;
out vec3 vDirect;
flat out vec4 vEmissionMark;
#else
// An instance has one colour, so its lighting folds into two terms per vertex: what a shadow
// leaves (ambient and emission, with the alpha) and the direct light a shadow takes away.
out vec4 vLit;
out vec3 vDirect;
#endif
#if SHADOWS
out vec3 vShadow;
#endif
#if FOG
out float vFog;
#endif
#if MARKS
out vec2 vUv;
#endif
// Lighting and fog are worked out per vertex, as a CPU rasteriser pays for every operation
// and every interpolated value per pixel. Faces are flat and the light directional, so the
// diffuse term is the same at every pixel of a face; round meshes shade per vertex.
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    // For rotation x scale the inverse transpose is the matrix over the squared scales;
    // far cheaper per vertex than inverse() on a CPU rasteriser.
    mat3 m = mat3(iModel);
    vec3 scale2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    vec3 normal = normalize(m * (aNormal / scale2));
    vec3 direct = uLightColour * max(dot(normal, uToLight), 0.0);
#if MARKS
    vColour = iColour;
    vDirect = direct;
    vEmissionMark = iEmissionMark;
#else
    vLit = vec4(iColour.rgb * uAmbient + iEmissionMark.rgb, iColour.a);
    vDirect = iColour.rgb * direct;
#endif
#if SHADOWS
    // The light's projection is orthographic: w stays 1.
    vShadow = (uLightViewProjection * vec4(world.xyz + normal * uNormalBias, 1.0)).xyz * 0.5 + 0.5;
#endif
#if FOG
    // Left unclamped so a face that crosses the fog's start still blends evenly.
    vFog = (distance(world.xyz, uCamera) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-4);
#endif
#if MARKS
    vUv = aUv;
#endif
    gl_Position = uViewProjection * world;
}
)";

// MarkDistance is negative inside a shape: 1 is a diamond, 2 a square, 3 a triangle, and a higher
// number falls through to a diagonal cross. The uv is remapped from 0..1 to -1..1 first, and
// fwidth softens the edge over about a pixel. Bright faces get a darker mark and dark ones a paler
// one, so it shows on both. Without MARKS, vDirect already holds the instance colour and must not
// be multiplied by it again. A shadow dims only the direct light: at strength 0.6 and visibility
// 0, 40% of it remains.
const char* const MeshFragment = R"(
#if MARKS
in vec4 vColour;
flat in vec4 vEmissionMark;
#else
in vec4 vLit;
#endif
in vec3 vDirect;
#if SHADOWS
in vec3 vShadow;
uniform sampler2DShadow uShadowMap;
#endif
#if FOG
in float vFog;
#endif
#if MARKS
in vec2 vUv;
#endif
uniform float uShadowStrength;
uniform vec3 uAmbient;
uniform vec3 uFogColour;
out vec4 fragColour;

#if MARKS
float Box(vec2 p, vec2 halfSize) {
    vec2 d = abs(p) - halfSize;
    return length(max(d, 0.0)) + min(max(d.x, d.y), 0.0);
}

float MarkDistance(int mark, vec2 p) {
    if (mark == 1) return (abs(p.x) + abs(p.y) - 0.55) * 0.7071;
    if (mark == 2) return Box(p, vec2(0.42));
    if (mark == 3) {
        const float k = 1.7320508;
        p.x = abs(p.x) - 0.55;
        p.y = p.y + 0.55 / k;
        if (p.x + k * p.y > 0.0) p = vec2(p.x - k * p.y, -k * p.x - p.y) / 2.0;
        p.x -= clamp(p.x, -1.1, 0.0);
        return -length(p) * sign(p.y);
    }
    vec2 q = vec2(p.x + p.y, p.x - p.y) * 0.7071;
    return min(Box(q, vec2(0.6, 0.14)), Box(q, vec2(0.14, 0.6)));
}
#endif

void main() {
#if MARKS
    vec3 colour = vColour.rgb;
    int mark = int(vEmissionMark.w + 0.5);
    if (mark > 0) {
        float d = MarkDistance(mark, vUv * 2.0 - 1.0);
        float aa = max(fwidth(d), 1e-4);
        float coverage = 1.0 - smoothstep(-aa, aa, d);
        float luminance = dot(colour, vec3(0.299, 0.587, 0.114));
        vec3 markColour = luminance > 0.5 ? colour * 0.45 : mix(colour, vec3(1.0), 0.6);
        colour = mix(colour, markColour, coverage);
    }
    vec3 shadowed = colour * uAmbient + vEmissionMark.rgb;
    vec3 direct = colour * vDirect;
    float alpha = vColour.a;
#else
    vec3 shadowed = vLit.rgb;
    vec3 direct = vDirect;
    float alpha = vLit.a;
#endif
#if SHADOWS
    // One tap of the hardware's 2x2 comparison filter: a CPU rasteriser pays dearly per tap.
    // Outside the map nothing is shadowed, nor past its far end.
    float outside = float(any(notEqual(clamp(vShadow.xy, 0.0, 1.0), vShadow.xy))) + step(1.0, vShadow.z);
    float visibility = min(1.0, texture(uShadowMap, vec3(vShadow.xy, vShadow.z - 0.0005)) + outside);
    vec3 lit = shadowed + direct * (1.0 - uShadowStrength * (1.0 - visibility));
#else
    vec3 lit = shadowed + direct;
#endif
#if FOG
    lit = mix(lit, uFogColour, clamp(vFog, 0.0, 1.0));
#endif
    fragColour = vec4(lit, alpha);
}
)";

const char* const DepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 iModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * iModel * vec4(aPosition, 1.0); }
)";

const char* const DepthFragment = R"(
void main() {}
)";

// The sky is a gradient by how far a view ray leans from the horizon, as on a dome round the
// camera: over floating islands the sky below is open too, so it deepens downwards the same way.
const char* const SkyVertex = R"(
uniform mat4 uInverseViewProjection;
uniform vec3 uCamera;
out vec3 vRay;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    // Points of the far plane are affine in the screen, so the ray interpolates exactly.
    vec4 far = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vRay = far.xyz / far.w - uCamera;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const SkyFragment = R"(
in vec3 vRay;
uniform vec3 uTop;
uniform vec3 uHorizon;
#if SEA
uniform vec3 uSeaColour;  // lit
uniform vec3 uFogColour;
// The sea's haze as a function of the ray's lean: the camera's height over it is h, so the sea
// lies h / lean away, and the haze is that distance mapped through the fog's range.
uniform vec2 uSeaHaze;
#endif
out vec4 fragColour;
void main() {
    float lean = abs(vRay.y) * inversesqrt(max(dot(vRay, vRay), 1e-8));
    float away = 1.0 - lean;
    vec3 colour = mix(uHorizon, uTop, 1.0 - away * away);
#if SEA
    // Every operation counts per pixel on a CPU rasteriser: no branch, one division.
    vec3 sea = mix(uSeaColour, uFogColour, clamp(uSeaHaze.x / max(lean, 1e-6) + uSeaHaze.y, 0.0, 1.0));
    colour = vRay.y < 0.0 ? sea : colour;
#endif
    fragColour = vec4(colour, 1.0);
}
)";

const char* const EffectVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColour;
layout(location = 2) in vec2 aCorner;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec4 vColour;
out vec2 vCorner;
void main() {
    vWorld = aPosition;
    vColour = aColour;
    vCorner = aCorner;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* const EffectFragment = R"(
in vec3 vWorld;
in vec4 vColour;
in vec2 vCorner;
uniform vec3 uCamera;
uniform int uFog;
uniform vec3 uFogColour;
uniform vec2 uFogRange;
out vec4 fragColour;
void main() {
    float alpha = vColour.a * (1.0 - smoothstep(0.55, 1.0, length(vCorner)));
    vec3 colour = vColour.rgb;
    if (uFog != 0) {
        float f = clamp((distance(vWorld, uCamera) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-4), 0.0, 1.0);
        colour = mix(colour, uFogColour, f);
    }
    fragColour = vec4(colour, alpha);
}
)";

// mode 0: flat colour, 1: sprite (uv 0..1), 2: glyph coverage (uv in atlas texels),
// 3: colour glyph (RGBA atlas texels) in its own colours, darkened only by a dark text colour, so
// shadows and rims of an emoji stay dark while any bright text colour leaves it as drawn.
const char* const UiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
layout(location = 3) in float aMode;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColour;
flat out int vMode;
void main() {
    vUv = aUv;
    vColour = aColour;
    vMode = int(aMode + 0.5);
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const UiFragment = R"(
in vec2 vUv;
in vec4 vColour;
flat in int vMode;
uniform sampler2D uSprite;
uniform sampler2D uAtlas;
out vec4 fragColour;
void main() {
    vec4 colour = vColour;
    if (vMode == 1) colour *= texture(uSprite, vUv);
    else if (vMode == 2) colour.a *= texture(uAtlas, vUv / vec2(textureSize(uAtlas, 0))).r;
    else if (vMode == 3) {
        float value = max(colour.r, max(colour.g, colour.b));
        colour = texture(uAtlas, vUv / vec2(textureSize(uAtlas, 0))) * vec4(vec3(value), colour.a);
    }
    fragColour = colour;
}
)";

}  // namespace Engine::GlShaders
