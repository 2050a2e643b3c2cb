/*
 * Routes pointer input to UI components and keeps the canvases sorted for drawing and hit testing.
 * A press raycasts once and records which components will get the click, drag and release; later
 * moves and the release work from that record, kept per pointer id. PointerDown must therefore
 * come before the other two, which ignore a pointer that is not pressed. Handlers are called
 * synchronously and may change the UI, so they are looked up again through weak handles just
 * before use. Keyboard text goes separately to the one focused input field.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UIWalk.h"

namespace engine {
namespace {

// The first enabled component from obj upwards that implements I.
template <typename I>
Component* FindHandler(GameObject& obj) {
    // A disabled handler does not end the search: the touch goes on to the next one above. A
    // widget that is merely not interactable is still found, and has to ignore the event itself.
    for (Transform* t = &obj.transform(); t; t = t->parent()) {
        for (const auto& c : t->gameObject().components()) {
            if (dynamic_cast<I*>(c.get()) && c->isActiveAndEnabled()) return c.get();
        }
    }
    return nullptr;
}

// Resolves a recorded handler at the moment of use; one that was destroyed or disabled since the
// press yields null and gets no event.
template <typename I>
I* As(const Ptr<Component>& p) {
    Component* c = p.get();
    return c && c->isActiveAndEnabled() ? dynamic_cast<I*>(c) : nullptr;
}

}  // namespace

EventSystem& EventSystem::Get() { return World::Current().System<EventSystem>(); }

EventSystem* EventSystem::Find() {
    return World::HasCurrent() ? World::Current().GetSystem<EventSystem>() : nullptr;
}

// ----- Canvases -------------------------------------------------------------------------------

void EventSystem::Register(Canvas& c) {
    if (std::find(_canvases.begin(), _canvases.end(), &c) != _canvases.end()) return;
    _canvases.push_back(&c);
    // The two vectors run index for index, so whatever moves or erases an entry in one must do the
    // same in the other.
    _canvasIds.push_back(c.id());
}

void EventSystem::Unregister(Canvas& c) {
    for (size_t i = 0; i < _canvases.size(); ++i) {
        if (_canvases[i] == &c) {
            _canvases.erase(_canvases.begin() + static_cast<long>(i));
            _canvasIds.erase(_canvasIds.begin() + static_cast<long>(i));
            return;
        }
    }
}

void EventSystem::SortCanvases() {
    // Insertion sort: stable (ties keep the order they were enabled in) and allocation-free.
    for (size_t i = 1; i < _canvases.size(); ++i) {
        for (size_t j = i; j > 0 && _canvases[j - 1]->sortingOrder > _canvases[j]->sortingOrder; --j) {
            std::swap(_canvases[j - 1], _canvases[j]);
            std::swap(_canvasIds[j - 1], _canvasIds[j]);
        }
    }
}

const std::vector<Canvas*>& EventSystem::canvases() {
    // Static, so that the returned reference stays valid after the call.
    static const std::vector<Canvas*> none;
    EventSystem* es = Find();
    if (!es) return none;
    es->SortCanvases();
    return es->_canvases;
}

void EventSystem::CollectDrawList(std::vector<UIDrawItem>& out) {
    EventSystem* found = Find();
    if (!found) return;  // no canvas was ever enabled
    EventSystem& es = *found;
    es.SortCanvases();
    for (size_t i = 0; i < es._canvases.size(); ++i) {
        if (!Object::IsAlive(es._canvasIds[i])) continue;
        Canvas* c = es._canvases[i];
        // Nested canvases are registered too, but only root canvases start a walk here.
        if (c->isRootCanvas()) c->CollectDrawList(out);
    }
}

// ----- Raycasts -------------------------------------------------------------------------------

Graphic* EventSystem::Raycast(Vector2 p) {
    struct Hit {
        Vector2 p;
        Graphic* hit = nullptr;
        void operator()(Graphic& g, const detail::UIWalkState& s) {
            // Alpha is not consulted, so a graphic too transparent to be drawn can still catch a
            // touch.
            if (!g.raycastTarget || !s.blocksRaycasts) return;
            if (s.clipped && !s.clip.Contains(p)) return;
            if (!s.frame.screenRect().Contains(p) || !g.HitTest(p)) return;
            hit = &g;  // later in draw order lies on top
        }
    };
    SortCanvases();
    // Runs backwards over the ascending order, so the topmost canvas with a hit wins and lower
    // ones are not walked. The decrement inside the test keeps the unsigned index from wrapping.
    for (size_t i = _canvases.size(); i-- > 0;) {
        if (!Object::IsAlive(_canvasIds[i])) continue;
        Canvas* c = _canvases[i];
        if (!c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
        Hit h{p};
        detail::WalkUI(c->gameObject(), {}, true, *c, h);
        if (h.hit) return h.hit;
    }
    return nullptr;
}

Graphic* EventSystem::RaycastTopmost(Vector2 screenPos) {
    EventSystem* es = Find();
    return es ? es->Raycast(screenPos) : nullptr;
}

// ----- Pointers -------------------------------------------------------------------------------

EventSystem::PointerState& EventSystem::State(int pointerId) {
    // Slots are kept after a release and reused for the same id, so the vector grows only when a
    // new id appears.
    for (auto& s : _pointers) {
        if (s.id == pointerId) return s;
    }
    _pointers.push_back({});
    _pointers.back().id = pointerId;
    return _pointers.back();
}

void EventSystem::PointerDown(int pointerId, Vector2 pos) {
    EventSystem* found = Find();
    if (!found) return;  // nothing to touch
    EventSystem& es = *found;
    // A second press without a release between them first ends the old one at its last position,
    // so its up handler is still told.
    if (es.State(pointerId).pressed) PointerUp(pointerId, es.State(pointerId).lastPosition);
    PointerState& st = es.State(pointerId);
    st = PointerState{};
    st.id = pointerId;
    st.pressed = true;
    st.eligibleForClick = true;
    st.pressPosition = st.lastPosition = pos;

    Graphic* hit = es.Raycast(pos);
    Component* down = nullptr;
    if (hit) {
        GameObject& obj = hit->gameObject();
        down = FindHandler<IPointerDownHandler>(obj);
        st.click = FindHandler<IPointerClickHandler>(obj);
        st.drag = FindHandler<IDragHandler>(obj);
        // A widget that handles clicks but not presses still counts as the pressed one, which lets
        // a drag on another component cancel its click.
        st.press = down ? down : st.click.get();
        st.up = FindHandler<IPointerUpHandler>(obj);
        if (Component* p = st.press.get()) st.pressObject = &p->gameObject();
    }
    // A press anywhere but on the focused field ends its editing.
    if (InputField* f = es._focused.get()) {
        // Runs before the down handler is called, so editing has been ended by the time the
        // pressed widget reacts.
        if (!hit || !hit->transform().IsChildOf(f->transform())) f->DeactivateInputField();
    }
    if (down) {
        PointerEventData e{pointerId, pos, pos, {}, st.pressObject.get(), false};
        if (auto* h = dynamic_cast<IPointerDownHandler*>(down)) h->OnPointerDown(e);
    }
}

void EventSystem::PointerMove(int pointerId, Vector2 pos) {
    EventSystem* found = Find();
    if (!found) return;
    EventSystem& es = *found;
    PointerState& st = es.State(pointerId);
    if (!st.pressed) return;
    // Measured from the previous move, not from the press. Moving from x = 100 to 106 and then 112
    // starts the drag on the second move, with a delta of 6.
    Vector2 delta = pos - st.lastPosition;
    st.lastPosition = pos;
    PointerEventData e{pointerId, pos, st.pressPosition, delta, st.pressObject.get(), st.dragging};
    if (!st.dragging && st.drag && Vector2::Distance(pos, st.pressPosition) >= dragThreshold) {
        st.dragging = true;
        e.dragging = true;
        // Dragging something other than what was pressed releases the press and cancels its
        // click (a carousel swiped from one of its buttons).
        if (st.press && st.press.get() != st.drag.get()) {
            if (auto* up = As<IPointerUpHandler>(st.up)) up->OnPointerUp(e);
            // Clearing these handles keeps PointerUp from sending a second release to the same
            // widget.
            st.press.reset();
            st.up.reset();
            st.pressObject.reset();
            st.eligibleForClick = false;
        }
        if (auto* d = As<IDragHandler>(st.drag)) d->OnBeginDrag(e);
    }
    // Also reached by the move that began the drag, so OnBeginDrag is followed at once by OnDrag
    // with the same delta.
    if (st.dragging) {
        if (auto* d = As<IDragHandler>(st.drag)) d->OnDrag(e);
    }
}

void EventSystem::PointerUp(int pointerId, Vector2 pos) {
    EventSystem* found = Find();
    if (!found) return;
    EventSystem& es = *found;
    if (!es.State(pointerId).pressed) return;
    // A release at a new position counts as a move first. A jump past the threshold thus starts a
    // drag, and may cancel the click, before the release is handled. The copy below has to come
    // after this, since the move can change the state.
    if (pos != es.State(pointerId).lastPosition) PointerMove(pointerId, pos);
    PointerState st = es.State(pointerId);  // a copy: handlers may press again
    // Cleared before any handler runs, so a handler that presses this pointer again starts from a
    // free slot and its new state is not overwritten.
    es.State(pointerId) = PointerState{pointerId};

    PointerEventData e{pointerId, pos, st.pressPosition, {}, st.pressObject.get(), st.dragging};
    if (auto* up = As<IPointerUpHandler>(st.up)) up->OnPointerUp(e);
    if (st.eligibleForClick && st.click) {
        // Cast again after OnPointerUp, which may have changed the UI. Handlers are compared
        // rather than graphics, so pressing a button's label and releasing on its background is
        // still a click.
        Graphic* hit = es.Raycast(pos);
        Component* clickNow = hit ? FindHandler<IPointerClickHandler>(hit->gameObject()) : nullptr;
        if (clickNow == st.click.get()) {
            if (auto* c = As<IPointerClickHandler>(st.click)) c->OnPointerClick(e);
        }
    }
    // The drag's end comes last, after the release and any click.
    if (st.dragging) {
        if (auto* d = As<IDragHandler>(st.drag)) d->OnEndDrag(e);
    }
}

void EventSystem::Tap(Vector2 screenPos, int pointerId) {
    PointerDown(pointerId, screenPos);
    PointerUp(pointerId, screenPos);
}

void EventSystem::Swipe(Vector2 from, Vector2 to, int steps, int pointerId) {
    PointerDown(pointerId, from);
    // At least one step, so the division below is defined and the last move lands on the end
    // point.
    steps = std::max(1, steps);
    for (int i = 1; i <= steps; ++i)
        PointerMove(pointerId, Vector2::Lerp(from, to, static_cast<float>(i) / steps));
    PointerUp(pointerId, to);
}

// ----- Text entry -----------------------------------------------------------------------------

InputField* EventSystem::focusedInputField() {
    EventSystem* es = Find();
    return es ? es->_focused.get() : nullptr;
}

void EventSystem::SetFocusedInputField(InputField* field) {
    // Get, unlike Find, creates the system when it does not exist yet.
    EventSystem& es = Get();
    InputField* old = es._focused.get();
    // Setting the same field again is a no-op, so onEndEdit is not raised for a field that keeps
    // the focus.
    if (old == field) return;
    // Moved before onEndEdit is raised, so a listener asking for the focused field no longer gets
    // the old one.
    es._focused = field;
    if (old) {
        old->_focused = false;
        old->onEndEdit.Invoke(old->_text);
    }
    if (field) field->_focused = true;
}

void EventSystem::TypeText(std::string_view utf8) {
    if (InputField* f = focusedInputField()) f->AppendText(utf8);
}

void EventSystem::Backspace() {
    if (InputField* f = focusedInputField()) f->Backspace();
}

void EventSystem::Submit() {
    if (InputField* f = focusedInputField()) f->DeactivateInputField();
}

}  // namespace engine
