// The arena scenes, built and run the way the headless runtime runs them: the build list, the
// report wiring, the autoplay driver, frames of 1/90 s.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "audio/SoundManager.h"
#include "content/Autoplay.h"
#include "content/audio/SoundCollection.h"
#include "content/RunReport.h"
#include "content/SceneList.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/flow/Countdown.h"
#include "game/flow/MatchTimer.h"
#include "game/karts/KartController.h"
#include "tests/support/TestDoubles.h"

namespace content {
namespace {

// Each test loads a scene of the real build list by index, 3 for Island and 4 for Cyber, steps the
// world and judges the run from live objects or from the JSON that Report() returns. The data root
// and the run report are reached through static calls, not through the world, so they are reset
// around each test.
class ArenaRoundTest : public testsupport::WorldFixture {
protected:
    void SetUp() override {
        engine::Resources::SetDataRoot(std::string(BM_SOURCE_DIR) + "/content/data");
        engine::SetUpAudio(*world, false);
        world->SetBuildList(BuildList());
        RunReport::Clear();
        WireReportEvents();
    }
    // A failed ASSERT in the damaged-file test returns before that test's own restore lines, so
    // the data root is put back here as well.
    void TearDown() override {
        RunReport::Clear();
        engine::Resources::SetDataRoot(std::string(BM_SOURCE_DIR) + "/content/data");
    }

    // Takes a new snapshot on every call, so a test must step the world as far as it needs before
    // asking for the report.
    nlohmann::json Report() {
        RunReport::Snapshot();
        nlohmann::json out;
        RunReport::WriteTo(out);
        return out;
    }
    // Returns the time of the first event with this name, or -1 if there is none. A missing event
    // then fails the checks on its own: -1 is nowhere near 4.5. The report is const, so its
    // "events" key must exist; a const lookup does not add it.
    double EventTime(const nlohmann::json& report, const std::string& name) {
        for (const auto& e : report["events"]) {
            if (e["name"] == name) return e["time"].get<double>();
        }
        return -1.0;
    }
};

TEST_F(ArenaRoundTest, ArenasHaveGroundSpawnPointsAndTheRoundsParts) {
    for (int index : {3, 4}) {
        ASSERT_TRUE(world->LoadSceneNow(index));
        auto spawns = engine::GameObject::FindGameObjectsWithTag("Respawn");
        EXPECT_EQ(spawns.size(), 8u) << index;
        for (engine::GameObject* spawn : spawns) {
            // The ray is masked to the Ground layer and 5 units long, so a spawn point passes only
            // with ground close below it; other layers cannot stand in for the ground.
            engine::RaycastHit hit;
            ASSERT_TRUE(engine::Physics::Raycast(spawn->transform().position(), engine::Vector3::down(), hit, 5.0f,
                                                 engine::LayerMask::Of(engine::Layers::Ground)))
                << index << " " << spawn->name;
            EXPECT_EQ(hit.gameObject()->layer, engine::Layers::Ground);
        }
        EXPECT_TRUE(engine::GameObject::Find("LoadingCanvas"));
        EXPECT_EQ(engine::FindObjectsOfType<moorgame::KartController>().size(), 1u) << index;
        Step();  // the level build runs in the first frame
        EXPECT_FALSE(engine::GameObject::Find("LoadingCanvas"));
        EXPECT_FALSE(engine::GameObject::Find("LevelBuilder"));
        ASSERT_TRUE(SoundManager::Instance());
        EXPECT_TRUE(SoundManager::Instance()->CheckDuplicateClip(index == 4 ? "music_cyberspace" : "music_island"));
        // Checking that the other arena's track is absent catches a mix-up that the first check
        // alone would let through.
        EXPECT_FALSE(SoundManager::Instance()->CheckDuplicateClip(index == 4 ? "music_island" : "music_cyberspace"));
        auto* countdown = engine::FindObjectOfType<moorgame::Countdown>();
        ASSERT_TRUE(countdown);
        EXPECT_EQ(countdown->countdownSprites.size(), 4u);
    }
}

TEST_F(ArenaRoundTest, AutoplayedIslandRoundStartsAfterTheCountdownAndTimesOutTwoMinutesLater) {
    ASSERT_TRUE(world->LoadSceneNow(3));
    EnableAutoplay(*world);
    auto* kart = engine::FindObjectOfType<moorgame::KartController>();
    ASSERT_TRUE(kart);
    // The handle is tested after the long run, before the raw pointer is used again, to show that
    // the kart still exists.
    engine::Ptr<moorgame::KartController> handle = kart;
    engine::Vector3 start = kart->transform().position();

    // 4.4 s is 396 frames of 1/90 s, nine short of the release expected at 4.5 s (frame 405).
    StepSeconds(4.4f);
    EXPECT_FALSE(kart->started);
    // Still in place before the release (settled onto the ground at most).
    engine::Vector3 before = kart->transform().position();
    // Only x and z are compared, because settling changes the height.
    EXPECT_LT(engine::Vector2::Distance({before.x, before.z}, {start.x, start.z}), 0.2f);

    // At the time-out every kart stops and its input is cleared (the driver may write again
    // afterwards; a stopped kart ignores it).
    int timeOuts = 0;
    // The handler runs while the event is being raised, so it requires the kart to be stopped by
    // then, not merely by the end of the frame. It captures locals by reference and must not
    // outlive this test body.
    auto sub = moorgame::MatchTimer::timeOut.Subscribe([&] {
        ++timeOuts;
        EXPECT_FALSE(kart->started);
        EXPECT_EQ(kart->input, (engine::Vector2{0, 0}));
    });
    // Together with the 396 frames above this makes 11500 frames, about 127.8 s. The time-out is
    // due near 124.5 s (frame 11205), so some 295 frames remain in which a second time-out would
    // be counted.
    Step(11500 - 396);
    EXPECT_EQ(timeOuts, 1);
    ASSERT_TRUE(handle);
    nlohmann::json report = Report();
    double countdownDone = EventTime(report, "countdownDone");
    double timeOut = EventTime(report, "timeOut");
    EXPECT_NEAR(countdownDone, 4.5, 1.0 / 90.0 + 1e-3);
    // The allowance is one and a half frames, about 0.017 s, since both events can only fall on
    // frame boundaries.
    EXPECT_NEAR(timeOut - countdownDone, 120.0, 1.5 / 90.0);

    ASSERT_EQ(report["karts"].size(), 1u);
    const auto& k = report["karts"][0];
    EXPECT_FALSE(k["started"].get<bool>());  // stopped by the time-out
    EXPECT_GT(k["distance"].get<double>(), 300.0);
    EXPECT_GT(k["topSpeed"].get<double>(), 5.0);
    EXPECT_EQ(k["name"], "Grob");  // the saved name, here the default
    // Driven around the island, never into the sea.
    engine::Vector3 end = kart->transform().position();
    EXPECT_GT(end.y, -0.5f);
    EXPECT_LT(engine::Vector2(end.x, end.z).magnitude(), 36.0f);
}

TEST_F(ArenaRoundTest, DamagedArenaOrKartFileStopsTheStartNamingFileAndField) {
    namespace fs = std::filesystem;
    struct Case {
        const char* file;
        const char* text;
        const char* line;
    };
    // The first case gives a field the wrong type and the second leaves a required one out, so
    // both kinds of damage are covered, one in the arena file and one in the kart file.
    const Case cases[] = {
        {"arenas/Island.json",
         R"({"levelName": "Island", "levelId": "map_island", "sceneType": 3, "seaLevel": "deep"})",
         "arenas/Island.json: field 'seaLevel'"},
        {"karts/Player.json", R"({"kartLife": 3})", "karts/Player.json: field 'kartlifeMax' is missing"},
    };
    for (const Case& c : cases) {
        fs::path root = fs::temp_directory_path() / "bm-arena-data";
        // Leftovers of an aborted run must go first: a recursive copy without an overwrite option
        // fails on files that already exist.
        fs::remove_all(root);
        fs::copy(fs::path(BM_SOURCE_DIR) / "content/data", root, fs::copy_options::recursive);
        {
            // The inner block closes the stream, so the damaged text is on disk before the scene
            // load reads it.
            std::ofstream bad(root / c.file, std::ios::trunc);
            bad << c.text;
        }
        engine::Resources::SetDataRoot(root);
        // The kart tuning is read once and kept: start from an empty registry.
        engine::Resources::Clear();
        RegisterAudioCollection();
        engine::LogCapture log;
        // Resetting first destroys the old world before the new one is built; assigning alone
        // would construct the new world while the old one is still alive.
        world.reset();  // a fresh world for each case, so the first case's quit does not count
        world = std::make_unique<engine::World>();
        // SetUp prepared only the world just discarded, so the new one needs its audio and build
        // list again.
        engine::SetUpAudio(*world, false);
        world->SetBuildList(BuildList());
        // The load itself still returns true; the failure shows in the log, the quit request and
        // the exit status.
        ASSERT_TRUE(world->LoadSceneNow(3));
        EXPECT_TRUE(log.ContainsSubstring(c.line)) << c.file;
        EXPECT_TRUE(world->quitRequested()) << c.file;
        EXPECT_EQ(world->exitStatus(), 1) << c.file;  // the process reports the failure
        EXPECT_TRUE(engine::FindObjectsOfType<moorgame::KartController>().empty()) << c.file;
        fs::remove_all(root);
    }
    engine::Resources::Clear();
    engine::Resources::SetDataRoot(std::string(BM_SOURCE_DIR) + "/content/data");
    RegisterAudioCollection();
}

TEST_F(ArenaRoundTest, AutoplayKeepsTheKartOnTheCyberPlatform) {
    ASSERT_TRUE(world->LoadSceneNow(4));
    EnableAutoplay(*world);
    auto* kart = engine::FindObjectOfType<moorgame::KartController>();
    ASSERT_TRUE(kart);
    float lowest = 1e9f;
    // 3600 frames are 40 s, of which about 35 s follow the countdown. The height is sampled every
    // frame, so a dip in mid-run counts even if the kart ends up back on the platform.
    for (int frame = 0; frame < 90 * 40; ++frame) {
        Step();
        lowest = std::min(lowest, kart->transform().position().y);
    }
    EXPECT_TRUE(kart->started);
    EXPECT_GT(lowest, -1.0f);  // never over the edge into the void
    EXPECT_GT(Report()["karts"][0]["distance"].get<double>(), 200.0);
}

}  // namespace
}  // namespace content
