/*
 * Reports whether localization is available and keeps the static flag in LocalizationHelper in
 * step with the events. The flag is set before each event is raised, and on availability the
 * auto-translated texts are refreshed as well, so handlers see the new state.
 */
#pragma once
// Localization availability; the localization flag and the auto-translated texts follow it.

#include <string>

#include "engine/core/Event.h"
#include "sdk/json/VanteloErrorMessage.h"

namespace VanteloSDK::Base::SDK::Callbacks {

class LocalizationCallbacks {
public:
    using LocalizationAvailable = engine::Event<const std::string&, bool>;  // locale, isDefaultLocale
    using LocalizationNotAvailable = engine::Event<>;
    using LocalizationError = engine::Event<const VanteloErrorMessage&>;

    LocalizationAvailable OnLocalizationAvailable;
    LocalizationNotAvailable OnLocalizationNotAvailable;
    LocalizationError OnLocalizationError;

    void fireLocalizationAvailable(const std::string& data);
    void fireLocalizationNotAvailable();
    void fireLocalizationError(const std::string& errorMessage);
};

}  // namespace VanteloSDK::Base::SDK::Callbacks
