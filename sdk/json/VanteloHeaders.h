#pragma once
// The HTTP header the SDK could attach to its own requests; nothing in the game sends it.
//
// The "Ph" token is a credential of the publisher, so it is not built into the program: it comes
// from the environment variable BRAWLMOOR_SDK_PH_TOKEN (86 characters of the Base64 alphabet).
// Without a well-formed token there is no header at all.

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace VanteloSDK::Base::SDK {

class VanteloHeaders {
public:
    static constexpr const char* TokenVariable = "BRAWLMOOR_SDK_PH_TOKEN";
    static constexpr size_t TokenLength = 86;

    // {"Ph": token} when the token is set up, otherwise empty.
    static std::map<std::string, std::string> getHeaders();
    // The token when text is 86 Base64 characters; empty otherwise.
    static std::optional<std::string> ValidToken(std::string_view text);
};

}  // namespace VanteloSDK::Base::SDK
