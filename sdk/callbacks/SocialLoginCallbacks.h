/*
 * Gives login and logout results two faces: public events that game code subscribes to, and fire
 * methods that take the raw text and raise them. Every event pairs with the fire method of the
 * same suffix. The three failure events carry a typed VanteloErrorMessage although their fire
 * methods receive plain strings.
 */
#pragma once
// Social login and logout.

#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "sdk/json/VanteloErrorMessage.h"

namespace VanteloSDK::Base::SDK::Callbacks {

class SocialLoginCallbacks {
public:
    // resetData, socialProvider, socialId (each empty when the payload lacks it), isGuest
    using LoginSuccessful = engine::Event<bool, const std::optional<std::string>&, const std::optional<std::string>&, bool>;
    using LoginFailed = engine::Event<const VanteloErrorMessage&>;
    using LogoutFailed = engine::Event<const VanteloErrorMessage&>;
    using AuthenticationError = engine::Event<const VanteloErrorMessage&>;
    using RequestLogin = engine::Event<>;
    using LogoutSuccessful = engine::Event<>;

    // The two bools sit at opposite ends of the argument list, and a handler must test both
    // optionals before dereferencing them.
    LoginSuccessful OnLoginSuccessful;
    LoginFailed OnLoginFailed;
    LogoutFailed OnLogoutFailed;
    AuthenticationError OnAuthenticationError;
    RequestLogin OnRequestLogin;
    LogoutSuccessful OnLogoutSuccessful;

    void fireLoginSuccessful(const std::string& data);
    void fireLoginFailed(const std::string& errorMessage);
    void fireLogoutFailed(const std::string& errorMessage);
    void fireAuthenticationError(const std::string& errorMessage);
    void fireRequestLogin();
    void fireLogoutSuccessful();
};

}  // namespace VanteloSDK::Base::SDK::Callbacks
