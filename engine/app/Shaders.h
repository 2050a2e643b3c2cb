/*
 * Holds the GLSL bodies for meshes, the sky, the streak overlay and sprites. The mesh pair is
 * varied by preprocessor switches, while the sprite pair picks its look at run time through uMode.
 * Sky and streaks share a vertex stage that needs no vertex buffer: gl_VertexID 0, 1 and 2 give
 * the corners (-1,-1), (3,-1) and (-1,3), one triangle that covers the whole screen. Names passed
 * between linked stages must match, and vertex buffers must follow the attribute locations fixed
 * here.
 */
#pragma once
// Engine-private: the renderer's shader bodies (GLES 3.0 subset; GLCommon adds the version).

namespace engine::shaders {

// ----- Meshes ---------------------------------------------------------------------------------
// Built once per combination of LIT, FOG, GRID, WAVE, TEX and PULSE that the materials use,
// so a plain lit, fogged floor pays for nothing else (the software rasteriser runs every line).
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
uniform vec4 uWave;  // amplitude, length, speed, time
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
#ifdef WAVE
    float k = 6.2831853 / max(uWave.y, 0.01);
    float t = uWave.w * uWave.z;
    w.y += uWave.x * (0.6 * sin(w.x * k + t) + 0.4 * sin((w.z * 0.8 + w.x * 0.35) * k * 1.3 + t * 1.7));
#endif
    vWorld = w.xyz;
    vNormal = uNormalMat * aNormal;
    vColor = aColor;
    vUv = aUv;
    gl_Position = uViewProj * w;
}
)";

// The order matters: texture, light, emission, grid, then fog, so fog also dims emission and grid
// lines. With WAVE the normal comes from screen-space derivatives, because the vertex stage moves
// the surface but leaves the normal alone. The grid measures the distance to the nearest multiple
// of the cell size: with a cell of 2, x = 4.3 gives fract(2.65) - 0.5 = 0.15, times 2 = 0.3. Fog
// depends on distance from the camera: with start 50 and end 150, a point 100 away is half fog.
inline constexpr const char* kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uSunDir;    // the way the light travels
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec2 uFog;       // start, end
uniform vec3 uFogColor;
uniform vec3 uCamPos;
uniform float uPulse;
uniform float uTime;
uniform sampler2D uTex;
uniform vec2 uGrid;      // cell, line width
uniform vec3 uGridColor;
out vec4 fragColor;
void main() {
    vec4 base = vColor * uColor;
#ifdef TEX
    base *= texture(uTex, vUv);
#endif
    vec3 c = base.rgb;
#ifdef LIT
#ifdef WAVE
    // Moving waves: facet normals from the screen-space slopes, turned to the viewer.
    vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
    if (dot(n, uCamPos - vWorld) < 0.0) n = -n;
#else
    vec3 n = normalize(vNormal);
#endif
    float d = max(dot(n, -uSunDir), 0.0);
    float sky = 0.5 + 0.5 * n.y;  // a little more light from above
    c = base.rgb * (uAmbient * (0.75 + 0.25 * sky) + uSunColor * d);
#endif
#ifdef PULSE
    c += uEmission * (0.7 + 0.3 * sin(uTime * uPulse * 6.2831853));
#else
    c += uEmission;
#endif
#ifdef GRID
    vec2 g = abs(fract(vWorld.xz / uGrid.x + 0.5) - 0.5) * uGrid.x;
    float dist = min(g.x, g.y);
    float aa = fwidth(dist) + 1e-4;
    float line = 1.0 - smoothstep(uGrid.y * 0.5, uGrid.y * 0.5 + aa, dist);
    float glow = exp(-dist / max(uGrid.y * 3.0, 1e-3)) * 0.35;
    c += uGridColor * (line + glow);
#endif
#ifdef FOG
    float f = clamp((length(vWorld - uCamPos) - uFog.x) / max(uFog.y - uFog.x, 0.01), 0.0, 1.0);
    c = mix(c, uFogColor, f);
#endif
    fragColor = vec4(c, base.a);
}
)";

// ----- Full-screen passes: sky and the boost look's speed streaks ------------------------------
inline constexpr const char* kFullscreenVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);  // on the far plane: only background pixels pass
}
)";

// Unprojects the far-plane point into a view direction and colours by that alone. For uKind 0 the
// exponents below 1 make the colour leave the horizon quickly, and the sun disc fades in by dot
// product: uSunSize = 0.01 goes from 0.99 to 0.992. Other kinds draw a glowing band and stars. The
// direction times 90 is cut into unit cells, and a cell holds a star when its hash is above 1 -
// 0.06 * uStars, so more stars means a lower threshold; the same hash sets the twinkle's rate and
// phase.
inline constexpr const char* kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInvViewProj;  // rotation only: gives view directions
uniform int uKind;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform float uSunSize;
uniform float uStars;
uniform float uTime;
out vec4 fragColor;
float hash(vec3 p) {
    p = fract(p * 0.3183099 + vec3(0.71, 0.113, 0.419));
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}
void main() {
    vec4 w = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(w.xyz / w.w);
    vec3 c;
    if (uKind == 0) {
        float h = dir.y;
        c = h >= 0.0 ? mix(uHorizon, uZenith, pow(h, 0.55)) : mix(uHorizon, uGround, pow(-h, 0.35));
        float s = dot(dir, uToSun);
        if (uSunSize > 0.0) {
            c += uSunColor * (smoothstep(1.0 - uSunSize, 1.0 - uSunSize * 0.8, s) + 0.25 * pow(max(s, 0.0), 64.0));
        }
    } else {
        c = vec3(0.012, 0.004, 0.035);
        float band = exp(-abs(dir.y - 0.3 * dir.x) * 5.0);
        c += vec3(0.10, 0.02, 0.16) * band + vec3(0.0, 0.05, 0.09) * band * band;
        vec3 p = dir * 90.0;
        vec3 cell = floor(p);
        float h = hash(cell);
        if (h > 1.0 - 0.06 * uStars) {
            float d = length(fract(p) - 0.5);
            float twinkle = 0.6 + 0.4 * sin(uTime * (1.0 + 4.0 * h) + h * 40.0);
            c += vec3(0.8, 0.85, 1.0) * smoothstep(0.22, 0.0, d) * twinkle;
        }
    }
    fragColor = vec4(c, 1.0);
}
)";

// Cuts the picture into lanes by angle around the centre, about 151 of them (2 pi * 24). One hash
// per lane decides whether it has a streak (0.72 and up) and sets its phase and speed. The pattern
// moves outwards, since time lowers run while radius raises it. Nothing shows within a radius of
// 0.45, and alpha stays below 0.45 * uAmount, so the pass needs blending and fades out as uAmount
// nears 0.
inline constexpr const char* kStreakFragment = R"(
in vec2 vNdc;
uniform float uAmount;
uniform float uTime;
uniform float uAspect;
out vec4 fragColor;
float hash1(float n) { return fract(sin(n) * 43758.5453); }
void main() {
    vec2 p = vec2(vNdc.x * uAspect, vNdc.y);
    float r = length(p);
    float a = atan(p.y, p.x);
    float lane = floor(a * 24.0);
    float h = hash1(lane);
    float run = fract(h * 7.0 - uTime * (1.5 + h * 2.0) + r * 0.6);
    float streak = step(0.72, h) * smoothstep(0.45, 1.1, r) * smoothstep(0.0, 0.3, run) * (1.0 - run);
    fragColor = vec4(vec3(1.0), streak * 0.45 * uAmount);
}
)";

// ----- Sprites: particles, lines, world text and the UI ----------------------------------------
inline constexpr const char* kSpriteVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// Mode 1 uses the uv only as a position in the quad: alpha falls with the square, so halfway out
// it is a quarter. Mode 2 reads uv.x as the core's share of the half width. With 0.4 the core is
// solid up to d = 0.32 and ends at 0.4, where the halo takes over at 0.5 and drops to 0 at the
// edge. The max calls keep the divisor above zero for a share of 1 and the smoothstep edges apart
// for a share of 0.
inline constexpr const char* kSpriteFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform int uMode;  // 0 texture, 1 soft dot, 2 glowing line (v across, u = core share)
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
    if (uMode == 1) {
        float d = length(vUv * 2.0 - 1.0);
        float a = clamp(1.0 - d, 0.0, 1.0);
        fragColor = vec4(vColor.rgb, vColor.a * a * a);
    } else if (uMode == 2) {
        float d = abs(vUv.y * 2.0 - 1.0);
        float core = max(vUv.x, 1e-3);
        float inCore = 1.0 - smoothstep(core * 0.8, core, d);
        float halo = pow(max(1.0 - (d - core) / max(1.0 - core, 1e-3), 0.0), 2.0) * 0.5;
        vec3 c = mix(vColor.rgb, vec3(1.0), 0.55 * inCore);
        fragColor = vec4(c, vColor.a * max(inCore, halo));
    } else {
        fragColor = texture(uTex, vUv) * vColor;
    }
}
)";

}  // namespace engine::shaders
