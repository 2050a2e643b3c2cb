// The scene-surviving managers' object. Every scene builder adds it so any scene can be started
// directly; in a later scene the copy finds the first one alive and destroys itself.
#include <string>

#include "analytics/TrackMaster.h"
#include "audio/SoundManager.h"
#include "content/scenes/Scenes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "meta/menus/PopupManager.h"
#include "meta/progression/ProgressionSettings.h"

namespace content {

void AddPersistentManagers(engine::Scene&) {
    // The sound manager comes first and on its own object (its source pool grows there), so it
    // is awake before any manager below asks for a sound.
    engine::GameObject::Create("SoundManager").AddComponent<SoundManager>();

    std::string error;
    auto settings = moorgame::ProgressionSettings::Load(error);
    if (!settings) {
        // A malformed data file stops the start; the managers still get their built-in values
        // so nothing reads a missing manager on the way out.
        engine::Log::Error("Cannot use data file " + error);
        engine::Application::Quit(1);
        settings = moorgame::ProgressionSettings{};
    }
    engine::GameObject& managers = engine::GameObject::Create("PersistentManagers");
    moorgame::AddProgressionManagers(managers, *settings);
    managers.AddComponent<moorgame::PopupManager>();
    managers.AddComponent<moorgame::TrackMaster>();
}

}  // namespace content
