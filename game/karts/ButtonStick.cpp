/*
 * Each handler overwrites the one steering value that Direction reports, so the latest event wins.
 */
#include "game/karts/ButtonStick.h"

namespace moorgame {

void ButtonStick::LeftPress() { _horizontal = -1.0f; }
void ButtonStick::RightPress() { _horizontal = 1.0f; }
void ButtonStick::LeftRelease() { _horizontal = 0.0f; }
void ButtonStick::RightRelease() { _horizontal = 0.0f; }

}  // namespace moorgame
