/*
 * Announces promotions and purchases to subscribers. A new list is stored from the message itself,
 * whereas a purchase message makes the holder take the whole list from the host again. Both happen
 * before the event, and malformed messages raise nothing. The host must outlive this object.
 */
#pragma once
// Promotion notifications; the promotion list is refreshed before the events.

#include <string>

#include "engine/core/Event.h"
#include "sdk/callbacks/CallbackHost.h"

namespace VanteloSDK::Base::SDK::Callbacks {

class PromotionsCallbacks {
public:
    explicit PromotionsCallbacks(CallbackHost& host) : _host(host) {}

    using PromotionsAvailable = engine::Event<>;
    using PromotionsNotAvailable = engine::Event<>;
    using PromotionAmountBought = engine::Event<int, int, bool>;  // promotionId, currentAmount, maxAmountReached

    PromotionsAvailable OnPromotionsAvailable;
    PromotionsNotAvailable OnPromotionsNotAvailable;
    PromotionAmountBought OnPromotionAmountBought;

    void firePromotionsAvailable(const std::string& data);
    void firePromotionsNotAvailable();
    void firePromotionAmountBought(const std::string& data);

private:
    CallbackHost& _host;
};

}  // namespace VanteloSDK::Base::SDK::Callbacks
