/*
 * Installs the platform services, then creates a world, resolves the first scene and runs it,
 * either in a plain frame loop or in a window. SetUpPlatform has to succeed before a World is
 * made. Both runners keep the world in an inner block, so after a finished run it is destroyed
 * before Platform::Reset takes the services away. The exit code is 1 when the setup fails, 2 for
 * an unknown scene, and otherwise comes from the world or the window.
 */
#include "app/Runtime.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>

#include "content/ButtonBot.h"
#include "content/RunReport.h"
#include "content/SceneList.h"
#include "content/look/Sprites.h"
#include "engine/app/RunWindowed.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/net/CurlWebRequests.h"
#include "engine/prefs/SqliteKeyValueStore.h"
#include "sdk/native/NativeStandIn.h"

namespace app {
namespace {

// The first non-empty variable wins, in the order LC_ALL, LC_TIME, LANG. "de_DE.UTF-8" is cut at
// the dot to "de_DE" and becomes "de-DE"; "C.UTF-8" is cut to "C" and so gives en-US.
std::string LocaleFromEnvironment() {
    for (const char* var : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char* v = std::getenv(var);
        if (!v || !*v) continue;
        std::string s(v);
        // Without a dot, find returns npos and substr keeps the whole string.
        s = s.substr(0, s.find('.'));
        if (s == "C" || s == "POSIX") return "en-US";
        for (char& c : s) {
            if (c == '_') c = '-';
        }
        return s;
    }
    return "en-US";
}

}  // namespace

bool SetUpPlatform(const Options& options) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // With an error_code the call reports failure through ec instead of throwing. A folder that
    // already exists is not an error.
    fs::create_directories(options.dataDir, ec);
    if (ec) {
        std::fprintf(stderr, "brawlmoor: cannot use data directory %s: %s\n", options.dataDir.c_str(),
                     ec.message().c_str());
        return false;
    }
    // The folder must exist by this point, because the prefs database is opened inside it and the
    // device id is loaded from or created under the same path.
    engine::Platform::SetDataDirectory(options.dataDir);
    engine::Platform::SetClock(std::make_shared<engine::SystemClock>());
    engine::Platform::SetPrefs(engine::SqliteKeyValueStore::Open((fs::path(options.dataDir) / "prefs.sqlite3").string()));
    engine::DeviceInfo device;
    device.uniqueIdentifier = engine::LoadOrCreateDeviceId(options.dataDir);
    device.locale = LocaleFromEnvironment();
    engine::Platform::SetDevice(device);
    engine::Platform::SetWebRequests(std::make_shared<engine::CurlWebRequests>());
    // The native SDK component of this desktop build is our stand-in.
    auto sdk = VanteloSDK::Native::NativeStandIn::ForRun(options.sdkConfig, options.dataDir);
    if (!sdk) return false;  // its settings file is malformed; the error line says where
    engine::Platform::SetNativeBridge(sdk);
    // Seeded before the runners create the world, so draws made while the first scene loads
    // already follow the seed.
    engine::Random::InitState(options.seed);
    return true;
}

// One to three digits are read as a build index, anything else as a name: "1" means index 1, while
// "0012" is looked up as a scene name. The list is that of the current world, so it must be set
// before this call.
int ResolveScene(const std::string& scene) {
    const auto& list = engine::World::Current().buildList();
    int index = -1;
    // The length limit keeps the number within int, so std::stoi cannot throw out of range.
    if (!scene.empty() && scene.find_first_not_of("0123456789") == std::string::npos && scene.size() < 4) {
        index = std::stoi(scene);
    } else {
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i].name == scene) index = static_cast<int>(i);
        }
    }
    // With five scenes, "7" parses but lies outside the list and gives -1, the same result as a
    // name that matched nothing.
    return index >= 0 && index < static_cast<int>(list.size()) ? index : -1;
}

namespace {

// Gives the world the game's build list and returns the build index of the first scene, or -1
// (after printing the usage) when there is no such scene.
int UseBuildList(engine::World& world, const std::string& scene) {
    // Must come first, since ResolveScene looks the scene up in this list.
    world.SetBuildList(content::BuildList());
    const int index = ResolveScene(scene);
    if (index < 0) std::fprintf(stderr, "brawlmoor: unknown scene '%s'\n%s", scene.c_str(), Usage().c_str());
    return index;
}

}  // namespace

int RunHeadless(const Options& options) {
    constexpr float kFrameTime = 1.0f / 90.0f;
    if (!SetUpPlatform(options)) return 1;
    int exitCode = 0;
    {
        engine::World world;
        // Headless runs play sound into the null output, which still tracks what is playing.
        engine::SetUpAudio(world, false);
        const int index = UseBuildList(world, options.scene);
        if (index < 0) {
            engine::Platform::Reset();
            return 2;
        }
        // Clearing and wiring come before LoadSceneNow, so that events raised during the load are
        // not missed.
        content::RunReport::Clear();
        content::WireReportEvents();
        if (options.autoplay) content::EnableButtonBot(world);
        // Kept for the report, because another scene may be active by the time the run ends.
        std::string firstScene = world.buildList()[static_cast<size_t>(index)].name;
        // The start is taken before the scene loads, so the wall time includes loading.
        // steady_clock does not jump when the system time is changed.
        auto started = std::chrono::steady_clock::now();
        world.LoadSceneNow(index);
        // 900 frames of 1/90 s make 10 simulated seconds. An explicit 0 loads the scene and
        // reports without running a frame.
        int64_t frames = options.frames >= 0 ? options.frames : 900;
        int64_t ran = 0;
        // The quit request is tested between frames, so the frame that raises it still counts: a
        // quit during the fifth frame leaves ran at 5.
        for (; ran < frames && !world.quitRequested(); ++ran) world.Frame(kFrameTime);
        double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        content::RunReport::Snapshot();

        nlohmann::json report;
        report["scene"] = firstScene;
        report["finalScene"] = engine::SceneManager::GetActiveScene().name();
        report["seed"] = options.seed;
        report["frames"] = ran;
        // Rounds to three decimals: 1.23456 becomes 1234.56, then 1235, then 1.235.
        report["simulatedSeconds"] = std::round(engine::Time::timeAsDouble() * 1000.0) / 1000.0;
        report["wallSeconds"] = std::round(wall * 1000.0) / 1000.0;
        content::RunReport::WriteTo(report);
        if (options.json) {
            std::cout << report.dump() << std::endl;
        } else {
            // int64_t may be long instead of long long, so the cast makes the argument match %lld.
            std::printf("brawlmoor headless: scene %s, %lld frames, %.2f simulated seconds in %.3f s wall time\n",
                        firstScene.c_str(), static_cast<long long>(ran), engine::Time::timeAsDouble(), wall);
            for (const auto& e : content::RunReport::events()) std::printf("  %8.3f s  %s\n", e.time, e.name.c_str());
        }
        // Raised after the report is printed, so the results describe the run up to its last
        // frame.
        world.RaiseApplicationQuit();
        // A start stopped by a damaged data file ends the process with a failure status.
        exitCode = world.exitStatus();
    }
    engine::Platform::Reset();
    return exitCode;
}

int RunWindowedGame(const Options& options) {
    if (!SetUpPlatform(options)) return 1;
    int exitCode = 0;
    {
        engine::World world;
        engine::SetUpAudio(world, true);
        const int index = UseBuildList(world, options.scene);
        if (index < 0) {
            engine::Platform::Reset();
            return 2;
        }
        engine::WindowedRunOptions run;
        // Passed on as given, without the 900 frames that RunHeadless puts in for a negative
        // count.
        run.frames = options.frames;
        run.screenshotPath = options.screenshot;
        run.screenshotAt = options.at;
        run.renderer.contentRoot = BM_CONTENT_ROOT;
        run.renderer.paintSprite = content::look::PaintSprite;
        // The scene loads inside the callback, at the moment RunWindowed chooses, and the bot is
        // enabled before it as in RunHeadless. The lambda refers to locals of this function, so it
        // must not be called after RunWindowed returns.
        exitCode = engine::RunWindowed(world, run, [&] {
            if (options.autoplay) content::EnableButtonBot(world);
            world.LoadSceneNow(index);
            return true;
        });
        // A failure reported by RunWindowed keeps its own code; the world's status is used only
        // after a normal end.
        if (exitCode == engine::kWindowedOk) exitCode = world.exitStatus();
    }
    engine::Platform::Reset();
    return exitCode;
}

}  // namespace app
