#pragma once
// The player's saved choices: name, kart and colour, the current kart's upgrade levels, flag,
// trail, character, hat and the body it is fitted to, and the driving-control layout; plus item
// ownership. Scene-surviving; the fields are as fresh as the last ReadData, so code that builds
// the player's kart calls ReadData first. The garage saves through WriteData after every equip.
//
// Design decisions:
// - The one-shot override keys ("tryKartModel", "tryKartMatId", "tryHat") are consumed by the
//   first ReadData that sees a value of 1 or more; WriteData never writes them, so a tried
//   choice is saved only if something calls WriteData afterwards.
// - Upgrade levels are stored per kart model but held only for the current one: WriteData
//   stores the levels in memory under the current kartModel's keys.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "meta/progression/CustoItemSubType.h"

namespace moorgame {

class PlayerChoicesMaster : public engine::Component {
public:
    static PlayerChoicesMaster* Instance() { return _instance.get(); }

    // The items owned from the start: the default kart and the default character.
    static constexpr int kDefaultKartItemId = 105335;
    static constexpr int kDefaultCharacterItemId = 105305;

    std::string playerName = "Grob";
    bool playerNameChanged = false;
    int kartModel = 5;
    int kartMatId = 0;
    int tryKartModel = -1;  // last one-shot override read, -1 = none
    int tryKartMatId = -1;
    int tryHat = -1;
    int engine_level = 0;  // upgrade levels of the current kart model
    int tyre_level = 0;
    int chasis = 0;
    int flagType = 0;  // 0 = no flag, n = flag model n-1
    int flagMatId = 0;
    int trails = 0;
    int character = 8;
    int hat = 0;  // 0 = no hat, n = hat model n-1
    CustoItemSubType hatOwner = CustoItemSubType::Male01;
    int hatOwnerId = 0;  // saved form of hatOwner (see getHatOwner)
    int joystickType = 0;

    void Awake() override;

    void ReadData();
    void WriteData();

    void BuyItem(int itemId);
    bool IsItemOwned(int itemId) const;
    void ChangePlayerName(std::string pName);

    // 0 Male01, 1 Male02, 2 Female01, anything else None.
    static CustoItemSubType getHatOwner(int Id);

    // Credit soft or hard currency through the currency store (for scene controls).
    void AddCoin(int amount);
    void addCash(int amount);

private:
    static inline engine::Ptr<PlayerChoicesMaster> _instance;
};

}  // namespace moorgame
