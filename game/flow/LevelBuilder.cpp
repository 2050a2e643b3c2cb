#include "game/flow/LevelBuilder.h"

#include <string>

#include "analytics/TrackMaster.h"
#include "audio/SoundManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/flow/Countdown.h"
#include "meta/progression/ExperienceManager.h"
#include "meta/progression/Inventory.h"

namespace moorgame {

const char* LevelBuilder::MusicFor(SceneType type) {
    int index = static_cast<int>(type);
    if (index < static_cast<int>(SceneType::Island) || index > static_cast<int>(SceneType::Candy)) return "";
    return type == SceneType::Cyber ? "music_cyberspace" : "music_island";
}

void LevelBuilder::Stage(float progress, const char* caption) {
    if (engine::Slider* slider = _loadingSlider.get()) slider->SetValue(progress);
    if (engine::Text* text = _loadingText.get()) text->text = caption;
}

void LevelBuilder::Start() {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->StopAll();
        sound->ClearAllSources();
        const char* music = MusicFor(_sceneType);
        if (*music) sound->Play(music, true, true);
    }

    Stage(0.1f, "Creating Environment");
    Stage(0.2f, "Adding Details");
    Stage(0.3f, "Adding Collectables");
    Stage(0.4f, "Connecting...");
    // TODO: the AI waypoints are initialised here (InitWaypoints) once the AI module exists.
    Stage(0.5f, "Grobing Collectables");
    // TODO: the item boxes are placed here (InitCollectables) once the pickups module exists.
    Stage(0.6f, "Grobing Collectables");
    // TODO: the parachute drop is prepared here (InitParachute) once the pickups module exists.
    Stage(0.7f, "Initializing spawn points");
    // TODO: the spawn points are collected here (InitSpawnPoints) once respawning exists.
    Stage(0.8f, "Creating Karts");
    // TODO: the karts are built here (beginBuiding on the scene's kart builder) once kart
    // assembly exists; until then the arena scene places its kart itself.

    if (TrackMaster* track = TrackMaster::Instance()) {
        ExperienceManager* experience = ExperienceManager::Instance();
        track->LevelStart(LevelName, LevelId, experience ? experience->GetPlayerTotalXp() : "0",
                          std::to_string(experience ? experience->GetPlayerLevel() : 1));
    }
    if (Inventory* inventory = Inventory::Instance()) inventory->resetSessionCurrency();

    if (LoadingCanvas) engine::Destroy(LoadingCanvas.get());
    if (Countdown* countdown = engine::FindObjectOfType<Countdown>()) countdown->initiateCountdown();
    engine::Destroy(gameObject());
}

}  // namespace moorgame
