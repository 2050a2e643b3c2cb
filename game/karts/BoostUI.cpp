/*
 * Looks up the image on its own object once, at start.
 */
#include "game/karts/BoostUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace moorgame {

void BoostUI::Start() { _image = GetComponent<engine::Image>(); }

}  // namespace moorgame
