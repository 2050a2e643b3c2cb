/*
 * Reads the token from the environment at each call and turns it into a header map only after its
 * length and characters pass the check.
 */
#include "sdk/json/VanteloHeaders.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace VanteloSDK::Base::SDK {

std::optional<std::string> VanteloHeaders::ValidToken(std::string_view text) {
    if (text.size() != TokenLength) return std::nullopt;
    // The unsigned char parameter keeps bytes above 127 within the range std::isalnum accepts.
    const bool base64 = std::all_of(text.begin(), text.end(), [](unsigned char c) {
        return std::isalnum(c) != 0 || c == '+' || c == '/' || c == '=';
    });
    if (!base64) return std::nullopt;
    return std::string(text);
}

std::map<std::string, std::string> VanteloHeaders::getHeaders() {
    const char* configured = std::getenv(TokenVariable);
    if (!configured) return {};
    std::optional<std::string> token = ValidToken(configured);
    if (!token) return {};
    return {{"Ph", *token}};
}

}  // namespace VanteloSDK::Base::SDK
