/*
 * Holds the GLSL text for lit surfaces, depth-only casters, the sky and the interface, as vertex
 * and fragment pairs. Each string starts with its #version line, so defines can be inserted right
 * after it. Both stages of a pair need the same defines, because the outputs of one and the inputs
 * of the other sit under the same conditions. In the interface pair, UI_IMAGE and UI_RADIAL take
 * effect only together with UI_SHAPE, whose block contains their fragment work. The lit and sky
 * code both take uSunDir as the way light travels and negate it to point at the sun.
 */
#include "engine/render/GlShaderSources.h"

namespace engine {

// The normal is passed on unnormalised, since interpolation would shorten it anyway and the
// fragment stage normalises it; only the shadow offset needs a unit normal here. That offset is
// 0.5 of uShadowNormalOffset where the face looks straight at the sun (ndl 1) and 1.5 of it where
// the face is edge-on or turned away (ndl 0). The flat outputs come from uniforms, so it makes no
// difference which vertex of a triangle supplies them. uSunDir is declared in both stages when
// shadows are on: it is one uniform of the program, so its type must match in both.
const char* const GlShaderSources::litVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
// The material is the vertex stage's: a draw that changes only vertex-stage uniforms leaves the
// fragment stage's state as it was, and a software GL re-records that state (several KB) for every
// draw whose fragment uniforms change.
uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uGloss;
uniform int uReceiveShadows;
out vec3 vWorld;
out vec3 vNormal;
flat out vec4 vColor;
flat out vec4 vEmissionGloss;
flat out int vReceiveShadows;
#ifdef SHADOW_TAPS
uniform mat4 uShadowMatrix;  // world to shadow-map texture space (0..1)
uniform vec3 uSunDir;        // the direction the light travels
uniform float uShadowNormalOffset;  // m, one shadow texel
out vec3 vShadow;
#endif
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vColor = uColor;
    vEmissionGloss = vec4(uEmission, uGloss);
    vReceiveShadows = uReceiveShadows;
#ifdef SHADOW_TAPS
    // The look-up point is pushed off the surface along its normal, more the more the surface
    // turns from the sun: that removes acne without a large depth bias (which would detach
    // shadows from their casters). The sun's projection is orthographic, so the map position is
    // affine in the world position and interpolates exactly; on a flat face the offset is the
    // same at every pixel, and on a curved one it varies as smoothly as the normal.
    vec3 n = normalize(vNormal);
    float ndl = max(dot(n, -uSunDir), 0.0);
    vShadow = (uShadowMatrix * vec4(world.xyz + n * (uShadowNormalOffset * (1.5 - ndl)), 1.0)).xyz;
#endif
    gl_Position = uViewProj * world;
}
)";

// Hemisphere ambient + one sun with a soft shadow + a small highlight; emission added unlit; linear
// fog by distance. Colours are used as authored (no gamma round trip), which keeps the palette's
// flat look and makes "what content wrote" and "what the screen shows" agree. Built once without
// shadows and once for each look-up count in use (SHADOW_TAPS 1 or 4).
const char* const GlShaderSources::litFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
flat in vec4 vColor;
flat in vec4 vEmissionGloss;  // emission, glossiness
flat in int vReceiveShadows;
uniform vec3 uCameraPos;
uniform vec3 uSunDir;      // the direction the light travels
uniform vec3 uSunColor;    // colour x intensity; black without a sun
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform int uFogOn;
uniform vec3 uFogColor;
uniform vec2 uFogRange;    // where fog starts (m), and 1 / the distance over which it thickens
#ifdef SHADOW_TAPS
in vec3 vShadow;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform vec2 uShadowFade;     // where shadows start to fade (m), and 1 / the distance until they are gone
uniform float uShadowTexel;   // 1 / map size
#endif
out vec4 fragColor;

#ifdef SHADOW_TAPS
float SunVisibility(float distance) {
    // Beside the map, its border (depth 1) leaves the point lit; beyond its far plane, the
    // reference is held at 1 as well.
    vec3 c = vec3(vShadow.xy, min(vShadow.z, 1.0) - 0.0005);
#if SHADOW_TAPS == 1
    // One bilinear comparison: the four nearest texels, an edge one texel soft.
    float lit = texture(uShadowMap, c);
#else
    // Four bilinear comparisons half a texel off the centre: a 3x3 tent of nine texels in four
    // fetches, about as soft as nine taps at whole-texel steps for under half the look-ups.
    float lit = 0.0;
    for (int y = -1; y <= 1; y += 2)
        for (int x = -1; x <= 1; x += 2)
            lit += texture(uShadowMap, vec3(c.xy + vec2(x, y) * 0.5 * uShadowTexel, c.z));
    lit *= 0.25;
#endif
    float fade = clamp((distance - uShadowFade.x) * uShadowFade.y, 0.0, 1.0);
    return mix(mix(1.0, lit, uShadowStrength), 1.0, fade);
}
#endif

void main() {
    vec3 n = normalize(vNormal);
    vec3 toSun = -uSunDir;
    // One square root for the distance (fog, shadow fade) and the direction to the eye.
    vec3 eye = uCameraPos - vWorld;
    float inverseDistance = inversesqrt(max(dot(eye, eye), 1e-12));
    float distance = dot(eye, eye) * inverseDistance;
    vec3 toEye = eye * inverseDistance;
    float ndl = max(dot(n, toSun), 0.0);
    float sun = ndl;
#ifdef SHADOW_TAPS
    if (vReceiveShadows == 1 && ndl > 0.0) sun *= SunVisibility(distance);
#endif
    float gloss = vEmissionGloss.w;
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 halfway = normalize(toSun + toEye);
    float highlight = pow(max(dot(n, halfway), 0.0), mix(8.0, 96.0, gloss)) * gloss * 0.5;
    vec3 color = vColor.rgb * (ambient + uSunColor * sun) + uSunColor * highlight * sun + vEmissionGloss.rgb;
    if (uFogOn == 1) {
        float f = clamp((distance - uFogRange.x) * uFogRange.y, 0.0, 1.0);
        color = mix(color, uFogColor, f);
    }
    fragColor = vec4(color, vColor.a);
}
)";

// Position is at location 0, as in the lit vertex stage, so one vertex layout can feed both
// programs; normals are not read. For the shadow map, uViewProj is the light's matrix and gives
// clip coordinates from -1 to 1, while the lit stage's uShadowMatrix gives 0 to 1. The two must
// therefore describe the same projection, differing by a scale and an offset of one half: clip x
// of -1, 0 and 1 is looked up at 0, 0.5 and 1. If they drift apart, shadows shift away from their
// casters.
const char* const GlShaderSources::depthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * uModel * vec4(aPosition, 1.0); }
)";

// Empty because depth is the only result: the rasteriser writes it from the interpolated position,
// and no colour output is declared. Leaving gl_FragDepth alone matters, since a depth written by
// the shader would replace the rasterised one and with it the glPolygonOffset that keeps lit faces
// from shadowing themselves. Nothing is discarded either, so a caster blocks light over the whole
// of its triangles, whatever its colour or alpha. The stage still has to exist, as GlShader::Build
// compiles and attaches both.
const char* const GlShaderSources::depthFragment = R"(#version 330 core
void main() {}
)";

// One triangle over the viewport; the view ray of each pixel picks the gradient colour.
const char* const GlShaderSources::skyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Unprojects the pixel onto the far plane and takes the direction from the camera, so
// uInverseViewProj must include the camera's translation. Both gradients start from uHorizon at
// dir.y 0 and meet without a seam. Above, dir.y 0.25 is already about 47% uTop; below, the factor
// 4 reaches full uGround at dir.y -0.25, roughly 14 degrees down. The sun adds a tight disc and a
// wide glow: 1.02 times uSunColor at the centre, but 5 degrees away the disc term has dropped to
// about 0.03 while the glow keeps 0.11. Clamping s at 0 matters because pow is undefined for a
// negative base.
const char* const GlShaderSources::skyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverseViewProj;
uniform vec3 uCameraPos;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform int uSunDisc;
out vec4 fragColor;
void main() {
    vec4 far = uInverseViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCameraPos);
    vec3 c;
    if (dir.y >= 0.0) c = mix(uHorizon, uTop, pow(dir.y, 0.55));
    else c = mix(uHorizon, uGround, pow(min(-dir.y * 4.0, 1.0), 0.6));
    if (uSunDisc == 1) {
        float s = max(dot(dir, -uSunDir), 0.0);
        c += uSunColor * (pow(s, 900.0) * 0.9 + pow(s, 16.0) * 0.12);
    }
    fragColor = vec4(c, 1.0);
}
)";

// One source for the interface's four programs, chosen by defines: UI_GLYPH (distance-field
// text), UI_SHAPE (a rectangle cut into its shape), UI_IMAGE (the shape multiplied by a picture)
// and UI_RADIAL (a pie slice of a pictured shape). A software GL pays per pixel for every line a
// program holds, taken or not, so each program carries only its own work and interpolates only
// what it reads.
const char* const GlShaderSources::uiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aShape;
layout(location = 5) in vec4 aStyle;
layout(location = 6) in vec4 aRadial;
uniform vec2 uCanvas;
out vec4 vColor;
#if defined(UI_GLYPH) || defined(UI_IMAGE)
out vec2 vUv;
#endif
#ifdef UI_SHAPE
out vec2 vLocal;
flat out vec3 vShape;
flat out vec2 vStyle;
#endif
#ifdef UI_RADIAL
flat out vec4 vRadial;
flat out float vWide;
#endif
void main() {
    vColor = aColor;
#if defined(UI_GLYPH) || defined(UI_IMAGE)
    vUv = aUv;
#endif
#ifdef UI_SHAPE
    vLocal = aLocal;
    vShape = aShape.xyz;
    vStyle = aStyle.xy;
#endif
#ifdef UI_RADIAL
    vRadial = aRadial;
    vWide = aStyle.z;
#endif
    gl_Position = vec4(aPosition / uCanvas * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Shapes are cut analytically from the pixel's place in its rectangle, so corners stay round at
// any size.
const char* const GlShaderSources::uiFragment = R"(#version 330 core
in vec4 vColor;
#if defined(UI_GLYPH) || defined(UI_IMAGE)
in vec2 vUv;
#endif
#ifdef UI_GLYPH
uniform sampler2D uGlyphs;
#endif
#ifdef UI_IMAGE
uniform sampler2D uImage;
#endif
#ifdef UI_SHAPE
in vec2 vLocal;
flat in vec3 vShape;  // half width, half height, corner radius (at most the half sizes)
flat in vec2 vStyle;  // outline thickness, softness
#endif
#ifdef UI_RADIAL
// Normals of the half-planes after the slice's start and before its end: a slice of up to half a
// turn is where both hold, a wider one where either does. Two dot products give what an angle
// from atan and a modulo would, without their cost on every pixel.
flat in vec4 vRadial;
flat in float vWide;  // 1 for more than half a turn
#endif
out vec4 fragColor;

#ifdef UI_SHAPE
float RoundedBox(vec2 p, vec2 halfSize, float r) {
    vec2 q = abs(p) - halfSize + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
#endif

void main() {
    vec4 c = vColor;
#ifdef UI_GLYPH
    float d = texture(uGlyphs, vUv).r;
    float w = max(fwidth(d) * 0.7, 0.001);
    c.a *= smoothstep(0.5 - w, 0.5 + w, d);
#endif
#ifdef UI_SHAPE
#ifdef UI_IMAGE
    c *= texture(uImage, vUv);
#endif
    float dist = RoundedBox(vLocal, vShape.xy, vShape.z);
    // One screen pixel in the rectangle's units, so edges stay sharp under any scale.
    float pixel = length(vec2(dFdx(vLocal.x), dFdy(vLocal.x)));
    float feather = max(vStyle.y, pixel);
    float cover = clamp(0.5 - dist / feather, 0.0, 1.0);
    if (vStyle.x > 0.0) cover *= clamp(0.5 + (dist + vStyle.x) / feather, 0.0, 1.0);
#ifdef UI_RADIAL
    float afterStart = dot(vLocal, vRadial.xy);
    float beforeEnd = dot(vLocal, vRadial.zw);
    bool inside = vWide > 0.5 ? (afterStart >= 0.0 || beforeEnd >= 0.0) : (afterStart >= 0.0 && beforeEnd >= 0.0);
    if (!inside) cover = 0.0;
#endif
    c.a *= cover;
#endif
    if (c.a <= 0.0) discard;
    fragColor = c;
}
)";

}  // namespace engine
