#pragma once
// The HTTP header the SDK could attach to its own requests; nothing in the game sends it.

#include <map>
#include <string>

namespace VanteloSDK::Base::SDK {

class VanteloHeaders {
public:
    // One header, "Ph", holding a fixed 86-character Base64 token.
    static std::map<std::string, std::string> getHeaders();
};

}  // namespace VanteloSDK::Base::SDK
