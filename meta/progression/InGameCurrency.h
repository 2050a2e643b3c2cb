#pragma once
// The two currencies. The values are stored and compared.

#include <string>

namespace moorgame {

enum class InGameCurrency { SoftCurrency = 0, HardCurrency = 1 };

// "SoftCurrency", "HardCurrency", or the number for a value outside the enum.
std::string ToString(InGameCurrency type);

}  // namespace moorgame
