// The arenas: Island (an island with hills and a beach in the sea) and Cyber (a platform over
// the void). Each has its ground on the ground layer, spawn points tagged "Respawn", the round's
// managers (level builder, countdown, game manager, match timer), the loading screen, the
// countdown image, the timer's text and fill, and one kart.
#include <memory>
#include <string>

#include "content/ArenaLayout.h"
#include "content/PlayerControls.h"
#include "content/look/Look.h"
#include "content/scenes/Scenes.h"
#include "content/templates/PlayerKart.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/flow/Countdown.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelBuilder.h"
#include "game/flow/MatchTimer.h"
#include "game/karts/KartController.h"
#include "game/karts/KartParameters.h"
#include "meta/progression/PlayerChoicesMaster.h"
#include "meta/progression/PlayerPrefNames.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

std::shared_ptr<engine::Sprite> SpriteAt(const std::string& path, int width, int height) {
    if (engine::Resources::Exists(path)) {
        if (auto s = engine::Sprite::Load(path)) return s;
    }
    return engine::Sprite::Create(path, width, height);
}

void BuildGround(const ArenaLayout& layout) {
    GameObject& ground = GameObject::Create(layout.island ? "IslandTerrain" : "Platform");
    ground.layer = engine::Layers::Ground;
    ground.tag = "Ground";
    if (layout.island) {
        auto& collider = ground.AddComponent<engine::MeshCollider>();
        collider.sharedMesh = std::make_shared<engine::CollisionMesh>(layout.islandTerrain.BuildMesh());
    } else {
        auto& collider = ground.AddComponent<engine::BoxCollider>();
        collider.size = {layout.platform.width, layout.platform.thickness, layout.platform.depth};
        collider.center = {0, -0.5f * layout.platform.thickness, 0};
    }
}

// Visual only: the drawn ground follows the same height function as the collision terrain.
void DressArena(const ArenaLayout& layout) {
    GameObject& root = GameObject::Create("Scenery");
    if (layout.island) {
        look::IslandLook island;
        island.height = [terrain = layout.islandTerrain](float x, float z) { return terrain.HeightAt(x, z); };
        island.seaLevel = layout.seaLevel;
        island.islandRadius = layout.islandTerrain.islandRadius;
        island.beachWidth = layout.islandTerrain.beachWidth;
        look::DressIsland(root, island);
    } else {
        look::CyberLook cyber;
        cyber.width = layout.platform.width;
        cyber.depth = layout.platform.depth;
        cyber.thickness = layout.platform.thickness;
        look::DressCyber(root, cyber);
    }
}

void BuildSpawnPoints(const ArenaLayout& layout) {
    GameObject& parent = GameObject::Create("SpawnPoints");
    int i = 0;
    for (const SpawnPoint& p : layout.spawnPoints) {
        GameObject& point = GameObject::Create("SpawnPoint" + std::to_string(i++), &parent.transform());
        point.tag = "Respawn";
        // A little above the ground, so a kart placed there settles onto it.
        point.transform().SetPosition({p.x, layout.GroundHeight(p.x, p.z) + 1.0f, p.z});
        point.transform().SetRotation(engine::Quaternion::Euler({0, p.yaw, 0}));
    }
}

struct LoadingScreen {
    GameObject* canvas = nullptr;
    engine::Slider* slider = nullptr;
    engine::Text* caption = nullptr;
};

LoadingScreen BuildLoadingScreen() {
    LoadingScreen s;
    engine::Canvas& canvas = engine::UIFactory::CreateCanvas("LoadingCanvas", 100);
    s.canvas = &canvas.gameObject();
    engine::UIFactory::CreateFullScreenImage("Background", canvas.transform(), {0.05f, 0.08f, 0.14f, 1.0f});
    engine::RectTransform& bar = engine::UIFactory::CreateElement("LoadingSlider", canvas.transform(), {640, 24}, {0, -200});
    engine::Image& track = bar.gameObject().AddComponent<engine::Image>();
    track.color = {0.2f, 0.2f, 0.25f, 1.0f};
    engine::Image& fill = engine::UIFactory::CreateImage("Fill", bar.transform(), {0, 0});
    fill.color = {1.0f, 0.78f, 0.1f, 1.0f};
    engine::RectTransform* fillRect = fill.rectTransform();
    fillRect->anchorMin = {0, 0};
    fillRect->anchorMax = {0, 1};
    fillRect->pivot = {0, 0.5f};
    fillRect->sizeDelta = {0, 0};
    s.slider = &bar.gameObject().AddComponent<engine::Slider>();
    s.slider->fillRect = fillRect;
    s.slider->interactable = false;
    s.caption = &engine::UIFactory::CreateText("LoadingText", canvas.transform(), "", {640, 40}, {0, -240});
    s.caption->alignment = engine::TextAnchor::MiddleCenter;
    s.caption->fontSize = 24;
    return s;
}

void BuildRound(const ArenaLayout& layout) {
    // Heads-up clock and fill.
    engine::Canvas& hud = engine::UIFactory::CreateCanvas("HUDCanvas", 10);
    engine::Text& timeText = engine::UIFactory::CreateText("TimeText", hud.transform(), "02:00", {160, 48}, {0, 320});
    timeText.alignment = engine::TextAnchor::MiddleCenter;
    timeText.fontSize = 36;
    engine::Image& fillBack = engine::UIFactory::CreateImage("TimerBar", hud.transform(), {240, 10}, {0, 290});
    fillBack.color = {0, 0, 0, 0.5f};
    engine::Image& timerFill = engine::UIFactory::CreateImage("TimerFill", fillBack.transform(), {240, 10});
    timerFill.color = {1.0f, 0.78f, 0.1f, 1.0f};
    timerFill.rectTransform()->pivot = {0, 0.5f};
    timerFill.rectTransform()->anchoredPosition = {-120, 0};

    // The countdown image starts hidden; each pop shows it.
    engine::Canvas& countdownCanvas = engine::UIFactory::CreateCanvas("CountdownCanvas", 20);
    std::vector<std::shared_ptr<engine::Sprite>> sprites = {
        SpriteAt("Sprites/countdown_go", 420, 200), SpriteAt("Sprites/countdown_1", 160, 220),
        SpriteAt("Sprites/countdown_2", 160, 220), SpriteAt("Sprites/countdown_3", 160, 220)};
    engine::Image& countdownImage = engine::UIFactory::CreateImage("CountdownImage", countdownCanvas.transform(), {160, 220}, {0, 60});
    countdownImage.sprite = sprites[3];
    countdownImage.SetAlpha(0.0f);
    countdownImage.raycastTarget = false;

    LoadingScreen loading = BuildLoadingScreen();

    GameObject& managers = GameObject::Create("RoundManagers");
    auto& timer = managers.AddComponent<moorgame::MatchTimer>();
    timer.timeText = &timeText;
    timer.timerFill = &timerFill;
    managers.AddComponent<moorgame::GameManager>();

    // The countdown sits on its canvas, so the start image goes with it when it is done.
    auto& countdown = countdownCanvas.gameObject().AddComponent<moorgame::Countdown>();
    countdown.countdownSprites = sprites;
    countdown._countdownImage = &countdownImage;

    GameObject& builderObject = GameObject::Create("LevelBuilder");
    auto& builder = builderObject.AddComponent<moorgame::LevelBuilder>();
    builder.LevelName = layout.levelName;
    builder.LevelId = layout.levelId;
    builder.LoadingCanvas = loading.canvas;
    builder._loadingSlider = loading.slider;
    builder._loadingText = loading.caption;
    builder._sceneType = static_cast<moorgame::SceneType>(layout.sceneType);
}

// The game camera starts overlooking the arena; the player controls' follow rig takes it to
// the player's kart.
GameObject& BuildGameCamera(const ArenaLayout& layout) {
    GameObject& cam = GameObject::Create("Main Camera");
    cam.tag = "MainCamera";
    cam.AddComponent<engine::Camera>();
    float r = layout.autoplayRadius;
    cam.transform().SetPosition({0, r * 1.2f, -r * 1.9f});
    cam.transform().LookAt(Vector3{layout.autoplayCenter.x, 0, layout.autoplayCenter.y});
    return cam;
}

// One kart for the round, at the first spawn point.
// TODO: kart assembly replaces this with the player's kart and the computer karts, built from
// the saved choices by the level build.
GameObject& PlaceArenaKart(const ArenaLayout& layout) {
    const SpawnPoint& p = layout.spawnPoints.front();
    Vector3 at{p.x, layout.GroundHeight(p.x, p.z) + 1.0f, p.z};
    GameObject& kart = engine::Instantiate(PlayerKartTemplate(), at, engine::Quaternion::Euler({0, p.yaw, 0}));
    kart.name = "PlayerKart";
    if (auto* controller = kart.GetComponentInChildren<moorgame::KartController>(true)) {
        // The saved choices wake only when this scene build ends, so a first scene reads the
        // saved name itself.
        auto* choices = moorgame::PlayerChoicesMaster::Instance();
        controller->SetName(choices ? choices->playerName
                                    : engine::Prefs::GetString(moorgame::PlayerPrefNames::playerName, "Grob"));
    }
    return kart;
}

void BuildArena(const char* name) {
    std::string error;
    auto layout = ArenaLayout::Load(name, error);
    if (!layout) {
        // A malformed layout stops the start; the scene stays empty.
        engine::Log::Error("Cannot use data file " + error);
        engine::Application::Quit(1);
        return;
    }
    // The karts' tuning is read before anything is built: a damaged kart file stops the start
    // the same way (its line names the file and the field), instead of a round whose karts
    // cannot drive.
    for (const char* kind : {"Player", "Ai"}) {
        if (!moorgame::KartParameters::Get(kind)) {
            engine::Application::Quit(1);
            return;
        }
    }
    BuildGround(*layout);
    DressArena(*layout);
    BuildSpawnPoints(*layout);
    GameObject& camera = BuildGameCamera(*layout);
    AddPlayerControls(camera);
    BuildRound(*layout);
    AttachPlayerKart(PlaceArenaKart(*layout));
}

}  // namespace

void BuildIsland(engine::Scene&) { BuildArena("Island"); }
void BuildCyber(engine::Scene&) { BuildArena("Cyber"); }

}  // namespace content
