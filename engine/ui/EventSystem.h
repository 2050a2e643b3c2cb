#pragma once
// EventSystem: the pointer entry point of the UI, and the registry of enabled canvases.
//
// A press finds the topmost raycast-target graphic under the finger: canvases from the highest
// sortingOrder down, and inside a canvas the last-drawn graphic first. Graphics under a
// CanvasGroup that does not block raycasts are skipped (the touch passes through to what lies
// below); graphics under one that blocks but is not interactable still catch the touch, so
// nothing below gets it, and their widgets ignore it. The touch then goes to the first handler
// found walking up from the graphic's object (a Button's label passes the touch to its Button).
//
// Clicks: a release over the same click handler that got the press, with no drag in between.
// Drags: moving more than dragThreshold pixels starts a drag on the first drag handler up from
// the pressed graphic (a carousel behind its buttons); that cancels the click.
//
// Positions are screen pixels with the origin at the lower left (RectTransform.h). Everything
// runs on the main thread; the windowed runtime feeds mouse and touch input here in frame step 1,
// tests and the headless autoplay call it directly.
//
// The system is made when the first canvas is enabled (or the first tween is made). The frame
// walks its systems in a loop that must not see one added, so the input, drawing and ray
// helpers never make it: without it there is no canvas, and they do nothing. A runtime that
// may build its first canvas inside a system's callback adds it up front.

#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIDrawItem.h"

namespace engine {

class Canvas;
class Component;
class Graphic;
class InputField;

class EventSystem final : public EngineSystem {
public:
    EventSystem() { _pointers.reserve(16); }
    int order() const override { return 50; }

    // ----- Pointer input (static helpers act on the current world) -----------------------------
    static void PointerDown(int pointerId, Vector2 screenPos);
    static void PointerMove(int pointerId, Vector2 screenPos);
    static void PointerUp(int pointerId, Vector2 screenPos);
    // A press and a release at the same point, as a quick tap of a finger.
    static void Tap(Vector2 screenPos, int pointerId = 0);
    // Press at from, move in steps to to, release there.
    static void Swipe(Vector2 from, Vector2 to, int steps = 5, int pointerId = 0);

    // The topmost raycast-target graphic at the point, or null.
    static Graphic* RaycastTopmost(Vector2 screenPos);

    // ----- Selection and text entry --------------------------------------------------------
    // The focused input field receives text typed on the keyboard.
    static InputField* focusedInputField();
    static void SetFocusedInputField(InputField* field);
    static void TypeText(std::string_view utf8);
    static void Backspace();
    static void Submit();  // the enter key: ends editing

    // ----- Canvases and drawing ------------------------------------------------------------
    // Every visible graphic of every enabled root canvas, in draw order (lowest sortingOrder
    // first). Appends to out; no allocation once out has grown.
    static void CollectDrawList(std::vector<UIDrawItem>& out);
    // Enabled root canvases in draw order.
    static const std::vector<Canvas*>& canvases();

    static constexpr float dragThreshold = 10.0f;  // screen pixels

    // Canvas registration (Canvas::OnEnable / OnDisable).
    void Register(Canvas& c);
    void Unregister(Canvas& c);

private:
    struct PointerState {
        int id = -1;
        bool pressed = false;
        bool dragging = false;
        bool eligibleForClick = false;
        Vector2 pressPosition;
        Vector2 lastPosition;
        Ptr<Component> press, click, drag, up;
        Ptr<GameObject> pressObject;
    };

    static EventSystem& Get();
    static EventSystem* Find();
    PointerState& State(int pointerId);
    void SortCanvases();
    Graphic* Raycast(Vector2 screenPos);

    std::vector<Canvas*> _canvases;
    std::vector<ObjectId> _canvasIds;
    std::vector<PointerState> _pointers;
    Ptr<InputField> _focused;
};

}  // namespace engine
