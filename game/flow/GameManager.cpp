#include "game/flow/GameManager.h"

#include "engine/core/World.h"
#include "game/flow/Countdown.h"
#include "game/flow/MatchTimer.h"
#include "game/flow/SceneLoader.h"
#include "game/flow/SceneType.h"
#include "meta/progression/PlayerChoicesMaster.h"

namespace moorgame {

void GameManager::OnAwake() {
    _countdownDone = Countdown::countdownDone.Subscribe([this] { OnCountdownDone(); });
}

void GameManager::BeforeOnDestroy() { _countdownDone.Reset(); }

void GameManager::StartRound() {
    // TODO: the heads-up display is shown here (ShowHUD) once the match HUD module exists.
    if (MatchTimer* timer = MatchTimer::Instance()) timer->StartMatchTimer();
    if (PlayerChoicesMaster* choices = PlayerChoicesMaster::Instance()) playerName = choices->playerName;
    // TODO: the player joins the scoreboard with 0 kills and 0 deaths (AddToScoreDict) and the
    // ranking display is refreshed (UpdateRanking) once the ranking and HUD modules exist.
    roundStarted.Raise();
}

void GameManager::ReloadLevel() { engine::SceneManager::LoadScene(0); }

void GameManager::QuitLevel() {
    if (SceneLoader* loader = SceneLoader::Instance()) loader->LoadScene(static_cast<int>(SceneType::MainMenu), true);
}

}  // namespace moorgame
