#pragma once
// GameManager: starts the round when the countdown is done (heads-up display, match timer, the
// player's scoreboard entry) and offers the reload and quit actions to the scene's controls.

#include <string>

#include "engine/core/Event.h"
#include "game/flow/Singleton.h"

namespace moorgame {

class GameManager : public Singleton<GameManager> {
public:
    // Raised at the end of StartRound.
    static inline engine::Event<> roundStarted;

    std::string playerName;  // the player's name as saved, copied at round start

    void StartRound();
    void OnCountdownDone() { StartRound(); }
    // Loads build index 0 directly through the scene manager.
    void ReloadLevel();
    // Back to the main menu through the scene loader, with fading.
    void QuitLevel();

protected:
    void OnAwake() override;
    void BeforeOnDestroy() override;

private:
    engine::Subscription _countdownDone;
};

}  // namespace moorgame
