#pragma once
// The SDK's own log switch. In this product the SDK keeps quiet: all four calls do nothing, and the
// messages that matter go to the engine log instead.

#include <string_view>

namespace VanteloSDK::Base::SDK {

class VanteloLogging {
public:
    static void Log(std::string_view) {}
    static void Warn(std::string_view) {}
    static void Error(std::string_view) {}
    static void Assert(bool, std::string_view) {}
};

}  // namespace VanteloSDK::Base::SDK
