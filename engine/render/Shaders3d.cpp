#include "engine/render/Shaders3d.h"

namespace ff::shaders {

// Share of fog at a distance from the camera: none before uFog.x, easing in to uFog.z at uFog.y.
#define FF_FOG                                                                    \
    "uniform vec3 uFog;\n"                                                        \
    "float FogAt(float d) {\n"                                                    \
    "    float f = clamp((d - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0);\n" \
    "    return f * (2.0 - f) * uFog.z;\n"                                        \
    "}\n"

// Rounded boxes and capsules rebuild their surface from the instance scale so corners and
// caps stay round when the shape is stretched.
#define FF_MESH_INPUTS                                                                 \
    "layout(location = 0) in vec3 aPos;\n"                                             \
    "layout(location = 1) in vec3 aNormal;\n"                                          \
    "layout(location = 2) in vec3 aCorner;\n"                                          \
    "layout(location = 3) in vec4 iM0;\n"                                              \
    "layout(location = 4) in vec4 iM1;\n"                                              \
    "layout(location = 5) in vec4 iM2;\n"                                              \
    "layout(location = 6) in vec4 iM3;\n"                                              \
    "layout(location = 7) in vec4 iColour;\n"                                          \
    "layout(location = 8) in vec4 iEmissive;\n"                                        \
    "layout(location = 9) in vec4 iParams;\n"                                          \
    "uniform int uShape;\n"                                                            \
    "void Surface(mat4 model, out vec3 localPos, out vec3 normal) {\n"                 \
    "    vec3 S = max(vec3(length(model[0].xyz), length(model[1].xyz),\n"              \
    "                      length(model[2].xyz)), vec3(1e-6));\n"                      \
    "    mat3 R = mat3(model[0].xyz / S.x, model[1].xyz / S.y, model[2].xyz / S.z);\n" \
    "    if (uShape == 1) {\n"                                                         \
    "        float r = clamp(iParams.x, 0.0, 0.5 * min(S.x, min(S.y, S.z)));\n"        \
    "        localPos = (aCorner * (0.5 * S - r) + aNormal * r) / S;\n"                \
    "        normal = R * aNormal;\n"                                                  \
    "    } else if (uShape == 2) {\n"                                                  \
    "        float r = 0.5 * min(S.x, S.z);\n"                                         \
    "        vec3 semi = vec3(0.5 * S.x, r, 0.5 * S.z);\n"                             \
    "        float h = max(S.y - r, 0.0);\n"                                           \
    "        localPos = vec3(aNormal.x * semi.x, aCorner.y * h + aNormal.y * r,\n"     \
    "                        aNormal.z * semi.z) / S;\n"                               \
    "        normal = R * (aNormal / semi);\n"                                         \
    "    } else {\n"                                                                   \
    "        localPos = aPos;\n"                                                       \
    "        normal = R * (aNormal / S);\n"                                            \
    "    }\n"                                                                          \
    "    normal = normalize(normal);\n"                                                \
    "}\n"

const char* const kMeshVertex = FF_MESH_INPUTS R"(
uniform mat4 uViewProj;
out vec3 vWorldPos;
out vec3 vNormal;
// One value per shape, already in linear light.
flat out vec4 vAlbedo;
flat out vec4 vEmissive;
flat out float vReceive;
void main() {
    mat4 model = mat4(iM0, iM1, iM2, iM3);
    vec3 lp;
    vec3 n;
    Surface(model, lp, n);
    vec4 wp = model * vec4(lp, 1.0);
    vWorldPos = wp.xyz;
    vNormal = n;
    vAlbedo = iColour;
    vEmissive = iEmissive;
    vReceive = iParams.y;
    gl_Position = uViewProj * wp;
}
)";

const char* const kMeshFragment = FF_FOG R"(
in vec3 vWorldPos;
in vec3 vNormal;
flat in vec4 vAlbedo;
flat in vec4 vEmissive;
flat in float vReceive;
out vec4 oColour;
uniform vec3 uCameraPos;
uniform vec3 uSunDir;
uniform vec3 uSunColour;
uniform vec3 uAmbSky;
uniform vec3 uAmbGround;
uniform vec3 uFogColour;
uniform sampler2DShadow uShadowMap;
uniform mat4 uLightVP;
uniform int uShadowOn;
uniform vec3 uShadow;
uniform float uNormalBias;

#ifdef FF_ONE_SHADOW_TAP
// One filtered 2 x 2 comparison at the point: the soft edge is a texel wide.
float Lit(vec2 at, float z) {
    return texture(uShadowMap, vec3(at, z));
}
#else
// Four taps, one in each quarter of the disc; each is a filtered 2 x 2 comparison, so the
// penumbra gets sixteen depth tests.
const vec2 kTaps[4] = vec2[](vec2(-0.613, 0.617), vec2(0.645, 0.493), vec2(-0.651, -0.718),
                             vec2(0.422, -0.880));
float Lit(vec2 at, float z) {
    vec2 spread = vec2(uShadow.x * uShadow.y);
    float sum = 0.0;
    for (int i = 0; i < 4; ++i) {
        sum += texture(uShadowMap, vec3(at + kTaps[i] * spread, z));
    }
    return sum * 0.25;
}
#endif

float Shadow(vec3 p, vec3 n) {
    // The light's projection is orthographic: no divide by w.
    vec3 c = (uLightVP * vec4(p + n * uNormalBias, 1.0)).xyz * 0.5 + 0.5;
    float lit = Lit(c.xy, c.z - 0.0004);
    // Past the map (and toward its border) everything is lit.
    vec2 e = abs(c.xy * 2.0 - 1.0);
    float fade = smoothstep(0.8, 1.0, max(e.x, e.y));
    return c.z >= 1.0 ? 1.0 : mix(lit, 1.0, fade);
}

void main() {
    vec3 N = normalize(vNormal);
    if (!gl_FrontFacing) {
        N = -N;
    }
    vec3 albedo = vAlbedo.rgb;
    vec3 toEye = uCameraPos - vWorldPos;
    float d = length(toEye);
    vec3 V = toEye / max(d, 1e-4);
    float ndl = dot(N, uSunDir);
    float lit = 1.0;
    if (uShadowOn == 1 && vReceive > 0.5 && ndl > 0.0) {
        lit = Shadow(vWorldPos, N);
    }
    float diff = max(ndl, 0.0) * mix(1.0 - uShadow.z, 1.0, lit);
    vec3 ambient = mix(uAmbGround, uAmbSky, N.y * 0.5 + 0.5);
    vec3 H = normalize(uSunDir + V);
    float gloss = vEmissive.a;
    // The highlight narrows with gloss from power 16 to 64, by squaring rather than pow.
    float h = max(dot(N, H), 0.0);
    float h2 = h * h;
    float h4 = h2 * h2;
    float h16 = h4 * h4;
    h16 *= h16;
    float h64 = h16 * h16;
    h64 *= h64;
    float specular = mix(h16, h64, gloss) * gloss * 0.45 * lit * step(0.0, ndl);
    float facing = 1.0 - max(dot(N, V), 0.0);
    facing *= facing;
    float rim = facing * facing * 0.22;
    vec3 col = albedo * (ambient + uSunColour * diff) + uSunColour * specular + uAmbSky * rim * (0.35 + albedo);
    col += vEmissive.rgb;
    col = mix(col, uFogColour, FogAt(d));
    // Display gamma of 2: a square root is far cheaper than pow on a software rasteriser.
    oColour = vec4(sqrt(max(col, vec3(0.0))), vAlbedo.a);
}
)";

const char* const kShadowVertex = FF_MESH_INPUTS R"(
uniform mat4 uLightVP;
void main() {
    mat4 model = mat4(iM0, iM1, iM2, iM3);
    vec3 lp;
    vec3 n;
    Surface(model, lp, n);
    gl_Position = uLightVP * (model * vec4(lp, 1.0));
}
)";

const char* const kShadowFragment = R"(
void main() {}
)";

// Spheres and capsules throw the shadow of their outline as the sun sees it. The unit sphere
// under the shape's matrix is an ellipsoid; in the sun's orthographic view its outline is the
// unit circle taken through the lower-triangular square root L of A A^T, A the view's x and y
// rows of the ellipsoid's matrix. A capsule is its cap ellipsoid (see Surface) swept between
// the caps' centres, +-d in the view: its outline is the ellipse's half facing +d moved by +d
// and the other half by -d, the halves meeting where the ellipse's normal is square to d. The
// outline is drawn flat at the centre's depth: every point outside the shape is lit or shadowed
// as by the shape itself.
const char* const kShadowOutlineVertex = R"(
layout(location = 0) in vec3 aPos;  // a corner round the unit circle; z: its cap, 1 or -1 (0 spheres)
layout(location = 3) in vec4 iM0;
layout(location = 4) in vec4 iM1;
layout(location = 5) in vec4 iM2;
layout(location = 6) in vec4 iM3;
uniform mat4 uLightVP;
uniform int uCapsule;
void main() {
    mat4 light = uLightVP * mat4(iM0, iM1, iM2, iM3);
    vec3 S = max(vec3(length(iM0.xyz), length(iM1.xyz), length(iM2.xyz)), vec3(1e-6));
    float r = 0.5 * min(S.x, S.z);
    // The ellipsoid's semi-axes along the shape's y, and half the way between the caps.
    float along = uCapsule == 1 ? r / S.y : 0.5;
    float apart = uCapsule == 1 ? max(S.y - r, 0.0) / S.y : 0.0;
    vec3 x = vec3(0.5 * light[0].x, along * light[1].x, 0.5 * light[2].x);
    vec3 y = vec3(0.5 * light[0].y, along * light[1].y, 0.5 * light[2].y);
    float a = sqrt(max(dot(x, x), 1e-12));
    float b = dot(x, y) / a;
    float c = sqrt(max(dot(y, y) - b * b, 1e-12));
    vec2 d = apart * light[1].xy;
    // The circle turned so its first corner lies where the halves meet: there the normal
    // L^-T u is square to d, that is u to w = L^-1 d.
    vec2 w = vec2(d.x / a, (d.y - b * d.x / a) / c);
    float len = length(w);
    vec2 turn = len > 1e-6 ? vec2(w.y, -w.x) / len : vec2(1.0, 0.0);
    vec2 u = vec2(turn.x * aPos.x - turn.y * aPos.y, turn.y * aPos.x + turn.x * aPos.y);
    vec2 corner = vec2(a * u.x, b * u.x + c * u.y) + aPos.z * d;
    gl_Position = vec4(light[3].xy + corner, light[3].zw);
}
)";

// Boxes throw the shadow of their outline as the sun sees it: the six corners round the one
// nearest the sun, which with the farthest lies inside the outline. Each corner keeps its own
// depth, so the outline runs through the box and the faces toward the sun stay lit.
const char* const kShadowBoxVertex = R"(
layout(location = 0) in vec3 aPos;  // the box's sides the corner lies across from the nearest, 1 each
layout(location = 3) in vec4 iM0;
layout(location = 4) in vec4 iM1;
layout(location = 5) in vec4 iM2;
layout(location = 6) in vec4 iM3;
uniform mat4 uLightVP;
void main() {
    mat4 light = uLightVP * mat4(iM0, iM1, iM2, iM3);
    vec3 nearest = 0.5 - step(0.0, vec3(light[0].z, light[1].z, light[2].z));
    gl_Position = light * vec4(nearest * (1.0 - 2.0 * aPos), 1.0);
}
)";

// Cylinders throw the shadow of their outline as the sun sees it: each cap's rim from where its
// edge runs along the axis round the side away from the other cap, the two halves joined by
// straight sides. Each corner is a point of a rim at its own depth, so the outline runs through
// the cylinder and the faces toward the sun stay lit.
const char* const kShadowCylinderVertex = R"(
layout(location = 0) in vec3 aPos;  // a corner round the unit circle; z: its cap, 1 or -1
layout(location = 3) in vec4 iM0;
layout(location = 4) in vec4 iM1;
layout(location = 5) in vec4 iM2;
layout(location = 6) in vec4 iM3;
uniform mat4 uLightVP;
float Cross(vec2 a, vec2 b) {
    return a.x * b.y - a.y * b.x;
}
void main() {
    mat4 light = uLightVP * mat4(iM0, iM1, iM2, iM3);
    vec3 r0 = 0.5 * light[0].xyz;
    vec3 r2 = 0.5 * light[2].xyz;
    vec2 d = light[1].xy;
    // The rim angle where the rim's edge runs along the axis. The half of the rim after it
    // bulges toward +d while the sun sees the rim turn counter-clockwise, else the half before.
    float sx = Cross(r0.xy, d);
    float sy = Cross(r2.xy, d);
    float start = abs(sx) + abs(sy) > 1e-12 ? atan(sy, sx) : 0.0;
    start += Cross(r0.xy, r2.xy) < 0.0 ? 3.14159265 : 0.0;
    vec2 u = vec2(cos(start) * aPos.x - sin(start) * aPos.y,
                  sin(start) * aPos.x + cos(start) * aPos.y);
    gl_Position = vec4(light[3].xyz + r0 * u.x + r2 * u.y + aPos.z * light[1].xyz, light[3].w);
}
)";

#undef FF_MESH_INPUTS

const char* const kSkyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
in vec2 vNdc;
out vec4 oColour;
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDir;
uniform vec3 uSunColour;
void main() {
    vec4 far = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCameraPos);
    vec3 col;
    if (dir.y >= 0.0) {
        col = mix(uHorizon, uZenith, pow(dir.y, 0.55));
    } else {
        col = mix(uHorizon, uGround, 1.0 - pow(1.0 + dir.y, 6.0));
    }
    float sun = max(dot(dir, uSunDir), 0.0);
    col += uSunColour * (pow(sun, 400.0) * 0.9 + pow(sun, 12.0) * 0.12);
    oColour = vec4(col, 1.0);
}
)";

const char* const kRibbonVertex = FF_FOG R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
layout(location = 3) in float aPattern;
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
out vec2 vUv;
out vec4 vColour;
out float vPattern;
out float vFog;
void main() {
    vUv = aUv;
    vColour = aColour;
    vPattern = aPattern;
    vFog = FogAt(length(aPos - uCameraPos));
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

const char* const kRibbonFragment = R"(
in vec2 vUv;
in vec4 vColour;
in float vPattern;
in float vFog;
out vec4 oColour;
uniform vec3 uFogColourSrgb;
float Band(float d, float w) {
    return 1.0 - smoothstep(-w, w, d);
}
void main() {
    float across = vUv.y * 2.0 - 1.0;
    float aa = fwidth(vUv.y) * 2.0;
    float edge = 1.0 - smoothstep(1.0 - aa * 1.5, 1.0, abs(across));
    float a;
    if (vPattern > 1.5) {
        float x = fract(vUv.x);
        a = Band(abs(x - 0.3) - 0.25, fwidth(vUv.x));
    } else if (vPattern > 0.5) {
        float x = fract(vUv.x);
        float du = fwidth(vUv.x);
        float chevron = abs(x - (0.62 - 0.42 * abs(across))) - 0.16;
        a = max(0.32, Band(chevron, du));
    } else {
        a = 1.0;
    }
    vec3 col = mix(vColour.rgb, uFogColourSrgb, vFog);
    oColour = vec4(col, vColour.a * a * edge);
}
)";

const char* const kParticleVertex = FF_FOG R"(
layout(location = 0) in vec4 iPosSize;
layout(location = 1) in vec4 iColour;
layout(location = 2) in vec4 iMisc;
uniform mat4 uViewProj;
uniform vec3 uCamRight;
uniform vec3 uCamUp;
uniform vec3 uCameraPos;
out vec2 vUv;
out vec4 vColour;
out float vSprite;
out float vAdd;
out float vFog;
void main() {
    vec2 c = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1)) * 2.0 - 1.0;
    vUv = c;
    vec2 q = vec2(c.x * iMisc.z, c.y);
    float s = sin(iMisc.x);
    float k = cos(iMisc.x);
    vec2 r = vec2(q.x * k - q.y * s, q.x * s + q.y * k);
    vec3 wp = iPosSize.xyz + (uCamRight * r.x + uCamUp * r.y) * (iPosSize.w * 0.5);
    vColour = iColour;
    vSprite = iMisc.y;
    vAdd = iMisc.w;
    vFog = FogAt(length(wp - uCameraPos));
    gl_Position = uViewProj * vec4(wp, 1.0);
}
)";

// Sprites are drawn from distance functions; output is premultiplied, and additive sprites
// leave alpha at zero so one blend mode serves both.
const char* const kParticleFragment = R"(
in vec2 vUv;
in vec4 vColour;
in float vSprite;
in float vAdd;
in float vFog;
out vec4 oColour;
uniform vec3 uFogColourSrgb;
void main() {
    float r = length(vUv);
    float a;
    vec3 tint = vec3(1.0);
    if (vSprite < 0.5) {
        a = pow(clamp(1.0 - r, 0.0, 1.0), 1.6);
        tint += vec3(0.6) * pow(clamp(1.0 - r * 2.2, 0.0, 1.0), 2.0);
    } else if (vSprite < 1.5) {
        vec2 p = abs(vUv);
        float rays = max(0.0, 1.0 - p.x * 7.0 - p.y * 0.9) + max(0.0, 1.0 - p.y * 7.0 - p.x * 0.9);
        float core = pow(clamp(1.0 - r * 1.8, 0.0, 1.0), 2.0);
        a = clamp(rays + core, 0.0, 1.0);
        tint += vec3(0.5) * core;
    } else if (vSprite < 2.5) {
        float wobble = 0.12 * sin(atan(vUv.y, vUv.x) * 5.0 + vColour.a * 3.0);
        a = smoothstep(1.0, 0.35, r + wobble) * 0.9;
        tint *= 0.9 + 0.18 * vUv.y;
    } else if (vSprite < 3.5) {
        a = 1.0 - smoothstep(0.0, 0.16, abs(r - 0.72));
    } else {
        a = clamp(1.0 - abs(vUv.x) - abs(vUv.y) * 2.2, 0.0, 1.0);
        a = sqrt(a);
        tint += vec3(0.4) * a;
    }
    vec3 col = mix(min(vColour.rgb * tint, vec3(1.0)), uFogColourSrgb, vFog);
    float alpha = a * vColour.a;
    if (alpha < 0.004) {
        discard;
    }
    oColour = vec4(col * alpha, alpha * (1.0 - vAdd));
}
)";

const char* const kPostVertex = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The finishing pass grades the scene (and with FF_SMOOTH defined first smooths its edges)
// at the scene's own resolution. Its variants are separate programs: a software rasteriser runs
// both sides of a branch, so a switched-off path would cost as much as a used one.
// Edge smoothing finds where brightness jumps between neighbours and blends along the edge
// with two to four in-between samples; flat areas keep their own pixel.
const char* const kPostFragment = R"(
in vec2 vUv;
out vec4 oColour;
uniform sampler2D uScene;
uniform vec2 uTexel;
float Luma(vec3 c) {
    return dot(c, vec3(0.299, 0.587, 0.114));
}
#ifdef FF_SMOOTH
uniform ivec2 uLastTexel;
// A whole texel, the edge one past the border: cheaper than a filtered fetch on a software
// rasteriser, and what a filtered fetch at a texel's centre returns.
vec3 Texel(ivec2 p) {
    return texelFetch(uScene, clamp(p, ivec2(0), uLastTexel), 0).rgb;
}
vec3 Smoothed(vec2 uv) {
    ivec2 at = ivec2(gl_FragCoord.xy);
    vec3 centre = Texel(at);
    float lM = Luma(centre);
    float lNW = Luma(Texel(at + ivec2(-1, 1)));
    float lNE = Luma(Texel(at + ivec2(1, 1)));
    float lSW = Luma(Texel(at + ivec2(-1, -1)));
    float lSE = Luma(Texel(at + ivec2(1, -1)));
    float lMin = min(lM, min(min(lNW, lNE), min(lSW, lSE)));
    float lMax = max(lM, max(max(lNW, lNE), max(lSW, lSE)));
    if (lMax - lMin < max(0.06, lMax * 0.15)) {
        return centre;
    }
    // Along the edge: across the brightness gradient.
    vec2 dir = vec2((lSW + lSE) - (lNW + lNE), (lNE + lSE) - (lNW + lSW));
    float reduce = max((lNW + lNE + lSW + lSE) * 0.03125, 1.0 / 128.0);
    dir = clamp(dir / (min(abs(dir.x), abs(dir.y)) + reduce), vec2(-4.0), vec2(4.0)) * uTexel;
    vec3 inner = 0.5 * (texture(uScene, uv - dir / 6.0).rgb + texture(uScene, uv + dir / 6.0).rgb);
    vec3 outer = 0.5 * inner +
                 0.25 * (texture(uScene, uv - dir * 0.5).rgb + texture(uScene, uv + dir * 0.5).rgb);
    float lOuter = Luma(outer);
    return (lOuter < lMin || lOuter > lMax) ? inner : outer;
}
#endif
void main() {
#ifdef FF_SMOOTH
    vec3 c = Smoothed(vUv);
#else
    vec3 c = texture(uScene, vUv).rgb;
#endif
    vec2 d = vUv - 0.5;
    float vignette = 1.0 - dot(d, d) * 0.35;
    c = mix(vec3(Luma(c)), c, 1.08) * vignette;
    oColour = vec4(c, 1.0);
}
)";

// The graded scene scaled up to the window, one filtered read a pixel. A software rasteriser
// draws this for about a quarter less than its own blit, which does the same; as two triangles
// on the same four corners it takes them as one rectangle, a little cheaper again than one
// triangle over the window.
const char* const kScaleUpVertex = R"(
out vec2 vUv;
const vec2 kCorners[6] = vec2[](vec2(0.0, 0.0), vec2(1.0, 0.0), vec2(1.0, 1.0),
                                vec2(0.0, 0.0), vec2(1.0, 1.0), vec2(0.0, 1.0));
void main() {
    vUv = kCorners[gl_VertexID];
    gl_Position = vec4(vUv * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kScaleUpFragment = R"(
in vec2 vUv;
out vec4 oColour;
uniform sampler2D uScene;
void main() {
    oColour = texture(uScene, vUv);
}
)";

#undef FF_FOG

}  // namespace ff::shaders
