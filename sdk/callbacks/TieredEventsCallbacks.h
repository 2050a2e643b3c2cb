/*
 * Offers tiered event notifications as subscribable events, each raised through the fire method
 * that shares its suffix. Availability and the opening or closing of the progress view are bare
 * signals. Updates and errors start as text in the fire method and reach subscribers as typed
 * values.
 */
#pragma once
// Tiered events.

#include <string>

#include "engine/core/Event.h"
#include "sdk/callbacks/ResponseRecords.h"
#include "sdk/json/VanteloErrorMessage.h"

namespace VanteloSDK::Base::SDK::Callbacks {

class TieredEventsCallbacks {
public:
    using TieredEventsAvailable = engine::Event<>;
    using TieredEventsNotAvailable = engine::Event<>;
    using TieredEventProgressOpen = engine::Event<>;
    using TieredEventProgressClosed = engine::Event<>;
    using TieredEventUpdated = engine::Event<const TieredEventProgress&>;
    using TieredEventsError = engine::Event<const VanteloErrorMessage&>;

    TieredEventsAvailable OnTieredEventsAvailable;
    TieredEventsNotAvailable OnTieredEventsNotAvailable;
    TieredEventProgressOpen OnTieredEventProgressOpen;
    TieredEventProgressClosed OnTieredEventProgressClosed;
    // Handlers receive a const reference to the progress record; copy it if it is needed after the
    // call returns.
    TieredEventUpdated OnTieredEventUpdated;
    TieredEventsError OnTieredEventsError;

    void fireTieredEventsAvailable();
    void fireTieredEventsNotAvailable();
    void fireTieredEventProgressOpen();
    void fireTieredEventProgressClosed();
    void fireTieredEventUpdated(const std::string& data);
    void fireTieredEventsError(const std::string& errorMessage);
};

}  // namespace VanteloSDK::Base::SDK::Callbacks
