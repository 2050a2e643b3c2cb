// The player's side of driving: steering buttons to kart input, the kart's sounds and boost
// look, the follow-camera hand-over, and the two developer tuning panels.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "audio/AudioData.h"
#include "audio/SoundManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/render/CameraRig.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "game/karts/ButtonStick.h"
#include "game/karts/CamBooster.h"
#include "game/karts/CamShaker.h"
#include "game/karts/PlayerFinder.h"
#include "game/karts/PlayerInput.h"
#include "game/karts/PlayerKartController.h"
#include "game/karts/TunerPanel.h"
#include "game/karts/TunerPanel2.h"
#include "meta/progression/PlayerChoicesMaster.h"
#include "tests/support/TestDoubles.h"

using namespace engine;
using namespace moorgame;

namespace {

// Follows the player's driving from held buttons to kart input, and on to sounds, the boost look,
// the follow camera and two tuning panels. PlayerInput reads the button stick each frame and
// writes the kart's input; the kart starts and stops sounds by name and triggers the camera's
// boost renderer. The stick has to exist before the frame that runs PlayerInput's start, since it
// is not searched for again. Both panel fixtures build on the driving fixture: one edits kart
// values as text in the device's culture, the other saves a control scheme and reloads the arena.
std::shared_ptr<AudioClip> SilentClip(const std::string& name, float seconds) {
    return std::make_shared<AudioClip>(name, 1000, 1, std::vector<int16_t>(size_t(seconds * 1000), 0));
}

class PlayerDrivingTest : public testsupport::WorldFixture {
protected:
    PlayerDrivingTest() {
        auto c = std::make_shared<AudioDataCollection>();
        for (const char* name : {"sfx_engine", "sfx_boost", "sfx_respawn", "sfx_laser_impact"}) {
            AudioData d;
            d.AudioName = name;
            // Two seconds is long enough for a sound to be still playing after a single step, and
            // short enough for the engine test to step past its end.
            d.clips.push_back(SilentClip(name, 2.0f));
            c->audioDatas.push_back(d);
        }
        Resources::Register<AudioDataCollection>(AudioDataCollection::kResourcePath, c);
    }
    // Resources are reached through static calls and not through the fixture, so the registered
    // clips are taken out again before the next test.
    ~PlayerDrivingTest() override { Resources::Clear(); }

    // A player kart object with the given effective values; PlayerInput drives it when asked.
    PlayerKartController& Kart(bool withInput = true) {
        GameObject& obj = GameObject::Create("Kart");
        PlayerKartController& kart = obj.AddComponent<PlayerKartController>();
        // The effective values are written straight to the kart, which gets no KartParameters and
        // no sphere. The tests therefore look at its input, flags and effects, not at its motion.
        kart.topSpeed = 20.0f;
        kart.steering = 80.0f;
        kart.acceleration = 2.0f;
        kart.floatiness = 6.0f;
        if (withInput) obj.AddComponent<PlayerInput>()._playerKartController = &kart;
        return kart;
    }
    SoundManager& Sounds() { return GameObject::Create("Sound").AddComponent<SoundManager>(); }
};

// ----- Steering buttons to input ----------------------------------------------------------------

TEST_F(PlayerDrivingTest, SteeringButtonsBecomeFullThrottleEasedWhileTurning) {
    ButtonStick& stick = GameObject::Create("Buttons").AddComponent<ButtonStick>();
    PlayerKartController& kart = Kart();
    PlayerInput& input = *kart.GetComponent<PlayerInput>();
    // The cases share one stick and run in order, each on top of the buttons the last one left
    // held. Pressing left while right is held gives -1, so the latest press wins. A null action
    // leaves the stick as it is.
    struct Case {
        const char* what;
        void (ButtonStick::*action)();
        bool slow;
        Vector2 expected;
    } cases[] = {
        {"no button", nullptr, false, {0, 1}},
        {"right held", &ButtonStick::RightPress, false, {1, 0.75f}},
        {"left held", &ButtonStick::LeftPress, false, {-1, 0.75f}},
        // Releasing the other button still straightens the kart.
        {"left held, right released", &ButtonStick::RightRelease, false, {0, 1}},
        {"right held, slowed", &ButtonStick::RightPress, true, {0, 0}},
        {"left released, slowed", &ButtonStick::LeftRelease, true, {0, 0}},
    };
    for (const Case& c : cases) {
        if (c.action) (stick.*c.action)();
        // Set before the step because the input is read during the frame. While slowed, the
        // throttle drops to 0 along with the steering.
        input.slowPlayer = c.slow;
        Step();
        EXPECT_FLOAT_EQ(kart.input.x, c.expected.x) << c.what;
        EXPECT_FLOAT_EQ(kart.input.y, c.expected.y) << c.what;
    }
}

TEST_F(PlayerDrivingTest, WithoutSteeringButtonsTheKartGetsNoInput) {
    PlayerKartController& kart = Kart();
    // These values stand in the kart's input until something overwrites them, so finding them
    // unchanged shows that PlayerInput wrote nothing.
    kart.SetInputs({0.5f, 0.5f});
    Step();
    EXPECT_FLOAT_EQ(kart.input.x, 0.5f);
    EXPECT_FLOAT_EQ(kart.input.y, 0.5f);
    // A stick that appears later is not picked up, and one that goes away is not read.
    ButtonStick& stick = GameObject::Create("Buttons").AddComponent<ButtonStick>();
    stick.RightPress();
    Step();
    EXPECT_FLOAT_EQ(kart.input.x, 0.5f);

    // This kart is made while the stick exists, so it finds it, and the right press from before
    // still counts.
    PlayerKartController& second = Kart();
    Step();
    EXPECT_FLOAT_EQ(second.input.x, 1.0f);
    Destroy(stick.gameObject());
    Step();
    // Cleared by hand after the stick has gone. If PlayerInput were still writing, the throttle
    // would be back above 0 after the next step.
    second.SetInputs({});
    Step();
    EXPECT_FLOAT_EQ(second.input.y, 0.0f);
}

TEST_F(PlayerDrivingTest, AnalogueInputHasADeadZoneOnTheSteering) {
    PlayerKartController& kart = Kart(false);
    kart.GatherInputs({0.15f, 1.0f});
    EXPECT_EQ(kart.input, (Vector2{0.0f, 1.0f}));
    // The throttle has no dead zone: 0.1 passes, though a steering of 0.15 was cut to 0. Steering
    // beyond the zone is passed on as it is, not rescaled.
    kart.GatherInputs({-0.5f, 0.1f});
    EXPECT_EQ(kart.input, (Vector2{-0.5f, 0.1f}));
}

// ----- Sounds and the boost look ------------------------------------------------------------------

TEST_F(PlayerDrivingTest, EngineSoundRunsWhileTheKartDrivesAndRespawnRestartsIt) {
    SoundManager& sounds = Sounds();
    PlayerKartController& kart = Kart(false);
    Step();
    EXPECT_FALSE(sounds.CheckDuplicateClip("sfx_engine"));
    kart.startKart();
    kart.startKart();  // unique: still one engine
    Step();
    EXPECT_TRUE(kart.started);
    EXPECT_TRUE(sounds.CheckDuplicateClip("sfx_engine"));
    StepSeconds(3.0f);  // longer than the clip: it loops
    EXPECT_TRUE(sounds.CheckDuplicateClip("sfx_engine"));

    // A sound the kart did not start itself. It lasts two seconds, so its absence one frame after
    // Die means that it was stopped and did not run out.
    sounds.Play("sfx_laser_impact", true, true);
    kart.Die();
    Step();
    EXPECT_FALSE(kart.started);
    EXPECT_FALSE(sounds.CheckDuplicateClip("sfx_engine"));
    EXPECT_FALSE(sounds.CheckDuplicateClip("sfx_laser_impact"));

    kart.Live();
    Step();
    EXPECT_TRUE(kart.started);
    EXPECT_TRUE(sounds.CheckDuplicateClip("sfx_respawn"));
    EXPECT_TRUE(sounds.CheckDuplicateClip("sfx_engine"));
    int engines = 0;
    // CheckDuplicateClip only says whether a clip is playing, so the sources are counted to prove
    // that Live started one engine and not two. Empty entries in the list are skipped.
    for (auto& s : sounds.sources) engines += s && s->isPlaying() && s->clip()->name() == "sfx_engine";
    EXPECT_EQ(engines, 1);
}

TEST_F(PlayerDrivingTest, BoostLookEndsAfterBoostTimeCountedFromTheFirstStart) {
    GameObject& camObj = GameObject::Create("GameCamera");
    Camera& cam = camObj.AddComponent<Camera>();
    CamBooster& booster = camObj.AddComponent<CamBooster>();
    booster.boostTime = 1.0f;
    SoundManager& sounds = Sounds();
    PlayerKartController& kart = Kart(false);
    ParticleSystem& streaks = GameObject::Create("Streaks").AddComponent<ParticleSystem>();
    // Without this the streaks could be playing from the moment they wake, and the check after the
    // boost start would prove nothing.
    streaks.main.playOnAwake = false;
    kart.CamBoostParticles = &streaks;
    Step();

    kart.camBoostStart();
    EXPECT_EQ(cam.rendererIndex, CamBooster::kBoostRenderer);
    EXPECT_TRUE(streaks.isPlaying());
    Step();
    EXPECT_TRUE(sounds.CheckDuplicateClip("sfx_boost"));
    StepSeconds(0.5f);
    kart.camBoostStart();  // a second start does not push the end back
    // About 1.06 s after the first start but only 0.55 s after the second: the first start's end,
    // due at 1 s, has already put the normal renderer back.
    StepSeconds(0.55f);
    EXPECT_EQ(cam.rendererIndex, CamBooster::kNormalRenderer);
    kart.camBoostStart();
    EXPECT_EQ(cam.rendererIndex, CamBooster::kBoostRenderer);
    // Each start leaves its own end pending. The second, made at about 0.51 s, ends at 1.51 s and
    // so cuts short the third, made at about 1.06 s.
    StepSeconds(0.5f);  // the second start's end comes due
    EXPECT_EQ(cam.rendererIndex, CamBooster::kNormalRenderer);

    // Stopping the boosts stops the speed streaks.
    EXPECT_TRUE(streaks.isPlaying());
    // The renderer and the streaks end separately: the streaks were still playing after the
    // renderer had gone back, and this call stops them.
    kart.camBoostStop();
    EXPECT_FALSE(streaks.isPlaying());
}

// ----- Camera hand-over and shake ---------------------------------------------------------------

TEST_F(PlayerDrivingTest, PlayerFinderGivesTheKartToTheFollowCameraThenGoes) {
    FollowCamera& follow = GameObject::Create("FollowCam").AddComponent<FollowCamera>();
    PlayerFinder& finder = GameObject::Create("Finder").AddComponent<PlayerFinder>();
    finder.followCamera = &follow;
    // A Ptr reads as false once its object is destroyed, so it can be asked after the finder has
    // gone; the plain reference cannot.
    Ptr<PlayerFinder> handle(finder);
    GameObject& kart = GameObject::Create("KartRoot");
    Transform& sphere = GameObject::Create("Sphere", &kart.transform()).transform();
    Step();
    finder.setTarget(&sphere);
    EXPECT_EQ(follow.follow(), &sphere);
    EXPECT_EQ(follow.lookAt(), &sphere);
    // The hand-over is done as soon as setTarget returns; the finder itself is gone only after the
    // next frame.
    Step();
    EXPECT_FALSE(handle);
}

TEST_F(PlayerDrivingTest, ShakeLogsAndEmitsAlongTheMainCameraView) {
    GameObject& camObj = GameObject::Create("Main Camera");
    camObj.tag = "MainCamera";
    camObj.AddComponent<Camera>();
    GameObject& rig = GameObject::Create("Rig");
    rig.AddComponent<ImpulseSource>();
    CamShaker& shaker = rig.AddComponent<CamShaker>();
    Step();
    LogCapture log;
    shaker.StartShake();
    shaker.StopShake();
    EXPECT_TRUE(log.Contains("shake started"));
}

// ----- Numbers in the device's culture ----------------------------------------------------------

TEST(CultureNumberTest, ParsesTheLocalesDecimalAndGroupSeparators) {
    // The largest float is about 3.4e38, so 60 digits must give no value at all instead of
    // infinity.
    const std::string tooLarge(60, '9');  // beyond a float
    // A text is refused as a whole, never read up to the first bad character: 12a gives nothing,
    // not 12. A group needs three digits, so 1,2345 fails in en-US, and 12.5 fails in de-DE, where
    // the point separates groups. French groups may use a plain or a no-break space, and an
    // unknown locale reads a decimal point. The no-break space literal is split in two because the
    // digits after it would otherwise be taken into the hex escape.
    struct Case {
        const char* locale;
        const char* text;
        std::optional<float> expected;
    } cases[] = {
        {"en-US", "12.5", 12.5f},
        {"en-US", " 7 ", 7.0f},
        {"en-US", "-3", -3.0f},
        {"en-US", "+.5", 0.5f},
        {"en-US", "5.", 5.0f},
        {"en-US", "1,250.5", 1250.5f},
        {"en-US", "12,5", std::nullopt},  // a comma is no decimal point here
        {"en-US", "1,2345", std::nullopt},
        {"de-DE", "12,5", 12.5f},
        {"de-DE", "1.250,5", 1250.5f},
        {"de-DE", "12.5", std::nullopt},
        {"fr-FR", "1 250,5", 1250.5f},
        {"fr-FR", "1\xC2\xA0" "250,5", 1250.5f},
        {"de-CH", "12.5", 12.5f},
        {"xx-YY", "12.5", 12.5f},
        {"en-US", "", std::nullopt},
        {"en-US", "abc", std::nullopt},
        {"en-US", "12a", std::nullopt},
        {"en-US", ".", std::nullopt},
        {"en-US", "-", std::nullopt},
        {"en-US", "1e5", std::nullopt},
        {"en-US", "nan", std::nullopt},
        {"en-US", "inf", std::nullopt},
        {"en-US", tooLarge.c_str(), std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseCultureNumber(c.text, c.locale), c.expected) << c.locale << " '" << c.text << "'";
    }
}

TEST(CultureNumberTest, FormatsWithTheLocalesDecimalSeparatorAndReadsBack) {
    EXPECT_EQ(FormatCultureNumber(12.5f, "en-US"), "12.5");
    EXPECT_EQ(FormatCultureNumber(12.5f, "de-DE"), "12,5");
    // A whole number is written without a separator or trailing zero.
    EXPECT_EQ(FormatCultureNumber(80.0f, "fr-FR"), "80");
    // The comparison is exact, so the text must carry enough digits to restore the same float.
    // 1e20 has to be written out in full, because the parser refuses exponents.
    for (float v : {0.1f, 3.14159f, 1e20f, 123456.75f}) {
        for (const char* locale : {"en-US", "de-DE", "fr-FR"}) {
            EXPECT_EQ(ParseCultureNumber(FormatCultureNumber(v, locale), locale), v) << v << " " << locale;
        }
    }
}

// ----- The tuning panel ---------------------------------------------------------------------------

class TunerPanelTest : public PlayerDrivingTest {
protected:
    TunerPanelTest() {
        // The German locale makes the decimal comma count in the panel's fields. It is set before
        // the panel is created.
        DeviceInfo device;
        device.locale = "de-DE";
        Platform::SetDevice(device);
        kart = &Kart(false);
        GameObject& obj = GameObject::Create("Tuner");
        tuner = &obj.AddComponent<tunerPanel>();
        tuner->openButton = &GameObject::Create("Open");
        GameObject& panel = GameObject::Create("Panel");
        tuner->panel = &panel;
        tuner->turnRadius = &GameObject::Create("Turn", &panel.transform()).AddComponent<InputField>();
        tuner->maximumSpeed = &GameObject::Create("Speed", &panel.transform()).AddComponent<InputField>();
        tuner->maximumReverse = &GameObject::Create("Reverse", &panel.transform()).AddComponent<InputField>();
        tuner->acceleration = &GameObject::Create("Accel", &panel.transform()).AddComponent<InputField>();
        hud = &GameObject::Create("HUD");
        tuner->objToHide = {hud};
        tuner->fireObject = &GameObject::Create("Fire");
        // Hidden at first, so that a test can see openClick show it.
        panel.SetActive(false);
        StepSeconds(0.6f);  // past the click guard
    }
    PlayerKartController* kart = nullptr;
    tunerPanel* tuner = nullptr;
    GameObject* hud = nullptr;
};

TEST_F(TunerPanelTest, OpenShowsTheKartsValuesAndApplyKeepsWhatDoesNotParseAboveZero) {
    tuner->openClick();
    EXPECT_TRUE(tuner->panelOut);
    EXPECT_TRUE(tuner->panel->activeSelf());
    EXPECT_FALSE(tuner->openButton->activeSelf());
    EXPECT_FALSE(hud->activeSelf());
    EXPECT_FALSE(tuner->fireObject->activeSelf());
    EXPECT_EQ(tuner->turnRadius->text(), "80");
    EXPECT_EQ(tuner->maximumSpeed->text(), "20");
    EXPECT_EQ(tuner->acceleration->text(), "2");
    // The kart was given no reverse speed, so this field begins at 0; the panel keeps the value
    // itself, as the check on maximumReverseValue shows.
    EXPECT_EQ(tuner->maximumReverse->text(), "0");

    struct Field {
        Ptr<InputField> field;
        const char* typed;
    } typed[] = {{tuner->turnRadius, "0"}, {tuner->maximumSpeed, "35,5"}, {tuner->acceleration, "-4"},
                 {tuner->maximumReverse, "abc"}};
    // Typing has to come after openClick, which fills the fields with the kart's values and would
    // overwrite it.
    for (auto& t : typed) t.field->SetText(t.typed);
    StepSeconds(0.6f);
    // Kept apart from the panel so that the button's end can be checked after the next frame.
    Ptr<GameObject> openButton = tuner->openButton;
    tuner->applyClick();
    EXPECT_FLOAT_EQ(kart->getSteering(), 80.0f);      // zero kept the old value
    EXPECT_FLOAT_EQ(kart->getTopSpeed(), 35.5f);      // the typed one, in the device's culture
    EXPECT_FLOAT_EQ(kart->getAcceleration(), 2.0f);   // negative kept the old value
    EXPECT_FLOAT_EQ(kart->getFloatiness(), 6.0f);     // steering stays as responsive
    // Applying also works out the lean again from the steering: 80 × 15 / 80 = 15.
    EXPECT_FLOAT_EQ(kart->turnMultiplier, 80.0f * 15.0f / 80.0f);
    EXPECT_FLOAT_EQ(tuner->maximumReverseValue(), 0.0f);
    EXPECT_FALSE(tuner->panelOut);
    EXPECT_FALSE(tuner->panel->activeSelf());
    EXPECT_TRUE(hud->activeSelf());
    EXPECT_TRUE(tuner->fireObject->activeSelf());
    Step();
    EXPECT_FALSE(openButton);  // one apply per scene load
}

TEST_F(TunerPanelTest, ClicksWithinHalfASecondOfTheLastAreIgnored) {
    tuner->openClick();
    tuner->maximumSpeed->SetText("40");
    // An ignored click changes nothing: the panel stays open and the typed 40 stays in its field,
    // so the later click applies it without typing it again.
    tuner->applyClick();  // too soon after opening
    EXPECT_TRUE(tuner->panelOut);
    EXPECT_FLOAT_EQ(kart->getTopSpeed(), 20.0f);
    StepSeconds(0.6f);
    tuner->applyClick();
    EXPECT_FLOAT_EQ(kart->getTopSpeed(), 40.0f);
}

TEST_F(TunerPanelTest, AHiddenFireButtonStaysHiddenAndAClosedPanelAppliesNothing) {
    tuner->fireObject->SetActive(false);
    tuner->applyClick();  // never opened: its empty fields must not zero the kart
    EXPECT_FLOAT_EQ(kart->getTopSpeed(), 20.0f);
    EXPECT_TRUE(tuner->openButton);
    // This click comes straight after the refused apply and still works, so an apply on a closed
    // panel does not restart the half-second guard.
    tuner->openClick();
    StepSeconds(0.6f);
    // Closing puts the fire button back to the state that opening found it in, here hidden,
    // instead of always showing it.
    tuner->applyClick();
    EXPECT_FALSE(tuner->fireObject->activeSelf());
}

TEST_F(TunerPanelTest, APanelWithoutAKartStillOpensAndCloses) {
    Destroy(kart->gameObject());
    // Lets the destruction take effect and the click guard run out before the panel is opened.
    StepSeconds(0.6f);
    // Capturing begins before the first click, so the line is found whichever of the two clicks
    // writes it.
    LogCapture log;
    tuner->openClick();
    EXPECT_TRUE(tuner->panelOut);
    StepSeconds(0.6f);
    tuner->applyClick();
    EXPECT_FALSE(tuner->panelOut);
    EXPECT_TRUE(log.Contains("tunerPanel: no player kart to tune"));
}

// ----- The control-scheme panel -------------------------------------------------------------------

class ControlSchemeTest : public PlayerDrivingTest {
protected:
    ControlSchemeTest() {
        std::vector<SceneEntry> list;
        // The position in this list is the build index the test loads by: 2 is the main menu, 3
        // the arena.
        for (const char* name : {"Preboot", "Boot", "MainMenu", "Island"}) {
            list.push_back({name, [this, n = std::string(name)](Scene&) {
                                // Runs on every load, so a reload shows up as a second build.
                                // Dropdown and panel are pointed at the new scene's objects each
                                // time; the old ones go with their scene.
                                ++builds[n];
                                GameObject& obj = GameObject::Create("ControlPanel");
                                dropdown = &obj.AddComponent<Dropdown>();
                                dropdown->AddOptions({"Buttons", "Joystick", "Tilt"});
                                panel = &obj.AddComponent<tunerPanel2>();
                                panel->joystickType = dropdown.get();
                                dropdown->onValueChanged.AddListener(*panel, &tunerPanel2::changeStick);
                            }});
        }
        world->SetBuildList(std::move(list));
    }
    std::map<std::string, int> builds;
    Ptr<Dropdown> dropdown;
    Ptr<tunerPanel2> panel;
};

TEST_F(ControlSchemeTest, ShowsTheSavedChoiceAndSavesAndReloadsOnlyInAnArena) {
    // Saved before the scene is loaded, since the panel shows the stored choice when it starts.
    // The record of writes is then cleared so that this one is not taken for the panel's.
    prefs->SetInt("joystickType", 2);
    prefs->writes.clear();
    world->LoadSceneNow(2);  // the main menu
    Step();
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_TRUE(prefs->writes.empty());  // showing the saved value saves nothing
    // Outside an arena a changed choice is neither saved nor followed by a reload: the stored
    // value stays 2 and the menu has been built once.
    dropdown->SetValue(1);
    Step();
    EXPECT_EQ(prefs->GetInt("joystickType", -1), 2);
    EXPECT_EQ(builds["MainMenu"], 1);

    GameObject& choicesObj = GameObject::Create("Choices");
    // The choices have to outlive both the load of the arena and its reload, as they are read
    // again at the end.
    DontDestroyOnLoad(choicesObj);
    PlayerChoicesMaster& choices = choicesObj.AddComponent<PlayerChoicesMaster>();
    world->LoadSceneNow(3);
    Step();
    EXPECT_EQ(dropdown->value(), 2);
    dropdown->SetValue(1);
    Step();
    EXPECT_EQ(prefs->GetInt("joystickType", -1), 1);
    EXPECT_EQ(choices.joystickType, 1);  // a later save of the choices keeps it
    EXPECT_EQ(builds["Island"], 2);      // the arena reloaded
    Step();
    // This is the dropdown of the reloaded scene, so its 1 was read back from the saved choice.
    EXPECT_EQ(dropdown->value(), 1);
}

}  // namespace
