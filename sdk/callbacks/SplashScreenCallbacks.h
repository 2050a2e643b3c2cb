/*
 * Connects splash screen notifications, which arrive through the fire methods, to events that
 * subscribers attach to. Each event has one fire method with the same suffix. Most signals carry
 * no arguments; the data event hands over a string, and the error event a typed message built from
 * the incoming text.
 */
#pragma once
// The native splash screen.

#include <string>

#include "engine/core/Event.h"
#include "sdk/json/VanteloErrorMessage.h"

namespace VanteloSDK::Base::SDK::Callbacks {

class SplashScreenCallbacks {
public:
    using SplashScreenOpen = engine::Event<>;
    using SplashScreenAvailable = engine::Event<>;
    using SplashScreenNotAvailable = engine::Event<>;
    using SplashScreenClosed = engine::Event<>;
    using SplashScreenOpenShop = engine::Event<>;
    using SplashScreenData = engine::Event<const std::string&>;  // payload
    using SplashScreenError = engine::Event<const VanteloErrorMessage&>;

    SplashScreenOpen OnSplashScreenOpen;
    SplashScreenAvailable OnSplashScreenAvailable;
    SplashScreenNotAvailable OnSplashScreenNotAvailable;
    SplashScreenClosed OnSplashScreenClosed;
    SplashScreenOpenShop OnSplashScreenOpenShop;
    // The payload is passed by reference, so a handler that keeps it past the call should copy it.
    SplashScreenData OnSplashScreenData;
    SplashScreenError OnSplashScreenError;

    void fireSplashScreenOpen();
    void fireSplashScreenAvailable(const std::string& type);  // the type is not passed on
    void fireSplashScreenNotAvailable();
    void fireSplashScreenClosed();
    void fireSplashScreenOpenShop();
    void fireSplashScreenData(const std::string& payload);
    void fireSplashScreenError(const std::string& errorMessage);
};

}  // namespace VanteloSDK::Base::SDK::Callbacks
