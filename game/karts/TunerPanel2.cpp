#include "game/karts/TunerPanel2.h"

#include "engine/core/Engine.h"
#include "engine/ui/Dropdown.h"
#include "meta/progression/PlayerChoicesMaster.h"
#include "meta/progression/PlayerPrefNames.h"

namespace moorgame {

void tunerPanel2::Start() {
    jstickChanged = true;
    if (joystickType) joystickType->SetValue(engine::Prefs::GetInt(PlayerPrefNames::joystickType, 0));
    jstickChanged = false;
}

void tunerPanel2::changeStick() {
    if (jstickChanged || !joystickType) return;
    if (engine::SceneManager::GetActiveScene().buildIndex() < kFirstArenaIndex) return;
    const int value = joystickType->value();
    engine::Prefs::SetInt(PlayerPrefNames::joystickType, value);
    // The saved choices write every key back when the garage saves; keep theirs in step so
    // that save does not undo this one.
    if (PlayerChoicesMaster* choices = PlayerChoicesMaster::Instance()) choices->joystickType = value;
    RestartLevel();
}

void tunerPanel2::RestartLevel() {
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex());
}

}  // namespace moorgame
