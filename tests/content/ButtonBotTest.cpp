// The autoplay's thumbs: a player's kart on a flat arena, driven only by the bot pressing the
// on-screen steering buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/ButtonBot.h"
#include "content/PlayerControls.h"
#include "content/SceneList.h"
#include "content/templates/PlayerKart.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "game/flow/Countdown.h"
#include "game/karts/PlayerInput.h"
#include "game/karts/PlayerKartController.h"
#include "tests/support/TestDoubles.h"

using namespace engine;

namespace content {
namespace {

class ButtonBotTest : public testsupport::WorldFixture {
protected:
    void SetUp() override {
        Resources::SetDataRoot(std::string(BM_SOURCE_DIR) + "/content/data");
        SetUpAudio(*world, false);
        std::vector<SceneEntry> list;
        for (const char* name : {"Preboot", "Boot", "MainMenu"}) list.push_back({name, [](Scene&) {}});
        // Named after the island, so the bot drives the island's autoplay circle (radius 22 m
        // about the centre), here on a flat ground that leaves room to stray.
        list.push_back({"Island", [this](Scene&) {
                            GameObject& ground = GameObject::Create("Ground");
                            ground.layer = Layers::Ground;
                            auto& box = ground.AddComponent<BoxCollider>();
                            box.size = {200, 2, 200};
                            box.center = {0, -1, 0};
                            GameObject& cam = GameObject::Create("Main Camera");
                            cam.tag = "MainCamera";
                            cam.AddComponent<Camera>();
                            controls = AddPlayerControls(cam);
                            GameObject& kart = MakePlayerKart();
                            kart.transform().SetPosition({0, 1, -22});
                            AttachPlayerKart(kart);
                        }});
        world->SetBuildList(std::move(list));
    }

    PlayerControls controls;
};

TEST_F(ButtonBotTest, DrivesTheCircleByPressingBothButtons) {
    ASSERT_TRUE(world->LoadSceneNow(3));
    EnableButtonBot(*world);
    EnableButtonBot(*world);  // once is enough
    ASSERT_EQ(FindObjectsOfType<ButtonBot>().size(), 1u);
    auto* kart = FindObjectOfType<moorgame::PlayerKartController>();
    ASSERT_TRUE(kart);
    // The player's controller took the plain one's place in the kart template.
    EXPECT_EQ(FindObjectsOfType<moorgame::KartController>().size(), 1u);
    EXPECT_EQ(kart->GetComponent<moorgame::PlayerInput>()->_playerKartController.get(), kart);
    Step();
    moorgame::Countdown::countdownDone.Raise();

    ButtonBot& bot = *FindObjectOfType<ButtonBot>();
    float travelled = 0.0f, nearest = 1e9f, farthest = 0.0f;
    bool sawLeft = false, sawRight = false;
    Vector3 last = kart->transform().position();
    for (int frame = 0; frame < 90 * 40; ++frame) {
        const int held = bot.held();  // the kart reads the buttons before the bot moves
        Step();
        Vector3 p = kart->transform().position();
        travelled += Vector3::Distance(p, last);
        last = p;
        if (frame > 90 * 8) {  // once it has reached the circle
            float r = Vector2(p.x, p.z).magnitude();
            nearest = std::min(nearest, r);
            farthest = std::max(farthest, r);
        }
        // Only the buttons steer: the kart's steering is the held button's.
        EXPECT_EQ(kart->input.x, static_cast<float>(held)) << frame;
        sawLeft |= kart->input.x < 0;
        sawRight |= kart->input.x > 0;
        if (bot.held() != 0) {
            EXPECT_TRUE((bot.held() < 0 ? controls.leftButton : controls.rightButton)->isPressed());
        }
    }
    EXPECT_TRUE(sawLeft);
    EXPECT_TRUE(sawRight);
    EXPECT_GT(travelled, 200.0f);
    EXPECT_GT(nearest, 14.0f);
    EXPECT_LT(farthest, 30.0f);
    EXPECT_GT(last.y, -0.5f);
}

// The real island round: the bot keeps the kart on the island until the time-out stops it.
class ButtonBotIslandTest : public testsupport::WorldFixture {};

TEST_F(ButtonBotIslandTest, DrivesTheIslandRoundWithoutFallingIntoTheSea) {
    Resources::SetDataRoot(std::string(BM_SOURCE_DIR) + "/content/data");
    SetUpAudio(*world, false);
    world->SetBuildList(BuildList());
    ASSERT_TRUE(world->LoadSceneNow(3));
    EnableButtonBot(*world);
    auto* input = FindObjectOfType<moorgame::PlayerInput>();
    ASSERT_TRUE(input);
    Ptr<moorgame::KartController> kart = input->_playerKartController;
    ASSERT_TRUE(kart);
    Vector3 start = kart->transform().position();
    float lowest = 1e9f, farthest = 0.0f;
    bool sawLeft = false, sawRight = false;
    for (int frame = 0; frame < 90 * 126 && kart; ++frame) {
        Step();
        Vector3 p = kart->transform().position();
        lowest = std::min(lowest, p.y);
        farthest = std::max(farthest, Vector2(p.x, p.z).magnitude());
        sawLeft |= kart->input.x < 0;
        sawRight |= kart->input.x > 0;
    }
    ASSERT_TRUE(kart);
    EXPECT_FALSE(kart->started);  // the time-out stopped it
    EXPECT_GT(Vector3::Distance(kart->transform().position(), start), 1.0f);
    EXPECT_TRUE(sawLeft);
    EXPECT_TRUE(sawRight);
    EXPECT_GT(lowest, -0.5f);      // never in the sea
    EXPECT_LT(farthest, 36.0f);    // never past the beach
}

TEST_F(ButtonBotTest, OutsideTheArenasItPressesNothing) {
    EnableButtonBot(*world);
    ASSERT_TRUE(world->LoadSceneNow(2));
    Step(30);
    ButtonBot& bot = *FindObjectOfType<ButtonBot>();
    EXPECT_EQ(bot.held(), 0);
    EXPECT_EQ(bot.presses(-1) + bot.presses(1), 0);
}

}  // namespace
}  // namespace content
