// The two arenas' looks: the island in a wavy sea with a smoking volcano, and the neon grid
// platform in a starfield void.
#include <algorithm>
#include <cmath>

#include "content/look/Look.h"
#include "content/look/Scatter.h"
#include "engine/core/Transform.h"
#include "engine/render/Animation.h"
#include "engine/render/Lighting.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace content::look {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::MeshBuilder;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kPi = engine::Mathf::PI;

// The position is local to the parent, so the volcano's lava and smoke are placed relative to its
// base, not to the arena.
GameObject& Child(GameObject& parent, const char* name, Vector3 position = {}) {
    GameObject& go = GameObject::Create(name, &parent.transform());
    go.transform().SetLocalPosition(position);
    return go;
}

// A flat ring lying on y = 0 between two radii.
void AddRing(MeshBuilder& b, float inner, float outer, int segments) {
    for (int i = 0; i < segments; ++i) {
        // Both angles come from the index instead of a running sum, so the last quad ends at a
        // full turn and closes the ring without drift.
        float a0 = 2.0f * kPi * i / segments, a1 = 2.0f * kPi * (i + 1) / segments;
        Vector3 i0{std::cos(a0) * inner, 0, std::sin(a0) * inner}, i1{std::cos(a1) * inner, 0, std::sin(a1) * inner};
        Vector3 o0{std::cos(a0) * outer, 0, std::sin(a0) * outer}, o1{std::cos(a1) * outer, 0, std::sin(a1) * outer};
        b.AddQuadFacing(i0, o0, o1, i1, {0, -1, 0});
    }
}

// The point p climbs the trunk: each segment is drawn from it, then moves it to the segment's tip.
// After the loop it is the top of the trunk, where the leaves and the small sphere go.
void AddPalm(MeshBuilder& b, Vector3 base, float height, float lean, float yaw) {
    // A curved trunk of short tilted segments, then a crown of drooping leaves.
    b.SetColor(Color::FromRgb(0x8d6e4a));
    Vector3 p = base;
    const int parts = 5;
    for (int i = 0; i < parts; ++i) {
        // The tilt grows with each part, which makes the curve: a lean of 20 degrees gives 4, 8,
        // 12, 16 and 20. The yaw is shared, so the whole trunk bends one way.
        float tilt = lean * static_cast<float>(i + 1) / parts;
        Quaternion q = Quaternion::Euler(0, yaw, 0) * Quaternion::Euler(tilt, 0, 0);
        float seg = height / parts;
        b.PushTransform(p, q);
        // Each top radius equals the next part's bottom radius (0.20 for the first pair), so the
        // taper has no steps. The extra 5 percent of length makes neighbours overlap and covers
        // the gaps where the tilt changes.
        b.AddCylinder({0, seg * 0.5f, 0}, 0.22f - 0.02f * i, seg * 1.05f, 6, 0.2f - 0.02f * i);
        b.PopTransform();
        p += q * Vector3(0, seg, 0);
    }
    for (int k = 0; k < 7; ++k) {
        b.SetColor(Color::FromRgb(k % 2 ? 0x3fa34d : 0x2e8b3e));
        Quaternion q = Quaternion::Euler(0, yaw + k * 360.0f / 7.0f, 0) * Quaternion::Euler(25.0f, 0, 0);
        b.PushTransform(p, q);
        // The box is centred half its length out, so the leaf starts at the trunk and reaches 2.2
        // outwards. Seven of them stand about 51 degrees apart.
        b.AddBox({0, -0.2f, 1.1f}, {0.55f, 0.06f, 2.2f});
        b.PopTransform();
    }
    b.SetColor(Color::FromRgb(0x6d4c2f));
    b.AddSphere(p + Vector3(0, -0.15f, 0), 0.25f, 4, 6);
}

// Picks a facet's colour from its height above the sea, then its slope. The order of the tests
// matters: sand is decided before the slope is looked at, so a steep bank below 0.45 stays sand
// and only higher ground turns to rock.
Color TerrainColor(Vector3 c, Vector3 n, float seaLevel) {
    float h = c.y - seaLevel;
    // The shade comes from the position, not from the Scatter stream, so recolouring the ground
    // does not move the rocks, islets or clouds.
    float v = Hash2(c.x, c.z);
    if (h < -0.6f) return Color::Lerp(Color::FromRgb(0xc2ab72), Color::FromRgb(0xb39b62), v);
    if (h < 0.45f) return Color::Lerp(Color::FromRgb(0xf0dca2), Color::FromRgb(0xe6cf92), v);
    // For a unit normal this means ground steeper than about 37 degrees.
    if (n.y < 0.8f) return Color::Lerp(Color::FromRgb(0x8a8178), Color::FromRgb(0x756b62), v);
    Color grass = v < 0.33f ? Color::FromRgb(0x5dbb5a) : v < 0.66f ? Color::FromRgb(0x52ad4f) : Color::FromRgb(0x68c463);
    // Grass starts to pale 4 units above the sea and is fully pale at 10; at 7 it is halfway.
    return Color::Lerp(grass, Color::FromRgb(0x8ad27a), engine::Mathf::Clamp01((h - 4.0f) / 6.0f));
}

// A gentle island when the scene gives no height function.
float DefaultHeight(float x, float z, float radius, float beach) {
    // The pieces meet at their borders: 1 up to the radius, down to -0.4 across the beach, then -4
    // after 6 more units. With a beach of 0 the middle branch is never taken, so its division
    // never sees zero.
    float r = std::sqrt(x * x + z * z);
    if (r < radius) return 1.0f;
    if (r < radius + beach) return engine::Mathf::Lerp(1.0f, -0.4f, (r - radius) / beach);
    return engine::Mathf::Lerp(-0.4f, -4.0f, (r - radius - beach) / 6.0f);
}

// Takes the object's present local position into every key, so place the object first; moving it
// later does not change the keys.
void AddSpin(GameObject& go, float seconds, Vector3 axisEuler) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "Spin";
    clip->length = seconds;
    clip->loop = true;
    engine::AnimationTrack track;
    Vector3 rest = go.transform().localPosition();
    // Four keys split the turn into steps of 120 degrees. Each step is under half a turn, so its
    // direction stays clear even when a blend takes the shortest way, and for an axis value of 1
    // the last key matches the first.
    for (int i = 0; i <= 3; ++i) {
        float t = static_cast<float>(i) / 3.0f;
        track.keys.push_back({seconds * t, rest, axisEuler * (360.0f * t), {1, 1, 1}});
    }
    clip->tracks.push_back(std::move(track));
    auto& anim = go.AddComponent<engine::Animation>();
    anim.AddClip(clip);
    anim.playAutomatically = true;
    anim.clip = "Spin";
    anim.Play("Spin");
}

}  // namespace

// Builds the whole island scene under root and returns the sea object. The foam is a child of
// root, not of the sea, so moving the returned object leaves the foam where it is.
GameObject& DressIsland(GameObject& root, const IslandLook& look) {
    const float sea = look.seaLevel;
    // The fallback holds look by reference, so height must not be kept beyond this call.
    auto height = look.height ? look.height : [&look](float x, float z) {
        return DefaultHeight(x, z, look.islandRadius, look.beachWidth);
    };
    // One stream feeds the lava, rocks, islets and clouds in that order. Adding or removing a draw
    // in one of them changes everything placed after it, even with the same seed.
    Scatter rng(look.seed);

    // Sky, fog and sun.
    auto& env = Child(root, "Environment").AddComponent<engine::RenderEnvironment>();
    env.ambient = Color(0.50f, 0.54f, 0.62f);
    env.fog = true;
    // The same colour as the sky's horizon below, so distant sea and islets fade into the sky
    // without an edge. Change both together.
    env.fogColor = Color::FromRgb(0xc4e4f2);
    env.fogStart = 70.0f;
    env.fogEnd = 280.0f;
    env.sky.kind = engine::SkyKind::Gradient;
    env.sky.zenith = Color::FromRgb(0x3b7fd8);
    env.sky.horizon = Color::FromRgb(0xc4e4f2);
    env.sky.ground = Color::FromRgb(0x2f6f8f);
    env.sky.sunSize = 0.012f;
    GameObject& sunObj = Child(root, "Sun");
    sunObj.transform().SetLocalRotation(Quaternion::Euler(50.0f, -35.0f, 0.0f));
    auto& sun = sunObj.AddComponent<engine::Light>();
    sun.color = Color::FromRgb(0xfff1d6);
    sun.intensity = 0.85f;

    // Ground: the arena's own heights, flat-shaded, coloured by height and slope.
    {
        // The margin of 16 keeps ground under the rocks, which are scattered up to 9 units past
        // the beach.
        float extent = look.islandRadius + look.beachWidth + 16.0f;
        // With an extent of 64, a cell size of 2 gives 64 cells a side. A size of 0.5 would ask
        // for 256 and is held to 112, so the cells become about 1.14 wide instead.
        int cells = std::clamp(static_cast<int>(std::ceil(2.0f * extent / std::max(look.terrainCell, 0.5f))), 8, 112);
        engine::TerrainDesc d;
        d.size = {2.0f * extent, 2.0f * extent};
        d.cellsX = d.cellsZ = cells;
        d.height = height;
        d.color = [sea](Vector3 c, Vector3 n) { return TerrainColor(c, n, sea); };
        MeshBuilder b;
        b.AddTerrain(d);
        engine::AddMesh(Child(root, "TerrainLook"), b.Build("IslandTerrain"), Material::Create("Terrain"));
    }

    // Shallow-water foam along the shore.
    {
        MeshBuilder b;
        b.SetColor(Color::white());
        // The default height falls from 1 to -0.4 over the beach and crosses 0 at about 71 percent
        // of it, so for a sea level of 0 the ring lies over the waterline. A custom height
        // function may put its shore elsewhere.
        float shore = look.islandRadius + look.beachWidth * 0.75f;
        AddRing(b, shore - 0.8f, shore + 1.2f, 64);
        auto foam = Material::Create("Foam", Color(1, 1, 1, 0.35f));
        foam->blend = engine::BlendMode::Transparent;
        foam->lit = false;
        foam->waveAmplitude = 0.08f;
        foam->waveLength = 10.0f;
        foam->waveSpeed = 1.4f;
        // Raised slightly above the sea so the two transparent sheets do not lie in the same
        // plane.
        engine::AddMesh(Child(root, "Foam", {0, sea + 0.06f, 0}), b.Build("Foam"), foam);
    }

    // The sea: a wavy see-through sheet reaching to the fog. Its facets come from the waves in
    // the shader, so the grid shares its vertices (a sixth of the vertex work of a faceted one).
    GameObject& seaObj = Child(root, "SeaLook", {0, sea, 0});
    {
        auto mesh = std::make_shared<engine::Mesh>("Sea");
        const int cells = 52;
        // Each cell is 10 units wide, and the sheet ends 260 from the centre, shortly before the
        // fog is full at 280. A smaller sheet would show its edge.
        const float size = 520.0f, step = size / cells;
        for (int j = 0; j <= cells; ++j) {
            for (int i = 0; i <= cells; ++i) {
                mesh->vertices.push_back({{-size * 0.5f + i * step, 0, -size * 0.5f + j * step}, {0, 1, 0}, {}, {}});
            }
        }
        for (int j = 0; j < cells; ++j) {
            for (int i = 0; i < cells; ++i) {
                // A row holds cells + 1 vertices, so the one a row further on is 53 indices away:
                // the first cell uses 0, 1, 53 and 54.
                uint32_t a = static_cast<uint32_t>(j * (cells + 1) + i), b = a + 1, c = a + cells + 1, d = c + 1;
                // Clockwise seen from above, like every outward face.
                mesh->indices.insert(mesh->indices.end(), {a, c, d, a, d, b});
            }
        }
        mesh->MarkChanged();
        auto water = Material::Create("Sea", Color::FromRgb(0x2a8fd6, 0.8f));
        water->blend = engine::BlendMode::Transparent;
        water->waveAmplitude = 0.2f;
        water->waveLength = 11.0f;
        water->waveSpeed = 1.3f;
        engine::AddMesh(seaObj, mesh, water);
    }

    // The volcano with a glowing crater and lava runs, smoking.
    {
        // The base is sunk 2 units below sea level so that waves do not uncover it; the crater
        // therefore stands H - 2 above the sea.
        GameObject& volcano = Child(root, "Volcano", {look.volcanoPosition.x, sea - 2.0f, look.volcanoPosition.z});
        float H = look.volcanoHeight, R = look.volcanoRadius;
        MeshBuilder b;
        const uint32_t bands[3] = {0x7a5a46, 0x634535, 0x4e362a};
        for (int i = 0; i < 3; ++i) {
            float y0 = H * i / 3.0f, y1 = H * (i + 1) / 3.0f;
            // Each band's top radius is the next one's bottom radius: R, 0.74R, 0.48R and 0.22R.
            // The lava disc of 0.2R fits just inside the last.
            float r0 = R * (1.0f - 0.78f * i / 3.0f), r1 = R * (1.0f - 0.78f * (i + 1) / 3.0f);
            b.SetColor(Color::FromRgb(bands[i]));
            b.AddCylinder({0, (y0 + y1) * 0.5f, 0}, r0, y1 - y0, 11, r1);
        }
        engine::AddMesh(volcano, b.Build("Volcano"), Material::Create("VolcanoRock"));

        auto lava = Material::Create("Lava", Color::FromRgb(0xff7a1a));
        lava->lit = false;
        lava->emission = Color(0.9f, 0.3f, 0.02f);
        lava->pulseSpeed = 0.6f;
        lava->fog = false;
        MeshBuilder lb;
        lb.SetColor(Color::white());
        lb.AddCylinder({0, H + 0.05f, 0}, R * 0.2f, 0.3f, 11);
        // Runs of lava down the flank, along the slope.
        float slope = std::atan2(H, R * 0.78f) * engine::Mathf::Rad2Deg;
        for (int k = 0; k < 4; ++k) {
            // The base headings are 40, 123, 206 and 289 degrees. With 15 degrees of jitter either
            // way, neighbouring runs stay at least 53 apart.
            float yaw = 40.0f + k * 83.0f + rng.range(-15.0f, 15.0f);
            // The root is close to the flank's length, since the cone narrows by 0.78R and 0.78
            // squared is about 0.6. A run thus covers 35 to 70 percent of the slope and ends above
            // the foot.
            float len = rng.range(0.35f, 0.7f) * std::sqrt(H * H + R * R * 0.6f);
            // The outer transform turns to the run's heading at crater height; the inner one steps
            // out to the rim and tips downhill. Both must be popped, or the next run would be
            // placed relative to this one.
            lb.PushTransform({0, H, 0}, Quaternion::Euler(0, yaw, 0));
            // Pitched down by the flank's own angle, so the run lies on the slope.
            lb.PushTransform({0, 0, R * 0.2f}, Quaternion::Euler(slope, 0, 0));
            lb.AddBox({0, -0.05f, len * 0.5f}, {rng.range(0.8f, 1.6f), 0.25f, len});
            lb.PopTransform();
            lb.PopTransform();
        }
        engine::AddMesh(Child(volcano, "Lava"), lb.Build("Lava"), lava);

        GameObject& smokeObj = Child(volcano, "Smoke", {0, H + 1.0f, 0});
        // Turns the emitter's forward axis to point straight up.
        smokeObj.transform().SetLocalRotation(Quaternion::Euler(-90, 0, 0));
        auto& smoke = smokeObj.AddComponent<engine::ParticleSystem>();
        smoke.main.startLifetime = {5.0f, 8.0f};
        smoke.main.startSpeed = {1.5f, 3.0f};
        smoke.main.startSize = {3.0f, 5.0f};
        smoke.main.startColor = Color(0.35f, 0.32f, 0.3f, 0.55f);
        smoke.main.startColorB = Color(0.55f, 0.5f, 0.48f, 0.4f);
        // At 6 a second and at most 8 s of life, about 48 puffs are alive, so the cap does not
        // interrupt the column. Raise it along with the rate or the lifetime.
        smoke.main.maxParticles = 60;
        smoke.main.simulationSpace = engine::ParticleSpace::World;
        smoke.emission.rateOverTime = 6.0f;
        smoke.shape.shape = engine::ParticleShape::Cone;
        smoke.shape.angle = 15.0f;
        smoke.shape.radius = R * 0.15f;
        smoke.look.colorOverLifetime = true;
        // Zero alpha at the end lets a puff fade out instead of vanishing while still visible.
        smoke.look.endColor = Color(0.6f, 0.6f, 0.62f, 0.0f);
        smoke.look.endSize = 2.5f;
        smoke.look.blend = engine::BlendMode::Transparent;
    }

    // Rocks along the water's edge, outside the driving area.
    {
        MeshBuilder b;
        for (int i = 0; i < 20; ++i) {
            float a = rng.range(0.0f, 2.0f * kPi);
            float r = rng.range(look.islandRadius + look.beachWidth - 0.5f, look.islandRadius + look.beachWidth + 9.0f);
            float x = std::cos(a) * r, z = std::sin(a) * r;
            float size = rng.range(0.6f, 1.9f);
            b.SetColor(Color::Lerp(Color::FromRgb(0x9e9890), Color::FromRgb(0x6f6962), rng.value()));
            // The centre sits only a fifth of the size above the ground, so the lower part is
            // buried and the rock does not seem to float on a slope. At size 1 and vertical scale
            // 0.7, it reaches 0.5 below and 0.9 above.
            b.PushTransform({x, height(x, z) + size * 0.2f, z}, Quaternion::Euler(rng.range(-15, 15), rng.range(0, 360), 0),
                            {rng.range(0.8f, 1.4f), rng.range(0.5f, 0.9f), 1.0f});
            b.AddSphere({}, size, 4, 6);
            b.PopTransform();
        }
        engine::AddMesh(Child(root, "Rocks"), b.Build("Rocks"), Material::Create("Rock"));
    }

    // Palm islets out in the sea.
    {
        MeshBuilder b;
        float volcanoAngle = std::atan2(look.volcanoPosition.z, look.volcanoPosition.x);
        for (int i = 0; i < 4; ++i) {
            // Counted from the volcano's bearing, the offsets run from 1.1 to 4.85 radians. Even
            // with the jitter, no islet centre comes within 0.9 radians of the volcano on either
            // side, so the view of it stays open.
            float a = volcanoAngle + 1.1f + i * 1.25f + rng.range(-0.2f, 0.2f);
            float r = rng.range(72.0f, 100.0f);
            Vector3 c{std::cos(a) * r, sea - 0.9f, std::sin(a) * r};
            b.SetColor(Color::FromRgb(0xeed7a0));
            // Flattens the sphere into a low mound: a radius of 5 to 8 becomes 1.4 to 2.24 high,
            // and with its centre 0.9 under water the top shows 0.5 to 1.34 above the sea.
            b.PushTransform(c, Quaternion::identity(), {1.0f, 0.28f, 1.0f});
            b.AddSphere({}, rng.range(5.0f, 8.0f), 6, 10);
            b.PopTransform();
            // The cast drops the fraction, so a value of 0.5 gives 1 + 1 = 2 palms.
            int palms = 1 + static_cast<int>(rng.value() * 3.0f);
            for (int p = 0; p < palms; ++p) {
                Vector3 base = c + Vector3(rng.range(-2.5f, 2.5f), 1.6f, rng.range(-2.5f, 2.5f));
                AddPalm(b, base, rng.range(5.0f, 8.0f), rng.range(10.0f, 30.0f), rng.range(0.0f, 360.0f));
            }
        }
        engine::AddMesh(Child(root, "Islets"), b.Build("Islets"), Material::Create("Islets"));
    }

    // Clouds: lumpy white puffs turning slowly overhead.
    {
        GameObject& clouds = Child(root, "Clouds");
        MeshBuilder b;
        b.SetColor(Color::white());
        for (int i = 0; i < 9; ++i) {
            float a = rng.range(0.0f, 2.0f * kPi), r = rng.range(50.0f, 150.0f);
            Vector3 c{std::cos(a) * r, rng.range(32.0f, 44.0f), std::sin(a) * r};
            int puffs = 3 + static_cast<int>(rng.value() * 3.0f);
            for (int p = 0; p < puffs; ++p) {
                b.PushTransform(c + Vector3(rng.range(-6, 6), rng.range(-1, 1.5f), rng.range(-3, 3)), Quaternion::identity(),
                                {1.0f, 0.6f, 1.0f});
                b.AddSphere({}, rng.range(3.0f, 6.0f), 4, 7);
                b.PopTransform();
            }
        }
        auto cloud = Material::Create("Cloud");
        cloud->emission = Color(0.3f, 0.3f, 0.32f);
        // Clouds lie 50 to 150 units out while fog starts at 70, so with fog on the farther ones
        // would take on the sky's colour and fade.
        cloud->fog = false;
        engine::AddMesh(clouds, b.Build("Clouds"), cloud);
        // All clouds are one mesh around the arena's centre, so turning this single object carries
        // them overhead. At 600 s a turn, a cloud 100 units out moves about 1 unit a second.
        AddSpin(clouds, 600.0f, {0, 1, 0});
    }
    return seaObj;
}

// Builds the neon scene around a platform whose top face is at y = 0. The random stream is used
// only by the floating shapes, so the seed changes those and leaves the platform, edges and rings
// as they are.
void DressCyber(GameObject& root, const CyberLook& look) {
    Scatter rng(look.seed);
    auto& env = Child(root, "Environment").AddComponent<engine::RenderEnvironment>();
    env.ambient = Color(0.30f, 0.26f, 0.42f);
    env.fog = true;
    env.fogColor = Color::FromRgb(0x0b0520);
    env.fogStart = 90.0f;
    env.fogEnd = 320.0f;
    env.sky.kind = engine::SkyKind::Starfield;
    env.sky.starDensity = 0.9f;
    GameObject& sunObj = Child(root, "Sun");
    sunObj.transform().SetLocalRotation(Quaternion::Euler(60.0f, 25.0f, 0.0f));
    auto& sun = sunObj.AddComponent<engine::Light>();
    sun.color = Color::FromRgb(0xcdb8ff);
    sun.intensity = 0.8f;

    // The platform: a dark slab whose top glows with a grid.
    {
        MeshBuilder b;
        b.SetColor(Color::white());
        // Centred half its thickness down, which puts the top face at exactly 0.
        b.AddBox({0, -look.thickness * 0.5f, 0}, {look.width, look.thickness, look.depth});
        auto grid = Material::Create("NeonGrid", Color::FromRgb(0x161c3a));
        grid->pattern = engine::SurfacePattern::Grid;
        grid->patternScale = 4.0f;
        grid->patternWidth = 0.08f;
        grid->patternColor = Color::FromRgb(0x00e5ff);
        grid->emission = Color(0.02f, 0.015f, 0.06f);
        engine::AddMesh(Child(root, "PlatformLook"), b.Build("Platform"), grid);
    }

    // Glowing edges round the top and the bottom.
    {
        MeshBuilder b;
        float w = look.width, d = look.depth, t = 0.18f;
        for (float y : {0.03f, -look.thickness}) {
            // The sign of y tells the two passes apart, so the top value must stay above zero to
            // keep its own colour.
            b.SetColor(y > 0 ? Color::FromRgb(0xff2bd6) : Color::FromRgb(0x7c4dff));
            // Each strip is longer by its own thickness, half of it at each end, so the strips
            // meet at the corners without a notch.
            b.AddBox({0, y, d * 0.5f}, {w + t, t, t});
            b.AddBox({0, y, -d * 0.5f}, {w + t, t, t});
            b.AddBox({w * 0.5f, y, 0}, {t, t, d + t});
            b.AddBox({-w * 0.5f, y, 0}, {t, t, d + t});
        }
        engine::AddMesh(Child(root, "Edges"), b.Build("Edges"), Material::Glow("NeonEdge", Color::white()));
    }

    // Two slow rings of light segments around the void.
    for (int ring = 0; ring < 2; ++ring) {
        GameObject& ringObj = Child(root, ring ? "RingHigh" : "RingLow", {0, ring ? 14.0f : -9.0f, 0});
        MeshBuilder b;
        // A platform's corner is at most about 0.71 times its longer side from the centre, so even
        // the factor 0.9 keeps the ring clear of it. For 40 by 40 the corner is at 28.3 and the
        // low ring at 36.
        float radius = std::max(look.width, look.depth) * (ring ? 1.1f : 0.9f);
        const int segments = 48;
        b.SetColor(ring ? Color::FromRgb(0x00e5ff) : Color::FromRgb(0xff2bd6));
        // Steps by two, so 24 of the 48 segments are drawn, with gaps as long as the lights.
        for (int i = 0; i < segments; i += 2) {
            float a = 2.0f * kPi * (i + 0.5f) / segments;
            // A yaw of minus a lines the box's long z axis up with the circle's tangent; at a = 0
            // the box sits on the x axis and points along z.
            b.PushTransform({std::cos(a) * radius, 0, std::sin(a) * radius}, Quaternion::Euler(0, -a * engine::Mathf::Rad2Deg, 0));
            b.AddBox({}, {0.35f, 0.35f, 2.0f * kPi * radius / segments});
            b.PopTransform();
        }
        engine::AddMesh(ringObj, b.Build("Ring"), Material::Glow("RingGlow", Color(1, 1, 1, 0.8f)));
        // The rings turn in opposite directions, the high one in 90 s and the low one in 140 s.
        AddSpin(ringObj, ring ? 90.0f : 140.0f, {0, ring ? 1.0f : -1.0f, 0});
    }

    // Floating shapes in the distance, each turning on its own.
    const uint32_t neon[4] = {0x00e5ff, 0xff2bd6, 0x7c4dff, 0x76ff03};
    for (int i = 0; i < 12; ++i) {
        // Bearings are 0.52 radians apart and move by at most 0.2 each, so neighbours cannot swap
        // or share a bearing.
        float a = 2.0f * kPi * i / 12.0f + rng.range(-0.2f, 0.2f);
        float r = rng.range(55.0f, 110.0f);
        GameObject& shape = Child(root, "Floater", {std::cos(a) * r, rng.range(-14.0f, 26.0f), std::sin(a) * r});
        MeshBuilder b;
        b.SetColor(Color::white());
        float s = rng.range(2.0f, 5.0f);
        // Shape repeats every 3 and colour every 4, so the 12 floaters show each pairing of shape
        // and colour exactly once.
        switch (i % 3) {
            case 0: b.AddSphere({}, s, 2, 4); break;       // an octahedron
            case 1: b.AddCone({0, -s * 0.5f, 0}, s, s * 1.4f, 4); break;
            default: b.AddBox({}, {s, s, s}); break;
        }
        auto m = Material::Create("Floater", Color::FromRgb(0x1a1f3d));
        m->emission = Color::FromRgb(neon[i % 4]) * 0.55f;
        engine::AddMesh(shape, b.Build("Floater"), m);
        AddSpin(shape, rng.range(8.0f, 20.0f), {rng.range(0.2f, 1.0f), 1.0f, 0.0f});
    }

    // Sparks drifting up out of the void.
    GameObject& sparksObj = Child(root, "Sparks", {0, -12.0f, 0});
    sparksObj.transform().SetLocalRotation(Quaternion::Euler(-90, 0, 0));
    auto& sparks = sparksObj.AddComponent<engine::ParticleSystem>();
    sparks.main.startLifetime = {5.0f, 8.0f};
    sparks.main.startSpeed = {1.5f, 3.5f};
    sparks.main.startSize = {0.15f, 0.35f};
    sparks.main.startColor = Color::FromRgb(0x00e5ff);
    sparks.main.startColorB = Color::FromRgb(0xff2bd6);
    // At 40 a second living 5 to 8 s, between 200 and 320 sparks would be alive, so this cap can
    // hold the number down; raising the rate alone may add nothing.
    sparks.main.maxParticles = 260;
    sparks.main.simulationSpace = engine::ParticleSpace::World;
    sparks.emission.rateOverTime = 40.0f;
    sparks.shape.shape = engine::ParticleShape::Box;
    // The emitter is turned to face up, so the box's y side lies along the platform's depth and
    // its thin z side is vertical. Sparks start from a flat sheet 2.2 times the platform's size,
    // so many rise beside it.
    sparks.shape.boxSize = {look.width * 2.2f, look.depth * 2.2f, 1.0f};
    sparks.look.colorOverLifetime = true;
    sparks.look.endColor = Color(0.5f, 0.2f, 1.0f, 0.0f);
}

}  // namespace content::look
