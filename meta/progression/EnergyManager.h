#pragma once
// Energy, the play token: starting a round costs energy, and it refills over time (TimeManager)
// up to maxEnergy. Scene-surviving. A spend the amount does not cover changes nothing and opens
// the Energy popup.
//
// Design decisions:
// - Purchases and advert rewards add without the cap, so energy may stand above the maximum;
//   regeneration only fills up to it.
// - Every add, whatever its source, restarts the offline clock (the stored date of the last
//   gain); spending leaves it alone.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace moorgame {

class EnergyManager : public engine::Component {
public:
    static EnergyManager* Instance() { return _instance.get(); }

    // The amount changed.
    static inline engine::Event<> UpdateUI;
    // Energy is at or above the maximum.
    static inline engine::Event<> EnergyMax;
    // Energy is below the maximum and not negative.
    static inline engine::Event<> EnergyMedium;

    int energy = 0;
    int maxEnergy = 5;  // what regeneration fills up to; set from the progression data

    void Awake() override;
    void Start() override;

    // Loads the amount (a first launch starts full), raises UpdateUI.
    void CheckEnergy();
    // Raises EnergyMax or EnergyMedium and starts or stops the regeneration countdown.
    void CheckEnergyInfoPanel();
    void AddEnergy(int amount, bool limited);
    // Sets the amount and tells the menu; does not save.
    void SetEnergy(int amount);
    bool SpendEnergy(int amount);
    int GetEnergy() const { return energy; }
    // Fills up to the maximum and saves, without events (for a scene control).
    void cheat();

private:
    static inline engine::Ptr<EnergyManager> _instance;
};

}  // namespace moorgame
