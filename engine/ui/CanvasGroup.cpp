/*
 * Works out what the groups on an object and its ancestors add up to. One upward walk serves all
 * three queries, each folding in its own field from a neutral start, so an object without groups
 * gets alpha 1 and true.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {
namespace {

// Walks from obj up to the root, combining groups until one ignores its parents.
template <typename Combine>
void ForEachGroupUp(const GameObject& obj, Combine&& combine) {
    for (const Transform* t = &obj.transform(); t; t = t->parent()) {
        const CanvasGroup* g = t->gameObject().GetComponent<CanvasGroup>();
        // A disabled group is passed over whole, so its ignoreParentGroups does not stop the walk
        // either.
        if (!g || !g->enabled()) continue;
        combine(*g);
        // Tested after combine, so the stopping group still counts itself.
        if (g->ignoreParentGroups) return;
    }
}

}  // namespace

void CanvasGroup::SetAlpha(float a) { alpha = Mathf::Clamp01(a); }

float CanvasGroup::EffectiveAlpha(const GameObject& obj) {
    float a = 1.0f;
    ForEachGroupUp(obj, [&](const CanvasGroup& g) { a *= g.alpha; });
    return a;
}

bool CanvasGroup::EffectiveInteractable(const GameObject& obj) {
    bool ok = true;
    ForEachGroupUp(obj, [&](const CanvasGroup& g) { ok = ok && g.interactable; });
    return ok;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const GameObject& obj) {
    bool ok = true;
    ForEachGroupUp(obj, [&](const CanvasGroup& g) { ok = ok && g.blocksRaycasts; });
    return ok;
}

}  // namespace engine
