/*
 * Announces the catalogue and its errors to subscribers. A received catalogue must be well-formed
 * JSON and be accepted by the game-data holder before its event is raised, so a rejected text
 * gives no event. The host must outlive this object.
 */
#pragma once
// Catalogue notifications; the catalogue text goes to the game-data holder first.

#include <string>

#include "engine/core/Event.h"
#include "sdk/callbacks/CallbackHost.h"
#include "sdk/json/VanteloErrorMessage.h"

namespace VanteloSDK::Base::SDK::Callbacks {

class GameDataCallbacks {
public:
    explicit GameDataCallbacks(CallbackHost& host) : _host(host) {}

    using VanteloGameDataAvailable = engine::Event<>;
    using VanteloGameDataError = engine::Event<const VanteloErrorMessage&>;

    VanteloGameDataAvailable OnVanteloGameDataAvailable;
    VanteloGameDataError OnVanteloGameDataError;

    void fireVanteloGameDataAvailable(const std::string& gameData);
    void fireVanteloGameDataError(const std::string& errorMessage);

private:
    CallbackHost& _host;
};

}  // namespace VanteloSDK::Base::SDK::Callbacks
