/*
 * Draws UI quads with two GLSL sources: the vertex stage places each quad in pixels and hands its
 * shape, fill, clip and colour data on, and the fragment stage turns that data into coverage and
 * colour. Fragments outside the clip rectangle are dropped first, then, for plain shapes and
 * icons, those outside the fill amount. Coverage comes from signed distances, negative inside, or
 * from the atlas for text and baked icons. The result is written with its colour multiplied by
 * alpha, so blending has to expect premultiplied colour. Neither string holds a #version line, so
 * that line and any FF_UI_ define must go ahead of the text at compile time.
 */
#include "engine/render/UiShaders.h"

namespace ff::shaders {

// The corner comes from gl_VertexID alone: 0 to 3 give (0,0), (1,0), (0,1), (1,1), the order of a
// four-vertex triangle strip, so the attributes must be equal for all four. Size is floored at
// 1e-3 because grow divides by it. For a 100 pixel width, grow is 0.015 and u runs from -0.015 to
// 1.015; vUv is extrapolated equally, so sampling reaches slightly past the atlas rectangle.
// Positions count pixels from the bottom left with y up, matching gl_FragCoord, which the clip
// test compares with iClip. Outputs must keep the names, types and flat qualifiers the fragment
// source declares.
const char* const kUiVertex = R"(
layout(location = 0) in vec4 iFrame;   // origin.xy, axis x
layout(location = 1) in vec4 iFrame2;  // axis y, size in pixels
layout(location = 2) in vec4 iColour;
layout(location = 3) in vec4 iUv;
layout(location = 4) in vec4 iShape;   // kind, radius or shadow offset, sprite, glyph scale
layout(location = 5) in vec4 iFill;    // method, amount, origin, clockwise
layout(location = 6) in vec4 iClip;
uniform vec2 uViewport;
out vec2 vLocal;
out vec2 vUnit;
flat out vec4 vColour;
out vec2 vUv;
flat out vec4 vShape;
flat out vec4 vFill;
flat out vec4 vClip;
flat out vec2 vSize;
flat out vec4 vAccent;
void main() {
    vec2 c = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
    vec2 size = max(iFrame2.zw, vec2(1e-3));
    // Grow the quad by a pixel so edges can fade out smoothly.
    vec2 grow = 1.5 / size;
    vec2 u = mix(-grow, 1.0 + grow, c);
    vec2 p = iFrame.xy + iFrame.zw * u.x + iFrame2.xy * u.y;
    vUnit = u;
    vLocal = (u - 0.5) * size;
    vUv = mix(iUv.xy, iUv.zw, u);
    vColour = iColour;
    vShape = iShape;
    vFill = iFill;
    vClip = iClip;
    vSize = size;
    vAccent = iUv;  // icons carry their second colour where text has its atlas rectangle
    gl_Position = vec4(p / uViewport * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Built once per kind of quad: FF_UI_GLYPH for text, FF_UI_ICON for the icons, FF_UI_BAKED for
// icons copied from their baked pictures, none for the plain shapes. A software rasteriser runs
// every branch of a shader for every pixel, so the text and the large plain panels do not pay for
// the icons' drawing.
const char* const kUiFragment = R"(
in vec2 vLocal;
in vec2 vUnit;
flat in vec4 vColour;
in vec2 vUv;
flat in vec4 vShape;
flat in vec4 vFill;
flat in vec4 vClip;
flat in vec2 vSize;
flat in vec4 vAccent;
out vec4 oColour;
uniform sampler2D uAtlas;
uniform float uAtlasSide;

float sdRoundBox(vec2 p, vec2 b, float r) {
    vec2 q = abs(p) - b + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
float sdBox(vec2 p, vec2 b) {
    vec2 q = abs(p) - b;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0);
}
float sdSegment(vec2 p, vec2 a, vec2 b) {
    vec2 pa = p - a, ba = b - a;
    float h = clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
    return length(pa - ba * h);
}
float sdCircle(vec2 p, vec2 c, float r) {
    return length(p - c) - r;
}
float sdTriangle(vec2 p, vec2 p0, vec2 p1, vec2 p2) {
    vec2 e0 = p1 - p0, e1 = p2 - p1, e2 = p0 - p2;
    vec2 v0 = p - p0, v1 = p - p1, v2 = p - p2;
    vec2 pq0 = v0 - e0 * clamp(dot(v0, e0) / dot(e0, e0), 0.0, 1.0);
    vec2 pq1 = v1 - e1 * clamp(dot(v1, e1) / dot(e1, e1), 0.0, 1.0);
    vec2 pq2 = v2 - e2 * clamp(dot(v2, e2) / dot(e2, e2), 0.0, 1.0);
    float s = sign(e0.x * e2.y - e0.y * e2.x);
    vec2 d = min(min(vec2(dot(pq0, pq0), s * (v0.x * e0.y - v0.y * e0.x)),
                     vec2(dot(pq1, pq1), s * (v1.x * e1.y - v1.y * e1.x))),
                 vec2(dot(pq2, pq2), s * (v2.x * e2.y - v2.y * e2.x)));
    return -sqrt(d.x) * sign(d.y);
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
float sdBolt(vec2 p) {
    vec2 v[6] = vec2[](vec2(0.22, 1.0), vec2(-0.58, -0.08), vec2(-0.04, -0.08),
                       vec2(-0.22, -1.0), vec2(0.6, 0.14), vec2(0.06, 0.14));
    float d = dot(p - v[0], p - v[0]);
    float s = 1.0;
    for (int i = 0, j = 5; i < 6; j = i, i++) {
        vec2 e = v[j] - v[i];
        vec2 w = p - v[i];
        vec2 b = w - e * clamp(dot(w, e) / dot(e, e), 0.0, 1.0);
        d = min(d, dot(b, b));
        bvec3 c = bvec3(p.y >= v[i].y, p.y < v[j].y, e.x * w.y > e.y * w.x);
        if (all(c) || all(not(c))) {
            s *= -1.0;
        }
    }
    return s * sqrt(d);
}

// A layer: fill colour inside distance d, with an outline band of width `line` around it.
vec4 Shape(float d, float px, vec3 fill, vec3 edge, float line) {
    float inside = clamp(0.5 - d / px, 0.0, 1.0);
    float inner = clamp(0.5 - (d + line) / px, 0.0, 1.0);
    return vec4(mix(edge, fill, inner), inside);
}
vec4 Over(vec4 top, vec4 under) {
    float a = top.a + under.a * (1.0 - top.a);
    vec3 c = (top.rgb * top.a + under.rgb * under.a * (1.0 - top.a)) / max(a, 1e-4);
    return vec4(c, a);
}

#ifdef FF_UI_ICON
// The shop's pictures: a garment, a haircut or a pet's face in the item's own colours (the
// image's colour is the main one, the accent its trim or markings), with a darker outline.
vec3 Outline(vec3 main) {
    return dot(main, vec3(0.3, 0.59, 0.11)) < 0.18 ? vec3(0.72, 0.74, 0.8) : main * 0.45;
}
vec4 Layer(float d, float px, vec3 fill) {
    return Shape(d, px, fill, Outline(fill), 0.07);
}
vec4 Flat(float d, float px, vec3 fill) {
    return Shape(d, px, fill, fill, 0.0);
}
float Camo(vec2 p) {
    return sin(p.x * 9.0 + 1.3) * sin(p.y * 7.0 + 0.4) + 0.5 * sin(p.x * 4.0 - p.y * 5.0);
}

vec4 TopIcon(int v, vec2 p, float px, vec3 main, vec3 trim) {
    bool longSleeves = v == 2 || v == 5;
    bool shortSleeves = v == 0 || v == 4;
    float torso = sdRoundBox(p - vec2(0.0, -0.12), vec2(0.48, 0.72), 0.14);
    if (v == 1) {  // tank: deep armholes
        torso = max(torso, -min(sdCircle(p, vec2(-0.62, 0.5), 0.3), sdCircle(p, vec2(0.62, 0.5), 0.3)));
    }
    float sleeves = 1e9;
    if (shortSleeves) {
        sleeves = min(sdSegment(p, vec2(-0.42, 0.42), vec2(-0.78, 0.02)),
                      sdSegment(p, vec2(0.42, 0.42), vec2(0.78, 0.02))) - 0.19;
    } else if (longSleeves) {
        float w = v == 5 ? 0.21 : 0.17;
        sleeves = min(sdSegment(p, vec2(-0.42, 0.42), vec2(-0.74, -0.72)),
                      sdSegment(p, vec2(0.42, 0.42), vec2(0.74, -0.72))) - w;
    }
    float neck = v == 3 || v == 5
                     ? sdTriangle(p, vec2(-0.2, 0.62), vec2(0.2, 0.62), vec2(0.0, 0.2))
                     : sdCircle(p, vec2(0.0, 0.66), 0.2);
    float d = max(min(torso, sleeves), -neck);
    vec4 c = Layer(d, px, main);
    if (v == 2) {  // hood behind the neck, pocket on the belly
        vec4 hood = Layer(max(sdCircle(p, vec2(0.0, 0.62), 0.3), -sdCircle(p, vec2(0.0, 0.56), 0.16)), px, main * 0.8);
        c = Over(hood, c);
        c = Over(Flat(sdRoundBox(p - vec2(0.0, -0.42), vec2(0.28, 0.13), 0.06), px, main * 0.82), c);
    }
    float inside = step(d, -0.07);
    vec3 ink = c.rgb;
    if (v == 0 || v == 4) {  // collar
        ink = mix(ink, trim, inside * step(abs(length(p - vec2(0.0, 0.66)) - 0.25), 0.05));
    }
    if (v == 1) {  // stripes
        ink = mix(ink, trim, inside * step(fract((p.y + 1.0) * 2.5), 0.3));
    }
    if (v == 3) {  // camo
        ink = mix(ink, main * 0.6, inside * step(0.45, Camo(p)));
    }
    if (v == 4) {  // the number
        float seven = min(sdSegment(p, vec2(-0.18, 0.18), vec2(0.18, 0.18)),
                          sdSegment(p, vec2(0.18, 0.18), vec2(-0.04, -0.45))) - 0.07;
        ink = mix(ink, trim, inside * clamp(0.5 - seven / px, 0.0, 1.0));
    }
    if (v == 5) {  // lapels and belt
        float lapels = min(sdSegment(p, vec2(-0.2, 0.6), vec2(0.06, -0.2)),
                           sdSegment(p, vec2(0.2, 0.6), vec2(-0.06, -0.2))) - 0.04;
        ink = mix(ink, trim * 0.8, inside * clamp(0.5 - lapels / px, 0.0, 1.0));
        ink = mix(ink, vec3(0.14, 0.12, 0.16), inside * step(abs(p.y + 0.42), 0.08));
    }
    return vec4(ink, c.a);
}

vec4 BottomIcon(int v, vec2 p, float px, vec3 main, vec3 trim) {
    // Leg ends and half widths: shorts, joggers, trunks, cargo, tights, gi trousers.
    float ends[6] = float[](-0.12, -0.86, 0.18, -0.86, -0.86, -0.86);
    float widths[6] = float[](0.26, 0.21, 0.26, 0.25, 0.17, 0.27);
    float w = widths[v];
    float hips = sdRoundBox(p - vec2(0.0, 0.5), vec2(0.56, 0.26), 0.08);
    float legs = min(sdSegment(p, vec2(-0.3, 0.4), vec2(-0.34, ends[v])),
                     sdSegment(p, vec2(0.3, 0.4), vec2(0.34, ends[v]))) - w;
    float d = min(hips, legs);
    vec4 c = Layer(d, px, main);
    float inside = step(d, -0.07);
    vec3 ink = c.rgb;
    // The waistband.
    ink = mix(ink, v == 5 ? vec3(0.14, 0.12, 0.16) : trim, inside * step(abs(p.y - 0.66), 0.06));
    if (v == 1) {  // side stripes and cuffs
        float stripe = min(abs(p.x + 0.34 + w * 0.6), abs(p.x - 0.34 - w * 0.6));
        ink = mix(ink, trim, inside * step(stripe, 0.04) * step(p.y, 0.5));
        ink = mix(ink, trim * 0.85, inside * step(p.y, -0.72));
    }
    if (v == 2) {  // a star on the front
        float star = sdStar5(-(p - vec2(0.0, 0.38)), 0.2, 0.45);
        ink = mix(ink, trim, inside * clamp(0.5 - star / px, 0.0, 1.0));
    }
    if (v == 3) {  // camo and pockets
        ink = mix(ink, main * 0.62, inside * step(0.45, Camo(p)));
        float pockets = min(sdRoundBox(p - vec2(-0.36, -0.2), vec2(0.14, 0.14), 0.03),
                            sdRoundBox(p - vec2(0.36, -0.2), vec2(0.14, 0.14), 0.03));
        ink = mix(ink, main * 0.45, inside * step(abs(pockets), 0.025));
    }
    if (v == 4) {  // flames licking up from the ankles
        float flame = sin(p.x * 30.0) * 0.08 - 0.5;
        ink = mix(ink, trim, inside * step(p.y, flame));
    }
    return vec4(ink, c.a);
}

vec4 HairIcon(int v, vec2 p, float px, vec3 main, vec3 trim) {
    vec3 skinTone = vec3(0.96, 0.78, 0.62);
    float head = min(sdCircle(p, vec2(0.0, -0.15), 0.55),
                     min(sdCircle(p, vec2(-0.56, -0.18), 0.12), sdCircle(p, vec2(0.56, -0.18), 0.12)));
    vec4 c = Shape(head, px, skinTone, skinTone * 0.6, 0.06);
    float eyes = min(sdCircle(p, vec2(-0.2, -0.2), 0.06), sdCircle(p, vec2(0.2, -0.2), 0.06));
    c = Over(Flat(eyes, px, vec3(0.16, 0.12, 0.2)), c);
    float cap = max(sdCircle(p, vec2(0.0, -0.1), 0.6), 0.05 - p.y);
    if (v == 4) {  // afro: a big round cloud behind the head
        c = Over(c, Layer(sdCircle(p, vec2(0.0, 0.12), 0.86), px, main));
        cap = max(sdCircle(p, vec2(0.0, -0.08), 0.62), 0.1 - p.y);
    }
    if (v == 5) {  // mullet: long at the back
        c = Over(c, Layer(sdRoundBox(p - vec2(0.0, -0.3), vec2(0.66, 0.52), 0.3), px, main));
    }
    float hair = cap;
    if (v == 1) {  // spikes
        for (int i = 0; i < 5; ++i) {
            float x = -0.44 + 0.22 * float(i);
            hair = min(hair, sdTriangle(p, vec2(x - 0.16, 0.2), vec2(x + 0.16, 0.2), vec2(x * 1.3, 0.86)));
        }
    }
    if (v == 2) {  // mohawk: a crest over shaved sides
        c = Over(Flat(cap, px, mix(main, skinTone, 0.6)), c);
        hair = sdRoundBox(p - vec2(0.0, 0.42), vec2(0.13, 0.44), 0.12);
    }
    if (v == 3) {  // topknot
        hair = min(hair, sdCircle(p, vec2(0.0, 0.68), 0.22));
    }
    c = Over(Layer(hair, px, main), c);
    if (v == 3) {
        c = Over(Flat(sdRoundBox(p - vec2(0.0, 0.49), vec2(0.14, 0.04), 0.02), px, trim), c);
    }
    return c;
}

vec4 PetIcon(int v, vec2 p, float px, vec3 main, vec3 accent) {
    vec3 ink = vec3(0.16, 0.12, 0.2);
    vec4 c = vec4(0.0);
    if (v == 0) {  // pup: floppy ears
        c = Layer(min(sdRoundBox(p - vec2(-0.6, -0.05), vec2(0.17, 0.36), 0.17),
                      sdRoundBox(p - vec2(0.6, -0.05), vec2(0.17, 0.36), 0.17)), px, main * 0.7);
    } else if (v == 1) {  // kitten: pointed ears
        float ears = min(sdTriangle(p, vec2(-0.58, 0.2), vec2(-0.12, 0.45), vec2(-0.56, 0.86)),
                         sdTriangle(p, vec2(0.58, 0.2), vec2(0.12, 0.45), vec2(0.56, 0.86)));
        c = Layer(ears, px, main);
    } else if (v == 2) {  // bunny: long ears with pink insides
        float ears = min(sdSegment(p, vec2(-0.24, 0.3), vec2(-0.32, 0.92)),
                         sdSegment(p, vec2(0.24, 0.3), vec2(0.32, 0.92)));
        c = Over(Flat(ears - 0.06, px, accent), Layer(ears - 0.14, px, main));
    } else if (v == 4) {  // panda: dark round ears
        c = Layer(min(sdCircle(p, vec2(-0.48, 0.42), 0.2), sdCircle(p, vec2(0.48, 0.42), 0.2)), px, accent);
    } else if (v == 5) {  // dragon: horns
        float horns = min(sdTriangle(p, vec2(-0.42, 0.3), vec2(-0.16, 0.4), vec2(-0.56, 0.92)),
                          sdTriangle(p, vec2(0.42, 0.3), vec2(0.16, 0.4), vec2(0.56, 0.92)));
        c = Layer(horns, px, accent);
    } else if (v == 6) {  // robot: antenna
        c = Over(Layer(sdCircle(p, vec2(0.0, 0.8), 0.12), px, accent),
                 Layer(sdSegment(p, vec2(0.0, 0.4), vec2(0.0, 0.74)) - 0.04, px, main * 0.8));
    }
    float head = v == 6 ? sdRoundBox(p - vec2(0.0, -0.1), vec2(0.62, 0.52), 0.16)
                        : sdCircle(p, vec2(0.0, -0.12), v == 3 ? 0.7 : 0.62);
    c = Over(Layer(head, px, main), c);
    float eyesAt = v == 3 ? 0.0 : -0.05;
    vec2 eyeL = vec2(-0.23, eyesAt), eyeR = vec2(0.23, eyesAt);
    if (v == 4) {  // eye patches
        c = Over(Flat(min(sdCircle(p, eyeL, 0.17), sdCircle(p, eyeR, 0.17)), px, accent), c);
    }
    if (v == 0 || v == 1 || v == 2) {  // muzzle
        c = Over(Flat(sdRoundBox(p - vec2(0.0, -0.36), vec2(0.26, 0.16), 0.16), px, accent), c);
    }
    if (v == 5) {  // snout
        c = Over(Layer(sdRoundBox(p - vec2(0.0, -0.4), vec2(0.3, 0.18), 0.18), px, main * 1.15), c);
    }
    if (v == 3) {  // beak
        c = Over(Layer(sdTriangle(p, vec2(-0.16, -0.14), vec2(0.16, -0.14), vec2(0.0, -0.4)), px, accent), c);
    }
    if (v == 6) {  // glowing eyes and a grille
        c = Over(Flat(min(sdRoundBox(p - eyeL, vec2(0.13, 0.09), 0.04), sdRoundBox(p - eyeR, vec2(0.13, 0.09), 0.04)), px, accent), c);
        c = Over(Flat(sdBox(p - vec2(0.0, -0.36), vec2(0.24, 0.04)), px, ink), c);
        return c;
    }
    vec3 eyeInk = v == 4 ? vec3(0.95) : ink;
    c = Over(Flat(min(sdCircle(p, eyeL, 0.08), sdCircle(p, eyeR, 0.08)), px, eyeInk), c);
    if (v != 3) {
        c = Over(Flat(sdCircle(p, vec2(0.0, -0.26), v == 5 ? 0.05 : 0.07), px, ink), c);
    }
    return c;
}

// Ids from 16 on: six tops, six bottoms, six haircuts, then the seven pets.
vec4 ShopIcon(int id, vec2 p, float px, vec3 main, vec3 accent) {
    if (id < 22) {
        return TopIcon(id - 16, p, px, main, accent);
    }
    if (id < 28) {
        return BottomIcon(id - 22, p, px, main, accent);
    }
    if (id < 34) {
        return HairIcon(id - 28, p, px, main, accent);
    }
    return PetIcon(id - 34, p, px, main, accent);
}

vec4 Sprite(int id, vec2 p, float px) {
    vec3 ink = vec3(0.16, 0.12, 0.2);
    if (id == 4) {  // energy bolt
        float d = sdBolt(p * vec2(1.0, 1.04)) - 0.02;
        vec4 c = Shape(d, px, mix(vec3(1.0, 0.72, 0.1), vec3(1.0, 0.93, 0.35), p.y * 0.5 + 0.5),
                       vec3(0.85, 0.38, 0.05), 0.09);
        return c;
    }
    if (id == 5) {  // gem
        vec2 q = p * vec2(1.0, 1.0) + vec2(0.0, 0.05);
        float top = sdBox(q - vec2(0.0, 0.55), vec2(0.58, 0.25));
        float body = sdTriangle(q, vec2(-0.92, 0.32), vec2(0.92, 0.32), vec2(0.0, -0.9));
        float crown = sdTriangle(q, vec2(-0.92, 0.32), vec2(-0.5, 0.8), vec2(-0.5, 0.32));
        float crown2 = sdTriangle(q, vec2(0.92, 0.32), vec2(0.5, 0.8), vec2(0.5, 0.32));
        float d = min(min(top, body), min(crown, crown2)) - 0.03;
        vec3 base = vec3(0.25, 0.72, 1.0);
        vec3 fill = q.y > 0.32 ? base * 1.25 : (q.x < 0.0 ? base : base * 0.8);
        fill = mix(fill, vec3(1.0), step(abs(q.x + 0.35 + q.y * 0.2), 0.07) * step(q.y, 0.3) * step(-0.3, q.y) * 0.6);
        return Shape(d, px, min(fill, vec3(1.0)), vec3(0.1, 0.3, 0.65), 0.08);
    }
    if (id == 6) {  // fist
        float palm = sdRoundBox(p - vec2(0.0, -0.2), vec2(0.62, 0.58), 0.26);
        float fingers = 1e9;
        for (int i = 0; i < 4; ++i) {
            fingers = min(fingers, sdCircle(p, vec2(-0.45 + 0.3 * float(i), 0.42), 0.2));
        }
        float thumb = sdSegment(p, vec2(-0.55, -0.05), vec2(0.2, -0.2)) - 0.17;
        float d = min(palm, fingers) - 0.02;
        vec4 c = Shape(d, px, vec3(1.0, 0.42, 0.32), vec3(0.6, 0.12, 0.12), 0.09);
        vec4 t = Shape(thumb, px, vec3(1.0, 0.55, 0.42), vec3(0.6, 0.12, 0.12), 0.08);
        float creases = min(min(abs(p.x + 0.3), abs(p.x)), abs(p.x - 0.3));
        c.rgb = mix(c.rgb, vec3(0.6, 0.12, 0.12), clamp(1.0 - creases / (px * 1.5), 0.0, 1.0) * step(0.25, p.y) * step(p.y, 0.6));
        return Over(t, c);
    }
    if (id == 7) {  // coin
        float d = length(p) - 0.94;
        vec4 c = Shape(d, px, vec3(1.0, 0.78, 0.16), vec3(0.78, 0.45, 0.05), 0.1);
        float inner = length(p) - 0.64;
        vec4 ring = Shape(inner, px, vec3(1.0, 0.86, 0.3), vec3(0.85, 0.55, 0.08), 0.06);
        vec4 star = Shape(sdStar5(p * vec2(1.0, -1.0) * -1.0, 0.42, 0.45), px, vec3(0.9, 0.6, 0.1),
                          vec3(0.9, 0.6, 0.1), 0.0);
        return Over(star, Over(ring, c));
    }
    if (id == 8) {  // star
        float d = sdStar5(p * vec2(1.0, -1.0) * -1.0 + vec2(0.0, 0.06), 0.98, 0.48) - 0.03;
        return Shape(d, px, mix(vec3(1.0, 0.7, 0.1), vec3(1.0, 0.9, 0.35), p.y * 0.5 + 0.5),
                     vec3(0.82, 0.42, 0.05), 0.09);
    }
    if (id == 9) {  // arrow
        float shaft = sdBox(p - vec2(-0.3, 0.0), vec2(0.5, 0.19));
        float head = sdTriangle(p, vec2(0.05, -0.72), vec2(0.95, 0.0), vec2(0.05, 0.72));
        float d = min(shaft, head) - 0.04;
        return Shape(d, px, vec3(1.0), ink, 0.08);
    }
    if (id == 10) {  // lock
        float body = sdRoundBox(p - vec2(0.0, -0.32), vec2(0.66, 0.5), 0.14);
        vec2 q = p - vec2(0.0, 0.22);
        float arc = abs(length(q) - 0.4) - 0.12;
        arc = q.y < 0.0 ? abs(abs(q.x) - 0.4) - 0.12 : arc;
        float shackle = max(arc, -p.y - 0.0);
        vec4 s = Shape(shackle, px, vec3(0.78, 0.8, 0.86), vec3(0.3, 0.32, 0.4), 0.07);
        vec4 b = Shape(body, px, vec3(1.0, 0.76, 0.2), vec3(0.7, 0.42, 0.05), 0.08);
        float hole = min(sdCircle(p, vec2(0.0, -0.22), 0.13), sdBox(p - vec2(0.0, -0.42), vec2(0.05, 0.16)));
        vec4 h = Shape(hole, px, vec3(0.45, 0.25, 0.05), vec3(0.45, 0.25, 0.05), 0.0);
        return Over(h, Over(b, s));
    }
    if (id == 11) {  // gear
        float r = length(p);
        float a = atan(p.y, p.x);
        float teeth = clamp(cos(a * 8.0) * 2.2, -1.0, 1.0) * 0.5 + 0.5;
        float d = max(r - (0.72 + 0.2 * teeth), 0.34 - r);
        return Shape(d, px, vec3(0.82, 0.85, 0.92), vec3(0.3, 0.33, 0.42), 0.09);
    }
    if (id == 12) {  // close
        float d = min(sdSegment(p, vec2(-0.58, -0.58), vec2(0.58, 0.58)),
                      sdSegment(p, vec2(-0.58, 0.58), vec2(0.58, -0.58))) - 0.19;
        return Shape(d, px, vec3(1.0), ink, 0.0);
    }
    if (id == 13) {  // play
        float d = sdTriangle(p, vec2(-0.5, -0.78), vec2(0.82, 0.0), vec2(-0.5, 0.78)) - 0.08;
        return Shape(d, px, vec3(1.0), ink, 0.0);
    }
    if (id == 14) {  // hand
        float finger = sdSegment(p, vec2(-0.18, 0.0), vec2(-0.18, 0.72)) - 0.17;
        float palm = sdRoundBox(p - vec2(0.08, -0.42), vec2(0.48, 0.44), 0.22);
        float knuckles = min(sdCircle(p, vec2(0.14, -0.02), 0.16), sdCircle(p, vec2(0.42, -0.06), 0.15));
        float thumb = sdSegment(p, vec2(-0.55, -0.2), vec2(-0.3, -0.42)) - 0.14;
        float d = min(min(finger, palm), min(knuckles, thumb));
        return Shape(d, px, vec3(1.0), ink, 0.1);
    }
    if (id == 15) {  // check
        float d = min(sdSegment(p, vec2(-0.6, 0.0), vec2(-0.15, -0.48)),
                      sdSegment(p, vec2(-0.15, -0.48), vec2(0.65, 0.5))) - 0.16;
        return Shape(d, px, vec3(1.0), ink, 0.0);
    }
    return vec4(1.0);
}
#endif

#if !defined(FF_UI_GLYPH) && !defined(FF_UI_BAKED)
bool Filled() {
    int method = int(vFill.x + 0.5);
    float amount = vFill.y;
    int origin = int(vFill.z + 0.5);  // 0 left, 1 right, 2 bottom, 3 top
    if (method == 1) {
        return origin == 1 ? vUnit.x >= 1.0 - amount : vUnit.x <= amount;
    }
    if (method == 2) {
        return origin == 3 ? vUnit.y >= 1.0 - amount : vUnit.y <= amount;
    }
    if (method == 3) {
        vec2 d = vUnit - 0.5;
        float start = origin == 0 ? 3.14159265 : origin == 1 ? 0.0 : origin == 2 ? -1.5707963 : 1.5707963;
        float a = atan(d.y, d.x) - start;
        // Clockwise sweeps run toward falling angles.
        if (vFill.w > 0.5) {
            a = -a;
        }
        a = mod(a, 6.2831853) / 6.2831853;
        return a <= amount;
    }
    return true;
}
#endif

void main() {
    if (gl_FragCoord.x < vClip.x || gl_FragCoord.y < vClip.y || gl_FragCoord.x > vClip.z ||
        gl_FragCoord.y > vClip.w) {
        discard;
    }
#if !defined(FF_UI_GLYPH) && !defined(FF_UI_BAKED)
    if (!Filled()) {
        discard;
    }
#endif
    vec4 c;
#if defined(FF_UI_GLYPH)
    {
        // Glyph: distance in atlas pixels, scaled to screen pixels.
        float scale = vShape.w;
        float d = (texture(uAtlas, vUv).r - 0.502) * 255.0 / 25.6 * scale;
        float fill = clamp(d + 0.5, 0.0, 1.0);
        c = vec4(vColour.rgb, fill);
        if (vShape.y > 0.0) {
            vec2 off = vec2(0.0, vShape.y) / scale / uAtlasSide;
            float sd = (texture(uAtlas, vUv - off).r - 0.502) * 255.0 / 25.6 * scale;
            float shadow = clamp(sd + 1.2, 0.0, 1.0) * 0.45;
            c = Over(c, vec4(vec3(0.08, 0.06, 0.16), shadow));
        }
        c.a *= vColour.a;
    }
#elif defined(FF_UI_BAKED)
    {
        // An icon's picture baked at about this size, its colour premultiplied: tinted and
        // faded as the icon drawn from its shapes would be.
        vec4 t = texture(uAtlas, vUv);
        c = vec4(t.rgb / max(t.a, 1e-4) * vColour.rgb, t.a * vColour.a);
    }
#elif defined(FF_UI_ICON)
    {
        vec2 hs = vSize * 0.5;
        float k = min(hs.x, hs.y);
        vec2 p = vLocal / k;
        int id = int(vShape.z + 0.5);
        if (id >= 16) {
            c = ShopIcon(id, p, 1.0 / k, vColour.rgb, vAccent.rgb);
            c.a *= vColour.a;
        } else {
            c = Sprite(id, p, 1.0 / k);
            c *= vColour;
        }
    }
#else
    {
        int sprite = int(vShape.z + 0.5);
        vec2 hs = vSize * 0.5;
        if (sprite == 3) {
            // Soft shadow: a blurred rounded rectangle.
            float blur = max(vShape.y, 2.0);
            float d = sdRoundBox(vLocal, hs - blur, blur);
            c = vec4(vColour.rgb, vColour.a * (1.0 - smoothstep(-blur, blur, d)));
        } else {
            float r = sprite == 1 ? min(hs.x, hs.y) : min(vShape.y, min(hs.x, hs.y));
            float d = sdRoundBox(vLocal, hs, r);
            c = vec4(vColour.rgb, vColour.a * clamp(0.5 - d, 0.0, 1.0));
            if (sprite == 2) {
                // Raised button: lit top, darker lip along the bottom edge.
                float lip = max(hs.y * 0.16, 3.0);
                float band = smoothstep(-hs.y + lip + 1.0, -hs.y + lip - 1.0, vLocal.y);
                float gloss = smoothstep(0.0, hs.y, vLocal.y) * 0.18;
                c.rgb = mix(c.rgb * (1.0 + gloss), c.rgb * 0.72, band);
            }
        }
    }
#endif
    if (c.a <= 0.002) {
        discard;
    }
    oColour = vec4(c.rgb * c.a, c.a);
}
)";

}  // namespace ff::shaders
