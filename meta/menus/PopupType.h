#pragma once
// The game's popups; the value is also the index into the popup manager's list.

namespace moorgame {

enum class PopupType { Settings = 0, Missions = 1, CustoAd = 2, Currency = 3, Energy = 4 };

}  // namespace moorgame
