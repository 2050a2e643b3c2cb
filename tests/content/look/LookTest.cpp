// The arenas' and karts' looks: what they build headless, and what they look like when drawn
// (skipped without a display). Set BM_LOOK_SHOTS to a folder to keep the pictures.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "content/look/Look.h"
#include "content/look/Sprites.h"
#include "engine/app/GLRenderer.h"
#include "engine/app/Window.h"
#include "engine/core/Engine.h"
#include "engine/render/Animator.h"
#include "engine/render/CameraRig.h"
#include "engine/render/Lighting.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/Camera.h"
#include "tests/support/GLTestWindow.h"
#include "tests/support/TestDoubles.h"

using namespace engine;
namespace look = content::look;

namespace {

// Builds the arenas, karts, drivers, effects and sprites and checks them at two levels. The
// LookTest cases need only a world: they inspect the objects, step the simulation and read back
// states and particles. The sprite test paints into plain memory. The LookDrawnTest cases draw
// through a hidden window, read the frame back and have Measure count pixels by rough colour, so
// they check what kind of thing is visible where, not exact pictures. Both island tests use Hills
// as the ground height.
float Hills(float x, float z) {
    float r = std::sqrt(x * x + z * z);
    // Level at 1 out to radius 30, then down to -0.4 at radius 38, then 0.6 lower per unit until
    // the floor of -4 is met at radius 44.
    float h = r < 30 ? 1.0f : r < 38 ? 1.0f - 1.4f * (r - 30) / 8 : -0.4f - (r - 38) * 0.6f;
    // The hill is added after the floor is applied. It rises 6 above the level ground at (12, 10),
    // to a height of 7, and has all but faded out at the origin.
    return std::max(h, -4.0f) + 6.0f * std::exp(-((x - 12) * (x - 12) + (z - 10) * (z - 10)) / 40.0f);
}

class LookTest : public testsupport::WorldFixture {};

TEST_F(LookTest, IslandFollowsTheGroundAndLeavesTheGameRandomAlone) {
    // The first value after seed 5 is noted and the seed set again. If dressing the island drew
    // even once from the game's generator, the next value would be a later one.
    Random::InitState(5);
    float expected = Random::value();
    Random::InitState(5);
    GameObject& root = GameObject::Create("Island");
    look::IslandLook il;
    il.height = Hills;
    GameObject& sea = look::DressIsland(root, il);
    EXPECT_FLOAT_EQ(Random::value(), expected);

    RenderWorld& rw = RenderWorld::Get();
    ASSERT_NE(rw.sun(), nullptr);
    ASSERT_NE(rw.environment(), nullptr);
    EXPECT_GT(sea.GetComponent<MeshRenderer>()->sharedMaterial()->waveAmplitude, 0.0f);
    Transform* terrain = root.transform().Find("TerrainLook");
    ASSERT_NE(terrain, nullptr);
    Mesh* mesh = terrain->gameObject().GetComponent<MeshRenderer>()->mesh();
    // Checks every 97th vertex as a sample. Mesh positions are compared with Hills directly, which
    // holds because the island is left at the origin.
    for (size_t i = 0; i < mesh->vertices.size(); i += 97) {
        Vector3 p = mesh->vertices[i].position;
        ASSERT_NEAR(p.y, Hills(p.x, p.z), 1e-3f);
    }
}

TEST_F(LookTest, KartPartsAreAllThereAndDriverLeans) {
    GameObject& kart = GameObject::Create("Kart");
    look::KartParts k = look::BuildKartModel(kart.transform(), {});
    for (Transform* t : {k.wheelFrontL, k.wheelFrontR, k.wheelBack, k.steeringWheel, k.characterPos, k.flagPos,
                         k.trailPos, k.boostPosL, k.boostPosR}) {
        ASSERT_NE(t, nullptr);
    }
    for (MeshRenderer* r : {k.meshBody, k.meshBodyLod, k.meshSteeringWheel, k.meshWheelBack, k.meshWheelBackLod,
                            k.meshWheelFrontL, k.meshWheelFrontLLod, k.meshWheelFrontR, k.meshWheelFrontRLod}) {
        ASSERT_NE(r, nullptr);
    }
    // The detailed body shows from the start and the simpler one waits with its object inactive,
    // so the two are not drawn over each other.
    EXPECT_TRUE(k.meshBody->isActiveAndEnabled());
    EXPECT_FALSE(k.meshBodyLod->gameObject().activeInHierarchy());
    // Wheels stand on the ground and turn about their own centres.
    EXPECT_NEAR(k.meshWheelFrontL->bounds().min().y, 0.0f, 0.01f);
    // The middle of the mesh has to sit at the height of the transform that turns it, or the wheel
    // would wobble as it spins.
    EXPECT_NEAR(k.meshWheelFrontL->bounds().center.y, k.wheelFrontL->position().y, 0.01f);

    look::DriverParts d = look::BuildDriver(*k.characterPos, {});
    ASSERT_NE(d.animator, nullptr);
    ASSERT_NE(d.head, nullptr);
    Transform* body = d.root->transform().Find("Body");
    static const int kTurnLeft = Animator::StringToHash("TurnLeft");
    static const int kTurnRight = Animator::StringToHash("TurnRight");
    static const int kJump = Animator::StringToHash("Jump");
    d.animator->SetTrigger(kTurnLeft);
    StepSeconds(0.5f);
    EXPECT_TRUE(d.animator->IsInState("TurnLeft"));
    float leanLeft = body->localEulerAngles().z;
    EXPECT_NEAR(leanLeft, 16.0f, 1.0f);
    // Left is released before right is set, so only one steering trigger is waiting when the jump
    // ends.
    d.animator->ResetTrigger(kTurnLeft);
    d.animator->SetTrigger(kTurnRight);
    // A jump wins over the held steering trigger, then steering takes over again.
    d.animator->SetTrigger(kJump);
    Step();
    EXPECT_TRUE(d.animator->IsInState("Jump"));
    StepSeconds(0.6f);
    EXPECT_TRUE(d.animator->IsInState("TurnRight"));
}

TEST_F(LookTest, EffectsStartTheWayTheGameExpects) {
    GameObject& kart = GameObject::Create("Kart");
    ParticleSystem& flame = look::MakeBoostFlame(kart.transform());
    // The flame must wait for Play, while the puff and the shield below are expected to run as
    // soon as they are made.
    EXPECT_FALSE(flame.isPlaying());
    flame.Play();
    StepSeconds(0.1f);
    EXPECT_GT(flame.particleCount(), 0);
    // Blows out behind the kart.
    Vector3 sum;
    // Velocities are summed, so single particles may stray as long as the flame as a whole moves
    // towards negative z.
    for (const Particle& p : flame.particles()) sum += p.velocity;
    EXPECT_LT(sum.z, 0.0f);

    ParticleSystem& puff = look::MakeDeathPuff(kart.transform());
    Step();
    // More than ten particles after a single step means the puff comes as a burst. Two seconds
    // later it must have stopped by itself.
    EXPECT_GT(puff.particleCount(), 10);
    StepSeconds(2.0f);
    EXPECT_FALSE(puff.isPlaying());
    ParticleSystem& shield = look::MakeShieldCloud(kart.transform());
    EXPECT_TRUE(shield.isPlaying());
    EXPECT_EQ(shield.main.maxParticles, 24);
}

TEST(SpritePainterTest, IconsHaveShapeAndCountdownDigitsDiffer) {
    // The digits have to stay the first three entries, because the comparisons after the loop pick
    // them by index.
    const char* names[] = {"countdown_1", "countdown_2", "countdown_3", "countdown_go", "heart", "coin", "gem",
                           "energy_drink", "laser", "megaphone", "taco", "toilet_paper", "shield", "star", "lock",
                           "arrow_left", "arrow_right", "close"};
    std::vector<std::vector<uint8_t>> pictures;
    PngImage sheet;
    // Six cells across and four down, 128 pixels each. The 18 names fill three rows, and names
    // beyond 24 would need a taller sheet.
    sheet.width = 128 * 6;
    sheet.height = 128 * 4;
    sheet.rgba.assign(static_cast<size_t>(sheet.width) * sheet.height * 4, 255);
    for (size_t i = 0; i < sheet.rgba.size(); i += 4) sheet.rgba[i] = sheet.rgba[i + 1] = sheet.rgba[i + 2] = 60;
    int n = 0;
    for (const char* name : names) {
        std::vector<uint8_t> px;
        ASSERT_TRUE(look::PaintSprite(name, 128, 128, px)) << name;
        int opaque = 0, clear = 0;
        // Starts at 3 to visit the alpha bytes only. Of 16384 pixels, more than 819 must be nearly
        // opaque and more than 1638 nearly clear.
        for (size_t i = 3; i < px.size(); i += 4) {
            opaque += px[i] > 250;
            clear += px[i] < 5;
        }
        EXPECT_GT(opaque, 128 * 128 / 20) << name << " is nearly empty";
        EXPECT_GT(clear, 128 * 128 / 10) << name << " has no outline against the background";
        pictures.push_back(px);
        // Cells fill row by row: icon 7 lands in column 1 of row 1, at pixel (128, 128).
        int ox = (n % 6) * 128, oy = (n / 6) * 128;
        for (int y = 0; y < 128; ++y) {
            for (int x = 0; x < 128; ++x) {
                const uint8_t* src = &px[(static_cast<size_t>(y) * 128 + x) * 4];
                uint8_t* dst = &sheet.rgba[(static_cast<size_t>(oy + y) * sheet.width + ox + x) * 4];
                // Blends the icon over the grey by its alpha. The products are computed as int, so
                // they do not overflow a byte before the division.
                for (int k = 0; k < 3; ++k) dst[k] = static_cast<uint8_t>((src[k] * src[3] + dst[k] * (255 - src[3])) / 255);
            }
        }
        ++n;
    }
    EXPECT_NE(pictures[0], pictures[1]);
    EXPECT_NE(pictures[1], pictures[2]);
    // Anything unknown is a tintable panel: opaque and light all over its middle.
    std::vector<uint8_t> panel;
    ASSERT_TRUE(look::PaintSprite("SettingsButtonBackground", 200, 60, panel));
    // Row 30, column 100 is the middle of the 200 by 60 panel.
    const uint8_t* mid = &panel[(static_cast<size_t>(30) * 200 + 100) * 4];
    EXPECT_EQ(mid[3], 255);
    EXPECT_GT(mid[0], 200);
    std::vector<uint8_t> none;
    // A known name is still refused when the width is zero.
    EXPECT_FALSE(look::PaintSprite("heart", 0, 10, none));
    if (const char* dir = std::getenv("BM_LOOK_SHOTS")) {
        std::string error;
        WritePng((std::filesystem::path(dir) / "sprites.png").string(), sheet, error);
    }
}

// ----- Drawn ----------------------------------------------------------------------------------

struct Stats {
    // Counts of sampled pixels. The classes overlap, so they need not add up to total: a pixel of
    // (60, 200, 220) counts as both sky and cyan.
    int sky = 0, green = 0, sand = 0, red = 0, cyan = 0, dark = 0, total = 0;
};

// Looks at rows y0 up to but not including y1 and takes every second pixel both ways, a quarter of
// them. The top 200 rows of a 1280-pixel-wide picture give a total of 64000.
Stats Measure(const PngImage& img, int y0, int y1) {
    Stats s;
    for (int y = y0; y < y1; y += 2) {
        for (int x = 0; x < img.width; x += 2) {
            const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
            int r = p[0], g = p[1], b = p[2];
            ++s.total;
            // Each test is true or false and adds 1 or 0.
            s.sky += b > 150 && b > r + 20 && g > r;
            s.green += g > r + 25 && g > b + 25;
            s.sand += r > 170 && g > 150 && b < g - 20 && r >= g;
            s.red += r > 120 && r > 2 * g && r > 2 * b;
            s.cyan += g > 150 && b > 150 && r < 110;
            s.dark += r + g + b < 90;
        }
    }
    return s;
}

class LookDrawnTest : public testsupport::WorldFixture {
protected:
    void SetUp() override {
        std::string error;
        // The window comes first because the renderer needs its GL context. Without a window the
        // test is skipped, and TearDown then runs with both pointers still null.
        window = testsupport::OpenHiddenTestWindow(error);
        if (!window) GTEST_SKIP() << error;
        renderer = GLRenderer::Create({}, error);
        ASSERT_TRUE(renderer) << error;
        renderer->SetViewport(1280, 720);
        RenderWorld::Get().SetBackend(renderer.get());
    }
    void TearDown() override {
        // The render world holds a plain pointer to the renderer, so it is detached before the
        // renderer goes. The window is released last, since freeing GL objects needs its context.
        if (RenderWorld* rw = RenderWorld::Find()) rw->SetBackend(nullptr);
        renderer.reset();
        window.reset();
    }
    // A red kart with its driver at the origin and the arena camera behind it.
    void PlaceKartAndCamera() {
        GameObject& kart = GameObject::Create("Kart");
        // Height 1 matches the level ground of Hills at the origin, so the kart stands on the
        // island.
        kart.transform().SetPosition({0, 1.0f, 0});
        look::KartParts k = look::BuildKartModel(kart.transform(), {});
        look::BuildDriver(*k.characterPos, {});
        GameObject& cam = GameObject::Create("Main Camera");
        cam.tag = "MainCamera";
        cam.AddComponent<Camera>();
        look::SetUpFollowCamera(cam).SetTargets(&kart.transform(), &kart.transform());
    }
    PngImage Shoot(const char* name) {
        // A second of steps gives the camera time to settle behind the kart and leaves a drawn
        // frame to read.
        StepSeconds(1.0f);
        PngImage img = renderer->ReadPixels();
        if (const char* dir = std::getenv("BM_LOOK_SHOTS")) {
            std::string error;
            WritePng((std::filesystem::path(dir) / name).string(), img, error);
        }
        return img;
    }
    // Declared before the renderer, so it is also destroyed after it.
    std::unique_ptr<GameWindow> window;
    std::unique_ptr<GLRenderer> renderer;
};

TEST_F(LookDrawnTest, IslandShowsSkyGroundAndKart) {
    look::IslandLook il;
    il.height = Hills;
    look::DressIsland(GameObject::Create("Island"), il);
    PlaceKartAndCamera();
    PngImage img = Shoot("island.png");
    ASSERT_EQ(img.width, 1280);
    // The top 200 rows should hold mostly sky, and the lower half the ground and the kart. The red
    // count is of sampled pixels, so 400 stands for about 1600 in the picture.
    Stats top = Measure(img, 0, 200), low = Measure(img, 360, 720);
    EXPECT_GT(top.sky, top.total / 2) << "sky above";
    EXPECT_GT(low.green + low.sand, low.total / 3) << "grass and sand below";
    EXPECT_GT(low.red, 400) << "the red kart in front of the camera";
}

TEST_F(LookDrawnTest, CyberShowsVoidGridAndKart) {
    look::DressCyber(GameObject::Create("Cyber"), {});
    PlaceKartAndCamera();
    PngImage img = Shoot("cyber.png");
    Stats top = Measure(img, 0, 150), low = Measure(img, 360, 720);
    // Dark means the three channels add up to less than 90, so a sky-coloured background would
    // fail here.
    EXPECT_GT(top.dark, top.total * 3 / 4) << "the void above";
    EXPECT_GT(low.cyan, 300) << "grid lines on the platform";
    EXPECT_GT(low.red, 400) << "the red kart in front of the camera";
}

}  // namespace
