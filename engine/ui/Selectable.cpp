/*
 * Decides whether a widget may react and which tint it shows, and keeps widget and target graphic
 * linked in both directions.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::EffectiveInteractable(gameObject());
}

Graphic* Selectable::targetGraphic() const { return _targetGraphic.get(); }

void Selectable::SetTargetGraphic(Graphic* g) {
    // Unhook the old graphic only while it still names this widget as its tint source; another
    // widget may have taken it over.
    if (Graphic* old = _targetGraphic.get(); old && old->_tintSource == this) old->_tintSource.reset();
    _targetGraphic = g;
    if (g) g->_tintSource = this;
}

Color Selectable::CurrentTint(bool groupsInteractable) const {
    if (!interactable || !groupsInteractable) return colors.disabledColor;
    return _pressed ? colors.pressedColor : colors.normalColor;
}

void Selectable::Awake() {
    if (!_targetGraphic) SetTargetGraphic(gameObject().GetComponent<Graphic>());
}

}  // namespace engine
