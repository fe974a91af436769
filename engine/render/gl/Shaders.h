#pragma once

// Shader sources, written in the common ground of GLSL 3.30 core and GLSL ES 3.00; GlProgram puts
// the version line in front.
namespace engine::shaders {

inline constexpr int kMaxLights = 8;

inline constexpr const char* kSceneVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColour;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColour;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv;
  vColour = aColour;
  gl_Position = uViewProjection * world;
}
)";

// Lit by LIGHTS point lights (0 .. kMaxLights), with their highlights when SHEEN is set, tone-mapped,
// then swallowed by the fog with distance. Both are fixed per program: a loop bound known when
// compiling unrolls with plain uniform reads, where a bound from a uniform costs a software
// rasteriser more than the lights themselves, and it runs the highlight's sums even at no sheen.
// A light's place carries one over its range in w.
inline constexpr const char* kSceneFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColour;
uniform sampler2D uTexture;
uniform vec3 uTint;
uniform float uGlow;
uniform float uGlowStrength;
uniform float uSheen;
uniform float uFogPierce;
uniform vec4 uLightPlace[8];
uniform vec3 uLightColour[8];
uniform vec3 uEye;
uniform vec3 uAmbient;
uniform vec3 uFogColour;
uniform float uFogDensity;
layout(location = 0) out vec4 fragColour;
void main() {
  vec3 albedo = texture(uTexture, vUv).rgb * vColour.rgb * uTint;
  vec3 n = normalize(vNormal);
  vec3 toEye = uEye - vWorld;
  float eyeSquared = max(dot(toEye, toEye), 1e-8);
  float toEyeScale = inversesqrt(eyeSquared);
  float distance = eyeSquared * toEyeScale;
  vec3 light = uAmbient;
#ifdef SHEEN
  vec3 v = toEye * toEyeScale;
  vec3 shine = vec3(0.0);
#endif
  for (int i = 0; i < LIGHTS; ++i) {
    vec3 l = uLightPlace[i].xyz - vWorld;
    float squared = max(dot(l, l), 1e-8);
    float scale = inversesqrt(squared);
    float d = squared * scale;
    l *= scale;
    float reach = clamp(1.0 - d * uLightPlace[i].w, 0.0, 1.0);
    float fall = reach * reach / (1.0 + 0.12 * squared);
    float facing = dot(n, l);
    light += uLightColour[i] * (fall * max(facing * 0.8 + 0.2, 0.0));
#ifdef SHEEN
    // The highlight's power of 20 by squaring: far cheaper than pow() without a GPU.
    float c = max(dot(n, normalize(l + v)), 0.0);
    float c4 = c * c;
    c4 *= c4;
    float c16 = c4 * c4;
    c16 *= c16;
    shine += uLightColour[i] * (fall * c16 * c4 * step(0.0, facing));
#endif
  }
  float glow = clamp(vColour.a + uGlow, 0.0, 1.0);
#ifdef SHEEN
  vec3 lit = albedo * light + shine * uSheen;
#else
  vec3 lit = albedo * light;
#endif
  vec3 colour = mix(lit, albedo * uGlowStrength, glow);
  colour = vec3(1.0) - exp(-colour * 1.6);
  float fogDistance = uFogDensity * distance * (1.0 - uFogPierce);
  float fog = exp(-fogDistance * fogDistance);
  fragColour = vec4(Treated(mix(uFogColour, colour, fog)), 1.0);
}
)";

inline constexpr int kMaxSpills = 2;

// Scenery with its light baked in: each corner carries the share of each of its chunk's lights
// (two sets of four), so the lights' colours times those shares, flicker included, are the light;
// the lights cast by bodies (SPILLS of them, 0 .. kMaxSpills) and the fog are reckoned per corner
// too, on a mesh fine enough for both. A pixel then costs a texture read and the tone map.
inline constexpr const char* kLitSceneryVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColour;
layout(location = 4) in vec4 aWeights0;
layout(location = 5) in vec4 aWeights1;
uniform mat4 uViewProjection;
uniform vec3 uLightColour[8];
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform float uFogDensity;
uniform float uFogPierce;
uniform float uGlow;
uniform float uGlowStrength;
uniform vec3 uTint;
#if SPILLS > 0
uniform vec4 uSpillPlace[SPILLS];
uniform vec3 uSpillColour[SPILLS];
#endif
out vec2 vUv;
out vec3 vShade;
out float vFog;
void main() {
  vec3 light = uAmbient;
  for (int i = 0; i < 4; ++i) light += uLightColour[i] * aWeights0[i] + uLightColour[i + 4] * aWeights1[i];
#if SPILLS > 0
  for (int i = 0; i < SPILLS; ++i) {
    vec3 l = uSpillPlace[i].xyz - aPosition;
    float squared = max(dot(l, l), 1e-8);
    float scale = inversesqrt(squared);
    float reach = clamp(1.0 - squared * scale * uSpillPlace[i].w, 0.0, 1.0);
    float facing = dot(aNormal.xyz, l * scale);
    light += uSpillColour[i] * (reach * reach / (1.0 + 0.12 * squared) * max(facing * 0.8 + 0.2, 0.0));
  }
#endif
  // All that multiplies the texture, with the tone map's scale of 1.6 and the log2(e) that lets the
  // pixel's exp() be a plain exp2().
  float glow = clamp(aColour.a + uGlow, 0.0, 1.0);
  vShade = aColour.rgb * uTint * mix(light, vec3(uGlowStrength), glow) * 2.3083;
  vUv = aUv;
  float fogDistance = uFogDensity * length(uEye - aPosition) * (1.0 - uFogPierce);
  vFog = exp(-fogDistance * fogDistance);
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kLitSceneryFragment = R"(
in vec2 vUv;
in vec3 vShade;
in float vFog;
uniform sampler2D uTexture;
uniform vec3 uFogColour;
layout(location = 0) out vec4 fragColour;
void main() {
  vec3 colour = vec3(1.0) - exp2(-texture(uTexture, vUv).rgb * vShade);
  fragColour = vec4(Treated(mix(uFogColour, colour, vFog)), 1.0);
}
)";

// One triangle over the whole screen, made from the vertex index alone.
inline constexpr const char* kScreenVertex = R"(
out vec2 vUv;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = corner;
#ifdef BACKDROP
  gl_Position = vec4(corner * 2.0 - 1.0, 1.0, 1.0);
#else
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
#endif
}
)";

// The world's picture at this pixel: read as it is when it has the screen's size (SAME_SIZE), where
// a software rasteriser's filtered read costs as much as four plain ones; else filtered. With
// SMOOTH_EDGES (at the screen's size), where the light changes sharply around the pixel it is
// blended with its four neighbours along the edge's run, which softens the stair steps: the
// neighbours are read anyway to find the edge, so the smoothing costs no read more.
inline constexpr const char* kScreenRead = R"(
uniform sampler2D uScene;
vec3 Plain(vec2 uv) {
#ifdef SAME_SIZE
  return texelFetch(uScene, ivec2(gl_FragCoord.xy), 0).rgb;
#else
  return texture(uScene, uv).rgb;
#endif
}
// A texel, the picture's border repeated beyond it as a filtered read would.
vec3 Texel(ivec2 at) { return texelFetch(uScene, clamp(at, ivec2(0), textureSize(uScene, 0) - 1), 0).rgb; }
// The picture `uv` away from the pixel's own place: at the screen's size the nearest texel.
vec3 Shifted(vec2 uv) {
#ifdef SAME_SIZE
  return Texel(ivec2(uv * vec2(textureSize(uScene, 0))));
#else
  return texture(uScene, uv).rgb;
#endif
}
#ifdef SMOOTH_EDGES
float Luma(vec3 colour) { return dot(colour, vec3(0.299, 0.587, 0.114)); }
vec3 Scene(vec2 uv) {
  ivec2 at = ivec2(gl_FragCoord.xy);
  vec3 centre = texelFetch(uScene, at, 0).rgb;
  vec3 up = Texel(at + ivec2(0, 1)), down = Texel(at - ivec2(0, 1));
  vec3 right = Texel(at + ivec2(1, 0)), left = Texel(at - ivec2(1, 0));
  float m = Luma(centre), n = Luma(up), s = Luma(down), e = Luma(right), w = Luma(left);
  float lo = min(m, min(min(n, s), min(e, w)));
  float hi = max(m, max(max(n, s), max(e, w)));
  // The edge runs at right angles to the change: a change up and down blends left and right. The
  // shallower its slant, the further its steps stretch, so the more the blend takes of the row, up
  // to all of it; the two ways together never take more than the whole.
  vec2 run = abs(vec2(s - n, w - e));
  float floorOfRun = max((n + s + e + w) * 0.03125, 0.0078125);
  vec2 reach = min(run / (min(run.x, run.y) + floorOfRun) * 0.3333, vec2(1.0));
  reach /= max(reach.x + reach.y, 1.0);
  vec3 along = centre * (1.0 - reach.x - reach.y) + 0.5 * ((right + left) * reach.x + (up + down) * reach.y);
  return mix(centre, along, step(max(0.0312, hi * 0.125), hi - lo));
}
#else
vec3 Scene(vec2 uv) { return Plain(uv); }
#endif
)";

inline constexpr const char* kCopyFragment = R"(
in vec2 vUv;
layout(location = 0) out vec4 fragColour;
void main() { fragColour = vec4(Lifted(Scene(vUv)), 1.0); }
)";

// The after-treatment of one pixel, put in front of every program that may give it: with TREAT, film
// grain, a dark rim and, from DETAIL 1, a worn colour grade and faint scan lines. Each is a function
// of the pixel's own colour and place, so a world drawn straight to the screen takes it in its own
// shaders (Treated) and needs no screen pass. The grain is an integer hash of the pixel's place moved
// each frame: a few whole-number sums, where a software rasteriser pays more to read even a small
// texture of noise texel by texel. The choices are made when compiling: it runs both sides of a branch.
inline constexpr const char* kTreatment = R"(
// The player's brightness, with LIFT; without it the picture stays as drawn.
#ifdef LIFT
uniform float uLift;
vec3 Lifted(vec3 colour) { return pow(max(colour, vec3(0.0)), vec3(1.0 / (1.0 + uLift))); }
#else
vec3 Lifted(vec3 colour) { return colour; }
#endif
#ifdef TREAT
uniform ivec2 uGrainShift;
uniform float uGrain;
uniform float uVignette;
uniform vec3 uRim;  // the view's centre in pixels, and 0.9 over its height
vec3 Treat(vec3 colour) {
  // The rim darkens as smoothstep(0.95, 0.25, r) of the distance r from the view's centre, in
  // heights; the step's ramp is taken from r squared by a close quadratic, so without a root.
  vec2 fromCentre = (gl_FragCoord.xy - uRim.xy) * uRim.z;
  float q = min(dot(fromCentre, fromCentre), 1.2);
  float t = clamp(1.0622 + q * (-1.795 + q * 0.7092), 0.0, 1.0);
  float shade = 1.0 + uVignette * (t * t * (3.0 - 2.0 * t) - 1.0);
#if DETAIL >= 1
  // A worn grade (0.18 of the way to grey, warmed), and scan lines: two rows lighter, two darker
  // (0.97 +- 0.03 sin(45 degrees)), without a sine.
  shade *= (int(gl_FragCoord.y) & 2) == 0 ? 0.9912 : 0.9488;
  colour = (colour * 0.82 + dot(colour, vec3(0.05382, 0.10566, 0.02052))) * (vec3(1.03, 1.0, 0.9) * shade);
#else
  colour *= shade;
#endif
  // The place as one number (both sides stay under 8192), hashed by two rounds of multiplying.
  uvec2 place = uvec2(ivec2(gl_FragCoord.xy) + uGrainShift);
  uint hash = (place.x | (place.y << 13)) * 0x9e3779b1u;
  hash = (hash ^ (hash >> 16)) * 0x85ebca6bu;
  // Grain, a little weaker on light colours: c + g (0.6 + 0.4 (1 - c)).
  float grain = (float(hash >> 24) * (1.0 / 255.0) - 0.5) * uGrain;
  return colour * (1.0 - 0.4 * grain) + grain;
}
#endif
vec3 Treated(vec3 colour) {
#ifdef TREAT
  return Lifted(Treat(colour));
#else
  return Lifted(colour);
#endif
}
)";

// The after-treatment over a drawn world: at DETAIL 2 with colour fringes toward the edges (two
// more reads of the picture, whole pixels away at the screen's size: the shift grows from none at
// the view's centre to some three pixels at its sides); with WAVER, `uDistortion` makes the picture
// waver.
inline constexpr const char* kEffectFragment = R"(
in vec2 vUv;
uniform float uTime;
uniform float uAberration;
uniform float uDistortion;
layout(location = 0) out vec4 fragColour;
void main() {
  vec2 uv = vUv;
#ifdef WAVER
  uv += vec2(sin(uv.y * 31.0 + uTime * 6.0), cos(uv.x * 27.0 + uTime * 4.3)) * 0.006 * uDistortion;
#endif
#if DETAIL >= 2
  vec2 shift = (uv - 0.5) * (uAberration + uDistortion * 0.01) * 2.0;
  // The fringes as what they change of the pixel's own colour, so an edge smoothed keeps smooth.
  vec3 colour = Scene(uv);
  vec3 plain = Plain(uv);
  colour.rb += vec2(Shifted(uv + shift).r, Shifted(uv - shift).b) - plain.rb;
#else
  vec3 colour = Scene(uv);
#endif
  fragColour = vec4(Lifted(Treat(colour)), 1.0);
}
)";

// What the world leaves undrawn (beyond the fog), treated; drawn last at the far depth, so only
// the pixels nothing covered pay for it.
inline constexpr const char* kBackdropFragment = R"(
uniform vec3 uColour;
layout(location = 0) out vec4 fragColour;
void main() { fragColour = vec4(Treated(uColour), 1.0); }
)";

// On-screen drawing: pictures and text from a texture, or discs and rings shaped in place; uPlacement
// stands the screen somewhere else (ahead of a headset's eye), else it is the identity.
inline constexpr const char* kCanvasVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec2 aShape;
uniform vec2 uScreen;
uniform mat4 uPlacement;
out vec2 vUv;
out vec4 vColour;
out vec2 vShape;
void main() {
  vUv = aUv;
  vColour = aColour;
  vShape = aShape;
  gl_Position = uPlacement * vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kCanvasFragment = R"(
in vec2 vUv;
in vec4 vColour;
in vec2 vShape;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColour;
void main() {
  if (vShape.x > 0.5) {
    float r = length(vUv * 2.0 - 1.0);
    float edge = fwidth(r) * 1.5;
    float outer = 1.0 - smoothstep(1.0 - edge, 1.0, r);
    float inner = vShape.y > 0.0 ? smoothstep(vShape.y - edge, vShape.y, r) : 1.0;
    fragColour = vec4(vColour.rgb, vColour.a * outer * inner);
  } else {
    fragColour = texture(uTexture, vUv) * vColour;
  }
}
)";

// A headset's two eye views, drawn side by side in uScene, through its lenses: each half of the
// screen reads its eye's half pushed out from the lens's centre (barrel distortion), red a little
// nearer and blue a little farther than green by a share growing with the square of the reach (the
// lenses' colour spread undone where it is, so the middle, where panels' text stands, stays sharp);
// past the drawn view it is black.
inline constexpr const char* kLensFragment = R"(
in vec2 vUv;
uniform sampler2D uScene;
uniform vec2 uBarrel;
uniform float uFill;
uniform float uChromatic;
uniform float uAspect;
layout(location = 0) out vec4 fragColour;
float Channel(vec2 lensPoint, float eye, int channel) {
  vec2 local = lensPoint / vec2(uAspect, 1.0) * 0.5 + 0.5;
  vec2 inside = step(vec2(0.0), local) * step(local, vec2(1.0));
  return texture(uScene, vec2((local.x + eye) * 0.5, local.y))[channel] * inside.x * inside.y;
}
void main() {
  float eye = step(0.5, vUv.x);
  vec2 lensPoint = (vec2(vUv.x * 2.0 - eye, vUv.y) - 0.5) * 2.0 * vec2(uAspect, 1.0);
  float r2 = dot(lensPoint, lensPoint);
  vec2 pushed = lensPoint * (1.0 + r2 * (uBarrel.x + r2 * uBarrel.y)) * uFill;
  float spread = uChromatic * r2;
  fragColour = vec4(Channel(pushed * (1.0 - spread), eye, 0), Channel(pushed, eye, 1),
                    Channel(pushed * (1.0 + spread), eye, 2), 1.0);
}
)";

// A picture standing in the world (a panel, the headset's screen controls): a unit square placed by
// uPlacement (view, projection and placement together), its colours already weighed by their alpha.
inline constexpr const char* kPanelVertex = R"(
uniform mat4 uPlacement;
out vec2 vUv;
const vec2 kCorners[6] = vec2[6](vec2(0.0, 0.0), vec2(1.0, 0.0), vec2(1.0, 1.0), vec2(0.0, 0.0), vec2(1.0, 1.0),
                                 vec2(0.0, 1.0));
void main() {
  vUv = kCorners[gl_VertexID];
  gl_Position = uPlacement * vec4(vUv - 0.5, 0.0, 1.0);
}
)";

inline constexpr const char* kPanelFragment = R"(
in vec2 vUv;
uniform sampler2D uPicture;
layout(location = 0) out vec4 fragColour;
void main() { fragColour = texture(uPicture, vUv); }
)";

}  // namespace engine::shaders
