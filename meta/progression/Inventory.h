#pragma once
// The currency store: the soft and hard balances, kept in the device store, and the coins
// picked up in the current round. Scene-surviving. A spend that the balance does not cover
// changes nothing, raises notEnoughCurrency and opens the Currency popup; callers test the
// returned bool and stop.
//
// Design decisions:
// - The starting balances given to the constructor are used only when the store holds no
//   balance yet (a first launch); they are then written at once.
// - The round's coin count lives only in memory; the results screen adds it to the payout.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "meta/progression/InGameCurrency.h"

namespace moorgame {

class Inventory : public engine::Component {
public:
    explicit Inventory(int startingSoftCurrency = 0, int startingHardCurrency = 0)
        : _playerSoftCurrency(startingSoftCurrency), _playerHardCurrency(startingHardCurrency) {}

    static Inventory* Instance() { return _instance.get(); }

    // A balance changed, or was loaded; the argument says which.
    static inline engine::Event<InGameCurrency> currencyChanged;
    // A spend failed for lack of that currency.
    static inline engine::Event<InGameCurrency> notEnoughCurrency;

    void Awake() override;
    void Start() override;

    void AddCurrency(InGameCurrency type, int amount);
    bool SpendCurrency(InGameCurrency type, int amount);
    void SetCurrency(InGameCurrency type, int amount);
    int GetSoftCurr() const { return _playerSoftCurrency; }
    int GetHardCurr() const { return _playerHardCurrency; }

    void resetSessionCurrency() { _inSessionCurrency = 0; }
    void addSessionCurrency(int amount);
    int getSessionCurrency() const { return _inSessionCurrency; }

    void SaveCurrencyToPlayerPrefs(InGameCurrency type);
    int LoadCurrencyFromPlayerPrefs(InGameCurrency type);

private:
    // The balance of type, or null (with an error line) for a value outside the enum.
    int* Balance(InGameCurrency type);

    static inline engine::Ptr<Inventory> _instance;

    int _playerSoftCurrency;
    int _playerHardCurrency;
    int _inSessionCurrency = 0;  // soft currency picked up this round, not yet paid out
};

}  // namespace moorgame
