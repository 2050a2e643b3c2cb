#pragma once
// The player-data holder (wallet and inventory copy). For now it only receives the texts; reading
// them into a wallet and an inventory arrives with the player-data work.

#include <optional>
#include <string>

namespace VanteloSDK::Helpers::PlayerData {

class PlayerDataHelper {
public:
    virtual ~PlayerDataHelper() = default;
    // Rebuilds the wallet and inventory copy; when either text is null nothing changes.
    virtual void UpdatePlayerData(const std::optional<std::string>& walletString,
                                  const std::optional<std::string>& inventoryString) {
        (void)walletString;
        (void)inventoryString;
    }
};

}  // namespace VanteloSDK::Helpers::PlayerData
