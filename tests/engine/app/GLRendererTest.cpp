// The windowed runtime under a real (or virtual) display: frames drawn offscreen and read back,
// and mouse input reaching the UI. Every test skips when no display or GL 3.3 context opens.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/app/GLRenderer.h"
#include "engine/app/Input.h"
#include "engine/app/RunWindowed.h"
#include "engine/app/Window.h"
#include "engine/core/Engine.h"
#include "engine/render/Lighting.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/WorldText.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "tests/support/GLTestWindow.h"
#include "tests/support/TestDoubles.h"

using namespace engine;

namespace {

// Draws frames with the GL renderer into a hidden window, reads the pixels back, and sends made-up
// SDL events through the window to the UI. The fixture opens the window, creates the renderer and
// registers it as the render world's backend. A drawing test then builds objects, calls Step() to
// run a frame and samples ReadPixels(). An input test queues events, which take effect only when
// PumpEvents() runs. The last test stands apart: it sets up its own platform and world and lets
// RunWindowed drive the whole loop.
struct Rgb {
    int r, g, b;
};

// Rows are stored top first with four bytes per pixel, and alpha is dropped. x and y must lie
// inside the picture. In a 1280 wide picture, (640, 360) is pixel 360 * 1280 + 640 = 461440, so
// its red byte is at 1845760.
Rgb PixelAt(const PngImage& img, int x, int yFromTop) {
    const uint8_t* p = &img.rgba[(static_cast<size_t>(yFromTop) * img.width + x) * 4];
    return {p[0], p[1], p[2]};
}

// Lower-left origin, as the UI places things.
Rgb PixelAtScreen(const PngImage& img, int x, int y) { return PixelAt(img, x, img.height - 1 - y); }

class GLRendererTest : public testsupport::WorldFixture {
protected:
    // The window comes first because the renderer needs its GL context. When no window opens, the
    // skip leaves the renderer null; TearDown still runs and copes with that.
    void SetUp() override {
        std::string error;
        window = testsupport::OpenHiddenTestWindow(error);
        if (!window) GTEST_SKIP() << error;
        RendererSettings settings;
        // Sprites without pixels or a file ask the painter: here, solid cyan.
        settings.paintSprite = [](std::string_view, int w, int h, std::vector<uint8_t>& rgba) {
            // Every byte starts at 255, then the first of each four is cleared, which leaves (0,
            // 255, 255) at full alpha.
            rgba.assign(static_cast<size_t>(w) * h * 4, 255);
            for (size_t i = 0; i < rgba.size(); i += 4) rgba[i] = 0;
            return true;
        };
        renderer = GLRenderer::Create(settings, error);
        ASSERT_TRUE(renderer) << error;
        // The viewport and the reported screen size must agree, because the tests turn UI
        // positions into pixel positions on a 1280 by 720 picture.
        renderer->SetViewport(1280, 720);
        Platform::device().screenWidth = 1280;
        Platform::device().screenHeight = 720;
        RenderWorld::Get().SetBackend(renderer.get());
    }
    // The order matters: the render world holds a plain pointer to the renderer, so it is unhooked
    // before the renderer goes. The renderer goes before the window, whose GL context its
    // resources belong to.
    void TearDown() override {
        if (RenderWorld* rw = RenderWorld::Find()) rw->SetBackend(nullptr);
        renderer.reset();
        window.reset();
    }

    Camera& MakeCamera(Vector3 pos) {
        GameObject& go = GameObject::Create("Main Camera");
        go.tag = "MainCamera";
        go.transform().SetPosition(pos);
        Camera& cam = go.AddComponent<Camera>();
        return cam;
    }

    std::unique_ptr<GameWindow> window;
    std::unique_ptr<GLRenderer> renderer;
};

TEST_F(GLRendererTest, DrawsMeshesSkyAndFacesTowardsTheCameraOnly) {
    MakeCamera({0, 0, -6});
    auto& env = GameObject::Create("env").AddComponent<RenderEnvironment>();
    env.fog = false;
    // Zenith and horizon share one colour and the sun has no size, so the sky is flat and can be
    // sampled anywhere: red 0x20 is 32 and blue 0xd0 is 208.
    env.sky.zenith = Color::FromRgb(0x2050d0);
    env.sky.horizon = Color::FromRgb(0x2050d0);
    env.sky.sunSize = 0.0f;
    // A red box in the middle, and to the left a quad that faces the camera; to the right the
    // same quad turned away, which must not be drawn.
    AddMesh(GameObject::Create("box"), Meshes::Box({2, 2, 2}), Material::Unlit("red", Color::red()));
    GameObject& front = GameObject::Create("front");
    front.transform().SetPosition({-3, 0, 0});
    AddMesh(front, Meshes::Quad({1.5f, 1.5f}), Material::Unlit("green", Color::green()));
    GameObject& back = GameObject::Create("back");
    back.transform().SetPositionAndRotation({3, 0, 0}, Quaternion::Euler(0, 180, 0));
    AddMesh(back, Meshes::Quad({1.5f, 1.5f}), Material::Unlit("green", Color::green()));
    Step();

    PngImage img = renderer->ReadPixels();
    ASSERT_EQ(img.width, 1280);
    ASSERT_EQ(img.height, 720);
    Rgb centre = PixelAt(img, 640, 360);
    EXPECT_GT(centre.r, 240);
    EXPECT_LT(centre.g, 20);
    Rgb sky = PixelAt(img, 20, 20);
    EXPECT_NEAR(sky.b, 0xd0, 6);
    EXPECT_NEAR(sky.r, 0x20, 6);
    // The camera looks along +z: world -x is on the left of the picture.
    int leftX = 640 - static_cast<int>(3.0f / 6.0f / std::tan(30.0f * Mathf::Deg2Rad) * 360.0f);
    // At distance 6 with a half view angle of 30 degrees, x = 3 lands 3 / 6 / tan 30 * 360 = 311.8
    // pixels from the centre, cut to 311. So leftX is 329 and its mirror image is 951.
    int rightX = 1280 - leftX;
    Rgb left = PixelAt(img, leftX, 360), right = PixelAt(img, rightX, 360);
    EXPECT_GT(left.g, 240) << "the quad facing the camera is missing";
    // The sky's own green is 0x50, or 80, so the limit of 100 lets the sky pass but not the green
    // quad, which would read near 255.
    EXPECT_LT(right.g, 100) << "a face turned away was drawn";
    EXPECT_NEAR(right.b, 0xd0, 6);
}

TEST_F(GLRendererTest, BoostLookWidensTheViewAndEasesBack) {
    Camera& cam = MakeCamera({0, 0, -6});
    cam.clearFlags = Camera::ClearFlags::SolidColor;
    cam.backgroundColor = Color::black();
    AddMesh(GameObject::Create("box"), Meshes::Box({2, 2, 2}), Material::Unlit("red", Color::red()));
    // Measures the box by counting the strongly red pixels on the middle row, each true comparison
    // adding one.
    auto redWidth = [&] {
        PngImage img = renderer->ReadPixels();
        int w = 0;
        for (int x = 0; x < img.width; ++x) w += PixelAt(img, x, 360).r > 200;
        return w;
    };
    Step();
    int normal = redWidth();
    EXPECT_GT(normal, 100);
    // Index 1 selects the boost look. Half a second gives the view time to widen; a box 250 pixels
    // wide before would then have to measure less than 225.
    cam.rendererIndex = 1;
    StepSeconds(0.5f);
    int boosted = redWidth();
    EXPECT_LT(boosted, normal * 9 / 10) << "a wider field of view shows the box smaller";
    cam.rendererIndex = 0;
    // A single frame is too short for the view to return fully, so the box must still be narrower
    // than normal. After another half second the width must match exactly.
    Step();
    EXPECT_LT(redWidth(), normal) << "the look eases back, it does not snap";
    StepSeconds(0.5f);
    EXPECT_EQ(redWidth(), normal);
}

TEST_F(GLRendererTest, LightsMeshesByTheSunAndBlendsFog) {
    MakeCamera({0, 0, -6});
    auto& env = GameObject::Create("env").AddComponent<RenderEnvironment>();
    // With black ambient light the sun is the only source, so a face turned away from it reads
    // almost black.
    env.ambient = Color::black();
    env.fog = false;
    GameObject& sun = GameObject::Create("sun");
    auto& light = sun.AddComponent<Light>();
    // Shining along +z: straight onto the faces that look at the camera.
    sun.transform().SetForward({0, 0, 1});
    AddMesh(GameObject::Create("box"), Meshes::Box({2, 2, 2}), Material::Create("white"));
    Step();
    EXPECT_GT(PixelAt(renderer->ReadPixels(), 640, 360).r, 240);

    sun.transform().SetForward({0, 0, -1});  // from behind: the face is in shadow
    Step();
    EXPECT_LT(PixelAt(renderer->ReadPixels(), 640, 360).r, 15);

    // With the light off and ambient black, the box adds no colour of its own. It lies beyond
    // fogEnd at 1, so fog covers it completely and the pixel takes the fog's green.
    light.SetEnabled(false);
    env.fog = true;
    env.fogColor = Color::FromRgb(0x00ff00);
    env.fogStart = 0.0f;
    env.fogEnd = 1.0f;
    Step();
    Rgb fogged = PixelAt(renderer->ReadPixels(), 640, 360);
    EXPECT_GT(fogged.g, 240);
    EXPECT_LT(fogged.r, 15);
}

TEST_F(GLRendererTest, LinesParticlesAndLabelsDraw) {
    Camera& cam = MakeCamera({0, 0, -6});
    cam.clearFlags = Camera::ClearFlags::SolidColor;
    // On a black background, any bright pixel must come from the beam, the particles or the label.
    cam.backgroundColor = Color::black();
    auto& beam = GameObject::Create("beam").AddComponent<LineRenderer>();
    beam.SetPositions({{-3, 0, 0}, {3, 0, 0}});
    beam.startWidth = beam.endWidth = 0.2f;
    beam.startColor = beam.endColor = Color::red();

    GameObject& fx = GameObject::Create("fx");
    fx.transform().SetPosition({0, 1.5f, 0});
    world->BeginBuild();
    auto& ps = fx.AddComponent<ParticleSystem>();
    // Zero speed and a point shape keep the three burst particles at the object's position, where
    // the pixel is read. A rate of 0 adds no others, and a lifetime of 10 seconds far outlasts the
    // one frame.
    ps.main.startSpeed = 0.0f;
    ps.main.startSize = 1.0f;
    ps.main.startLifetime = 10.0f;
    ps.main.startColor = ps.main.startColorB = Color::green();
    ps.emission.rateOverTime = 0.0f;
    ps.emission.bursts = {{0.0f, 3}};
    ps.shape.shape = ParticleShape::Point;
    ps.look.blend = BlendMode::Transparent;
    world->EndBuild();

    GameObject& label = GameObject::Create("label");
    label.transform().SetPosition({0, -1.5f, 0});
    auto& text = label.AddComponent<WorldText>();
    text.text = "Bot 7";
    text.size = 0.8f;
    Step();

    PngImage img = renderer->ReadPixels();
    // Holds for the plane z = 0, which is 6 from the camera: 360 / (6 * tan 30) is about 103.9
    // pixels per metre. The particles at height 1.5 are therefore 155 pixels above the centre.
    float pxPerMetre = 360.0f / (6.0f * std::tan(30.0f * Mathf::Deg2Rad));
    Rgb core = PixelAtScreen(img, 640 + 100, 360);
    EXPECT_GT(core.r, 200) << "the beam";
    Rgb dot = PixelAtScreen(img, 640, 360 + static_cast<int>(1.5f * pxPerMetre));
    EXPECT_GT(dot.g, 150) << "the particles";
    EXPECT_LT(dot.r, 60);
    int white = 0;
    int y0 = 360 - static_cast<int>(1.9f * pxPerMetre), y1 = 360 - static_cast<int>(1.1f * pxPerMetre);
    // Scans x 540 to 739 and y 163 to 245 around the label. Bright pixels are counted because no
    // single position is sure to fall on a glyph.
    for (int y = y0; y < y1; ++y) {
        for (int x = 540; x < 740; ++x) white += PixelAtScreen(img, x, y).g > 200;
    }
    EXPECT_GT(white, 100) << "the label";
}

TEST_F(GLRendererTest, UiDrawsOverTheSceneWithFillsAndText) {
    MakeCamera({0, 0, -6});
    Canvas& canvas = UIFactory::CreateCanvas("HUD");
    // Positions are offsets from the canvas centre at (640, 360), with y upwards, so (0, -200)
    // puts the bar's centre at (640, 160).
    Image& bar = UIFactory::CreateImage("bar", canvas.transform(), {400, 100}, {0, -200});
    bar.color = Color::FromRgb(0xff00ff);
    bar.type = Image::Type::Filled;
    bar.fillMethod = Image::FillMethod::Horizontal;
    // Half of the 400 pixels fills x 440 to 640, so the check at 540 falls inside the fill and the
    // one at 760 outside it.
    bar.SetFillAmount(0.5f);
    Image& dial = UIFactory::CreateImage("dial", canvas.transform(), {200, 200}, {400, 0});
    dial.color = Color::FromRgb(0xffff00);
    dial.type = Image::Type::Filled;
    dial.fillMethod = Image::FillMethod::Radial360;
    dial.SetFillAmount(0.25f);
    dial.fillOrigin = 2;  // from the top, clockwise: the upper right quarter
    Image& icon = UIFactory::CreateImage("icon", canvas.transform(), {64, 64}, {-400, -200});
    // The sprite has only a name and a size, so the fixture's painter supplies its pixels and the
    // icon comes out cyan.
    icon.sprite = Sprite::Create("Sprites/test_icon", 32, 32);
    Text& label = UIFactory::CreateText("label", canvas.transform(), "WWWW", {300, 80}, {-400, 200});
    label.fontSize = 60;
    label.color = Color::white();
    Step();

    PngImage img = renderer->ReadPixels();
    // The bar spans x 440..840 at y 110..210 (the canvas is the reference size); half filled.
    EXPECT_EQ(PixelAtScreen(img, 540, 160).r, 255);
    EXPECT_EQ(PixelAtScreen(img, 540, 160).b, 255);
    EXPECT_LT(PixelAtScreen(img, 760, 160).r, 220) << "the unfilled half shows the sky";
    // The dial's centre is at (1040, 360).
    EXPECT_EQ(PixelAtScreen(img, 1090, 410).g, 255) << "upper right quarter";
    // The dial's yellow has no blue in it, so a high blue value shows that the sky is visible
    // here.
    EXPECT_GT(PixelAtScreen(img, 990, 410).b, 200) << "upper left stays empty";
    EXPECT_GT(PixelAtScreen(img, 1090, 310).b, 200) << "lower right stays empty";
    // The painted sprite, at (240, 160).
    EXPECT_LT(PixelAtScreen(img, 240, 160).r, 10);
    EXPECT_EQ(PixelAtScreen(img, 240, 160).g, 255);
    // Some of the label's pixels are white.
    int white = 0;
    // This is the label's whole rectangle, 300 by 80 around (240, 560), sampled at every second
    // pixel each way: 150 * 40 = 6000 samples.
    for (int x = 90; x < 390; x += 2) {
        for (int y = 520; y < 600; y += 2) {
            Rgb p = PixelAtScreen(img, x, y);
            white += p.r > 230 && p.g > 230 && p.b > 230;
        }
    }
    EXPECT_GT(white, 50);
}

TEST_F(GLRendererTest, MouseTapReachesTheButtonUnderIt) {
    Canvas& canvas = UIFactory::CreateCanvas("Menu");
    Button& button = UIFactory::CreateButton("Play", canvas.transform(), "Play", {200, 80}, {300, -200});
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    Step();

    // The button's centre is at (940, 160) from the lower left, so (940, 560) from the top.
    auto push = [](Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        // Zero marks an ordinary mouse. SDL uses SDL_TOUCH_MOUSEID here for mouse events that it
        // makes from touches.
        e.button.which = 0;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    };
    // Press and release are both queued before the pump, so one call must handle them in order and
    // make a complete click.
    push(SDL_MOUSEBUTTONDOWN, 940, 560);
    push(SDL_MOUSEBUTTONUP, 940, 560);
    ASSERT_TRUE(window->PumpEvents());
    Step();
    EXPECT_EQ(clicks, 1);

    // A tap beside it clicks nothing.
    push(SDL_MOUSEBUTTONDOWN, 600, 560);
    push(SDL_MOUSEBUTTONUP, 600, 560);
    window->PumpEvents();
    // The button spans x 840 to 1040, so the tap at 600 misses it and the count stays at 1.
    EXPECT_EQ(clicks, 1);

    // A key bound to the button presses and releases it like a finger.
    Keyboard::BindToControl(Key::Space, "Menu/Play");
    // Key changes act at once, without a pump or a frame: true presses the button, and false
    // releases it and completes the second click.
    Keyboard::SetKey(Key::Space, true);
    EXPECT_TRUE(button.isPressed());
    Keyboard::SetKey(Key::Space, false);
    EXPECT_EQ(clicks, 2);
    // Bindings are made through static calls rather than on the fixture, so they are dropped here
    // instead of being left for a later test.
    Keyboard::ClearBindings();
}

// Only queues the event; PumpEvents must run before the UI sees it. A height y from the bottom is
// passed as 1 - y / 720: 160 becomes 0.778, which is 560 pixels from the top. The finger id pairs
// a release with its press.
void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;  // fractions of the window, from the top left
    e.tfinger.y = y;
    SDL_PushEvent(&e);
}

TEST_F(GLRendererTest, OneFingerHoldsSteeringWhileAnotherTapsFire) {
    Canvas& canvas = UIFactory::CreateCanvas("HUD");
    Button& steer = UIFactory::CreateButton("SteerLeft", canvas.transform(), "<", {200, 200}, {-500, -200});
    Button& fire = UIFactory::CreateButton("Fire", canvas.transform(), "Fire", {200, 200}, {500, -200});
    int fires = 0, steerUps = 0;
    fire.onClick.AddListener([&] { ++fires; });
    steer.onPointerUp.AddListener([&] { ++steerUps; });
    Step();

    // Screen centres: steer (140, 160), fire (1140, 160) from the lower left.
    PushFinger(SDL_FINGERDOWN, 77, 140.0f / 1280, 1.0f - 160.0f / 720);
    window->PumpEvents();
    EXPECT_TRUE(steer.isPressed());
    // Finger 78 presses and releases within one pump while finger 77 stays down. Its release may
    // end only its own press, so the steering button must see no pointer-up.
    PushFinger(SDL_FINGERDOWN, 78, 1140.0f / 1280, 1.0f - 160.0f / 720);
    PushFinger(SDL_FINGERUP, 78, 1140.0f / 1280, 1.0f - 160.0f / 720);
    window->PumpEvents();
    EXPECT_EQ(fires, 1);
    EXPECT_TRUE(steer.isPressed()) << "the steering finger is still down";
    EXPECT_EQ(steerUps, 0);
    // Only this release, carrying the id of the steering finger, lets go of the steering button.
    PushFinger(SDL_FINGERUP, 77, 140.0f / 1280, 1.0f - 160.0f / 720);
    window->PumpEvents();
    EXPECT_FALSE(steer.isPressed());
    EXPECT_EQ(steerUps, 1);
}

TEST_F(GLRendererTest, TypedTextGoesToTheFocusedField) {
    Canvas& canvas = UIFactory::CreateCanvas("Profile");
    Image& box = UIFactory::CreateImage("Name", canvas.transform(), {300, 60}, {0, 0});
    auto& field = box.gameObject().AddComponent<InputField>();
    std::string ended;
    field.onEndEdit.AddListener([&](const std::string& t) { ended = t; });
    Step();
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 640;
    e.button.y = 360;
    SDL_PushEvent(&e);
    // SDL_PushEvent copies the event into the queue, so the same struct can be changed into the
    // release, keeping its button and position.
    e.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&e);
    window->PumpEvents();
    ASSERT_TRUE(field.isFocused());

    window->PumpEvents();  // starts text entry for the focused field
    SDL_Event t{};
    t.type = SDL_TEXTINPUT;
    // The event holds text in a fixed array; snprintf keeps within its size and ends it with a
    // zero.
    std::snprintf(t.text.text, sizeof t.text.text, "%s", "Kart");
    SDL_PushEvent(&t);
    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    // Characters arrive as text events but editing keys as key events. Both wait in one queue, so
    // Backspace acts after the text and turns "Kart" into "Kar".
    k.key.keysym.scancode = SDL_SCANCODE_BACKSPACE;
    SDL_PushEvent(&k);
    window->PumpEvents();
    EXPECT_EQ(field.text(), "Kar");
    // Return ends the edit, which hands the finished text to onEndEdit.
    k.key.keysym.scancode = SDL_SCANCODE_RETURN;
    SDL_PushEvent(&k);
    window->PumpEvents();
    EXPECT_EQ(ended, "Kar");
    EXPECT_FALSE(Keyboard::GetKey(Key::Backspace)) << "editing keys do not press controls";
}

TEST(RunWindowedTest, ScreenshotRunWritesThePictureAtTheGivenTime) {
    const char* display = std::getenv("DISPLAY");
    // An unset and an empty DISPLAY both count as no display.
    if (!display || !*display) GTEST_SKIP() << "no display (DISPLAY is not set)";
    Platform::Reset();
    // In-memory preferences and a fake clock keep the run independent of stored settings and of
    // the machine's speed.
    Platform::SetPrefs(std::make_shared<testsupport::MemoryKeyValueStore>());
    Platform::SetClock(std::make_shared<testsupport::FakeClock>());
    std::string path = (std::filesystem::temp_directory_path() / "bm_render_shot.png").string();
    // A picture left by an earlier run would let the read at the end succeed even if nothing had
    // been written.
    std::filesystem::remove(path);
    double shotTime = -1.0;
    int quits = 0;
    // The count lives outside the component, because the component is gone with the world by the
    // time it is checked.
    struct QuitCounter : Component {
        int* count = nullptr;
        void OnApplicationQuit() override { ++*count; }
    };
    int status = 0;
    {
        World world;
        WindowedRunOptions o;
        o.window.visible = false;
        o.screenshotPath = path;
        o.screenshotAt = 0.5;
        status = RunWindowed(world, o, [&] {
            GameObject& cam = GameObject::Create("cam");
            cam.tag = "MainCamera";
            cam.AddComponent<Camera>();
            cam.AddComponent<QuitCounter>().count = &quits;
            return true;
        });
        // Read before the scope closes, while the world whose time it is still exists.
        shotTime = Time::timeAsDouble();
    }
    // Comes before the skip and the assertions, since those can leave the test early and would
    // keep the fake clock and preferences in place.
    Platform::Reset();
    if (status == kWindowedNoWindow) GTEST_SKIP() << "no GL window";
    ASSERT_EQ(status, kWindowedOk);
    // 1/180 s is half a frame at 90 frames a second, so stopping one such frame early or late
    // would fail.
    EXPECT_NEAR(shotTime, 0.5, 1.0 / 180.0);
    EXPECT_EQ(quits, 1);
    PngImage img;
    std::string error;
    ASSERT_TRUE(ReadPng(path, img, error)) << error;
    EXPECT_EQ(img.width, 1280);
    EXPECT_EQ(img.height, 720);
    std::filesystem::remove(path);
}

}  // namespace
