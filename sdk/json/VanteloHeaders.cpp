#include "sdk/json/VanteloHeaders.h"

namespace VanteloSDK::Base::SDK {

namespace {
constexpr const char* kPhToken =
    "QnJhd2xtb29yS2FydEJhdHRsZVB1Ymxpc2hpbmdTZGtIZWFkZXJUb2tlbkZvckRlc2t0b3BCdWlsZHNPbmx5QU";
static_assert(std::char_traits<char>::length(kPhToken) == 86, "the Ph token has 86 characters");
}  // namespace

std::map<std::string, std::string> VanteloHeaders::getHeaders() { return {{"Ph", kPhToken}}; }

}  // namespace VanteloSDK::Base::SDK
