// Touch routing and the widgets a finger works, driven through the pointer entry point.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIFactory.h"
#include "tests/support/TestDoubles.h"

using namespace engine;

namespace {

// Elements created without a position are centred on this point, so the tests work out hit areas
// from it. A 200-wide button covers x 540 to 740, a 400-wide track 440 to 840.
constexpr Vector2 kCentre{640, 360};

// The recorded buttons of a test write into one shared list, so an expectation covers both which
// button reacted and in what order across buttons.
class UIPointerTest : public testsupport::WorldFixture {
protected:
    // Grows until a test clears it. Tests that don't clear between steps compare against the whole
    // history so far.
    std::vector<std::string> events;
    // A button that records its events under its name.
    Button& Recorded(const std::string& name, Transform& parent, Vector2 size = {200, 100},
                     Vector2 pos = {}) {
        // The listeners below copy the name, because the reference may be to a temporary string
        // that is gone by the time a touch arrives.
        Button& b = UIFactory::CreateButton(name, parent, name, size, pos);
        b.onClick.AddListener([this, name] { events.push_back(name + ".click"); });
        b.onPointerDown.AddListener([this, name] { events.push_back(name + ".down"); });
        // Release is recorded apart from click, since a button can be let go without counting as
        // clicked.
        b.onPointerUp.AddListener([this, name] { events.push_back(name + ".up"); });
        return b;
    }
};

using Events = std::vector<std::string>;

// All three buttons cover the centre, so the recorded name shows which one won. Canvas order is
// compared first, then sibling order within a canvas.
TEST_F(UIPointerTest, TheTopmostElementUnderTheFingerGetsTheTouch) {
    Canvas& low = UIFactory::CreateCanvas("Low", 0);
    Canvas& high = UIFactory::CreateCanvas("High", 1);
    Recorded("under", low.transform());
    Recorded("back", high.transform());
    Recorded("front", high.transform(), {100, 100});  // later sibling: drawn on top

    EventSystem::Tap(kCentre);  // inside all three: the higher canvas, the later sibling
    EXPECT_EQ(events, (Events{"front.down", "front.up", "front.click"}));
    events.clear();
    // This is x 720. "front" is 100 wide and ends at 690, while "back" is 200 wide and ends at
    // 740.
    EventSystem::Tap(kCentre + Vector2{80, 0});  // outside "front", inside "back"
    EXPECT_EQ(events, (Events{"back.down", "back.up", "back.click"}));
    events.clear();
    // The label (a non-button child) passes the touch to its button.
    EXPECT_EQ(EventSystem::RaycastTopmost(kCentre)->name(), "Text");
    // Nothing under the finger: nothing happens.
    EventSystem::Tap({5, 5});
    // The point (5, 5) is far from the buttons, which start at x 540.
    EXPECT_TRUE(events.empty());
    // A graphic that is no raycast target lets the touch through.
    for (Graphic* g : high.GetComponentsInChildren<Graphic>()) g->raycastTarget = false;
    // The loop switched off the button images and the labels of the high canvas, so neither of its
    // buttons can be hit and the search goes on to the canvas below.
    EventSystem::Tap(kCentre);
    EXPECT_EQ(events, (Events{"under.down", "under.up", "under.click"}));
}

// Runs the four combinations of the two group flags. blocksRaycasts alone decides whether the
// touch goes through to "below"; interactable matters just when the group does catch it.
TEST_F(UIPointerTest, CanvasGroupsBlockOrPassTouches) {
    struct Case {
        bool interactable, blocks;
        Events expected;
    } cases[] = {
        {true, true, {"top.down", "top.up", "top.click"}},
        {false, true, {}},  // caught by the group's graphics, ignored by its widgets
        {false, false, {"below.down", "below.up", "below.click"}},
        {true, false, {"below.down", "below.up", "below.click"}},
    };
    for (const Case& c : cases) {
        Canvas& canvas = UIFactory::CreateCanvas("Canvas");
        Recorded("below", canvas.transform());
        // The popup gets no image of its own, so what can catch the touch here is the button
        // placed inside it.
        RectTransform& popup = UIFactory::CreateElement("Popup", canvas.transform(), {400, 300});
        CanvasGroup& group = popup.gameObject().AddComponent<CanvasGroup>();
        group.interactable = c.interactable;
        group.blocksRaycasts = c.blocks;
        // Same size and centre as "below" but later in the hierarchy, so it covers that button
        // completely.
        Recorded("top", popup.transform());

        events.clear();
        EventSystem::Tap(kCentre);
        EXPECT_EQ(events, c.expected) << "interactable " << c.interactable << " blocks " << c.blocks;
        // The canvas must be gone before the next round, or its buttons would still lie under the
        // same tap. The step lets the destruction take effect.
        Destroy(canvas.gameObject());
        Step();
    }
}

// A click needs three things: the press began on the button, the release is over that same button,
// and the button is interactable at release.
TEST_F(UIPointerTest, ClickNeedsReleaseOverTheSameButtonAndAnInteractableOne) {
    Canvas& canvas = UIFactory::CreateCanvas("Canvas");
    Button& a = Recorded("a", canvas.transform(), {100, 100}, {-200, 0});
    Recorded("b", canvas.transform(), {100, 100}, {200, 0});
    // With these offsets a covers x 390 to 490 and b covers 790 to 890, so the two points can't
    // hit the same button.
    Vector2 pa = kCentre + Vector2{-200, 0}, pb = kCentre + Vector2{200, 0};

    // Press on a, release on b: a is released but not clicked, b gets nothing.
    EventSystem::PointerDown(0, pa);
    EXPECT_TRUE(a.isPressed());
    // The release goes to the button that was pressed, not to the one now under the finger. That
    // clears the pressed state of a and leaves b untouched.
    EventSystem::PointerUp(0, pb);
    EXPECT_EQ(events, (Events{"a.down", "a.up"}));
    EXPECT_FALSE(a.isPressed());
    events.clear();

    // Two fingers hold two buttons at once (steering and boost).
    EventSystem::PointerDown(0, pa);
    EventSystem::PointerDown(1, pb);
    // The first argument is the finger's id. Each id keeps its own pressed button, so lifting
    // finger 0 completes a while b stays held.
    EventSystem::PointerUp(0, pa);
    EventSystem::PointerUp(1, pb);
    EXPECT_EQ(events, (Events{"a.down", "b.down", "a.up", "a.click", "b.up", "b.click"}));
    events.clear();

    a.interactable = false;
    EventSystem::Tap(pa);
    // A button that is not interactable doesn't report the press either, so there is no later
    // release to match.
    EXPECT_TRUE(events.empty());
    a.interactable = true;
    a.gameObject().GetComponent<Image>()->raycastTarget = true;
    // A held button whose interactability goes away still gets its release.
    EventSystem::PointerDown(0, pa);
    a.interactable = false;
    // The press was accepted, so the release must follow or the holder would think the button is
    // still down. The click is left out because the button is no longer interactable.
    EventSystem::PointerUp(0, pa);
    EXPECT_EQ(events, (Events{"a.down", "a.up"}));
}

// Code that acts while a button is held relies on getting one release per press. Switching the
// object off has to supply it, and the finger lifting later must not supply another.
TEST_F(UIPointerTest, HeldButtonSwitchedOffIsReleasedOnce) {
    // Before any canvas there is nothing to touch, and no system is made mid-frame for it.
    EventSystem::Tap(kCentre);
    // Collecting the draw list is tried as well as tapping, since neither call may create the
    // event system as a side effect.
    std::vector<UIDrawItem> items;
    EventSystem::CollectDrawList(items);
    EXPECT_EQ(world->GetSystem<EventSystem>(), nullptr);

    Canvas& canvas = UIFactory::CreateCanvas("Canvas");
    Button& steer = Recorded("steer", canvas.transform());
    EventSystem::PointerDown(0, kCentre);
    // The release is raised inside this call, before the finger lifts, and without a click.
    steer.gameObject().SetActive(false);
    EXPECT_EQ(events, (Events{"steer.down", "steer.up"}));
    EventSystem::PointerUp(0, kCentre);
    // The finger's press was already ended by the switch-off, so lifting it adds nothing to the
    // two events.
    EXPECT_EQ(events.size(), 2u);
    // Destroyed while held: its listeners are not called on the way out.
    steer.gameObject().SetActive(true);
    // The list is not cleared here, so the new press becomes its third entry and an unwanted
    // release would show up as a fourth.
    EventSystem::PointerDown(0, kCentre);
    Destroy(steer.gameObject());
    Step();
    EXPECT_EQ(events, (Events{"steer.down", "steer.up", "steer.down"}));
}

// Compares a listener tied to a component with a plain lambda on the same event, before and after
// the component is destroyed.
TEST_F(UIPointerTest, ListenersOfDestroyedComponentsAreSkipped) {
    Canvas& canvas = UIFactory::CreateCanvas("Canvas");
    Button& b = UIFactory::CreateButton("B", canvas.transform(), "B");
    struct Counter : Component {
        int n = 0;
        void Hit() { ++n; }
    };
    GameObject& go = GameObject::Create("Listener");
    Counter& counter = go.AddComponent<Counter>();
    // Registering the component together with its method lets the event tell when that component
    // is gone. The lambda below has no such owner and stays registered.
    b.onClick.AddListener(counter, &Counter::Hit);
    int plain = 0;
    b.onClick.AddListener([&plain] { ++plain; });
    EventSystem::Tap(kCentre);
    EXPECT_EQ(counter.n, 1);
    Destroy(go);
    Step();
    EventSystem::Tap(kCentre);  // must not touch the dead counter
    // Both taps reached the lambda. It was added after the counter, so skipping the dead listener
    // must not stop the ones behind it.
    EXPECT_EQ(plain, 2);
    b.onClick.RemoveAllListeners();
    EXPECT_EQ(b.onClick.GetListenerCount(), 0u);
}

// Covers the two ways to change the value, by code and by finger. Both end up in the range 0 to 1.
TEST_F(UIPointerTest, SliderClampsNotifiesAndFollowsTheFinger) {
    Canvas& canvas = UIFactory::CreateCanvas("Canvas");
    RectTransform& track = UIFactory::CreateElement("Slider", canvas.transform(), {400, 40});
    // Touches hit graphics, so the bare track element needs an image before a finger can find it.
    track.gameObject().AddComponent<Image>();
    Slider& s = track.gameObject().AddComponent<Slider>();
    RectTransform& fill = UIFactory::CreateElement("Fill", track.transform());
    s.fillRect = &fill;
    std::vector<float> seen;
    s.onValueChanged.AddListener([&](float v) { seen.push_back(v); });

    s.SetValue(0.25f);
    s.SetValue(0.25f);  // unchanged: no event
    // Clamped to 1 before it is stored and reported, which is why the listener sees 1 and not 7.
    s.SetValue(7.0f);
    s.SetValueWithoutNotify(0.5f);
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 1.0f}));
    // Setting without notification skips the listeners but still moves the fill, whose right
    // anchor follows the value.
    EXPECT_EQ(fill.anchorMax.x, 0.5f);
    // NaN fails every ordered comparison, so a simple clamp could let it through. The slider has
    // to end at 0 instead.
    s.SetValue(std::nanf(""));
    EXPECT_EQ(s.value(), 0.0f);

    // The track spans x 440..840 on screen; a press at 3/4 of it sets 0.75.
    EventSystem::PointerDown(0, {740, 360});
    // The press is 300 into a track 400 wide: (740 - 440) / 400 = 0.75.
    EXPECT_NEAR(s.value(), 0.75f, 1e-5f);
    // The finger has left the track, yet the slider keeps following it until release. The raw
    // result, (900 - 440) / 400 = 1.15, is clamped to 1.
    EventSystem::PointerMove(0, {900, 360});  // dragged past the end
    EXPECT_NEAR(s.value(), 1.0f, 1e-5f);
    EventSystem::PointerUp(0, {900, 360});
    s.interactable = false;
    // This is the left end of the track and would set 0, so a value still at 1 shows the press was
    // ignored.
    EventSystem::Tap({440, 360});
    EXPECT_NEAR(s.value(), 1.0f, 1e-5f);
}

// The toggle starts switched on, so the first tap turns it off.
TEST_F(UIPointerTest, ToggleFlipsOnTapAndShowsItsMark) {
    Canvas& canvas = UIFactory::CreateCanvas("Canvas");
    Image& box = UIFactory::CreateImage("Ads", canvas.transform(), {60, 60});
    Toggle& toggle = box.gameObject().AddComponent<Toggle>();
    Image& mark = UIFactory::CreateImage("Check", box.transform(), {40, 40});
    // The mark lies over the middle of the box, right where the test taps. Taking it out of touch
    // routing lets the tap land on the box itself.
    mark.raycastTarget = false;
    toggle.graphic = &mark;
    std::vector<bool> seen;
    toggle.onValueChanged.AddListener([&](bool on) { seen.push_back(on); });

    EventSystem::Tap(kCentre);
    EXPECT_FALSE(toggle.isOn());
    EXPECT_FALSE(mark.enabled());
    toggle.SetIsOnWithoutNotify(true);
    // The silent setter still updates the mark, so display and state agree even when listeners
    // aren't told.
    EXPECT_TRUE(mark.enabled());
    toggle.SetIsOn(true);  // unchanged: no event
    toggle.interactable = false;
    EventSystem::Tap(kCentre);
    EXPECT_TRUE(toggle.isOn());
    // One entry for the first tap. The silent set, the unchanged set and the tap on the disabled
    // toggle add nothing.
    EXPECT_EQ(seen, (std::vector<bool>{false}));
}

// Follows one field through focus, typing, deleting and the end of editing, then checks the filter
// for whole numbers.
TEST_F(UIPointerTest, InputFieldTakesTypedTextWithinItsRules) {
    Canvas& canvas = UIFactory::CreateCanvas("Canvas");
    RectTransform& rt = UIFactory::CreateElement("Name", canvas.transform(), {300, 50});
    rt.gameObject().AddComponent<Image>();
    InputField& field = rt.gameObject().AddComponent<InputField>();
    Text& shown = UIFactory::CreateText("Text", rt.transform(), "");
    field.textComponent = &shown;
    // The limit counts code points, not bytes: the accepted text below has five characters but
    // takes six bytes in UTF-8.
    field.characterLimit = 5;
    std::vector<std::string> changes, ends;
    field.onValueChanged.AddListener([&](const std::string& t) { changes.push_back(t); });
    field.onEndEdit.AddListener([&](const std::string& t) { ends.push_back(t); });

    EventSystem::TypeText("ignored");  // not focused yet
    EventSystem::Tap(kCentre);
    EXPECT_TRUE(field.isFocused());
    // The control character is dropped and takes up no room, so "o" is the fifth character and "!"
    // no longer fits. The whole call raises one change event.
    EventSystem::TypeText("h\xC3\xA9\x01llo!");  // control characters dropped, limit of 5 code points
    EXPECT_EQ(field.text(), "h\xC3\xA9llo");
    EXPECT_EQ(shown.text, field.text());
    // Four calls reduce five characters to one. The fourth removes both bytes of the accented
    // letter, since taking just one would leave invalid UTF-8.
    EventSystem::Backspace();  // removes a whole code point
    EventSystem::Backspace();
    EventSystem::Backspace();
    EventSystem::Backspace();
    EXPECT_EQ(field.text(), "h");
    EventSystem::Tap({5, 5});  // a press elsewhere ends editing
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(changes,
              (std::vector<std::string>{"h\xC3\xA9llo", "h\xC3\xA9ll", "h\xC3\xA9l", "h\xC3\xA9", "h"}));
    // End of editing is reported once, with the final text, when focus is lost.
    EXPECT_EQ(ends, (std::vector<std::string>{"h"}));

    field.contentType = InputField::ContentType::IntegerNumber;
    field.SetTextWithoutNotify("");
    // The minus counts just at the front, so the letter and the second minus are dropped, leaving
    // "-123". The field has no focus here, so appending doesn't depend on it.
    field.AppendText("-1a2-3");
    EXPECT_EQ(field.text(), "-123");
}

// An opened dropdown ends in one of two ways, by a tap on an option or by a tap elsewhere. Only
// the first changes the value.
TEST_F(UIPointerTest, DropdownOpensPicksAndCloses) {
    Canvas& canvas = UIFactory::CreateCanvas("Canvas");
    RectTransform& rt = UIFactory::CreateElement("Quality", canvas.transform(), {200, 40}, {0, 100});
    rt.gameObject().AddComponent<Image>();
    Dropdown& dd = rt.gameObject().AddComponent<Dropdown>();
    Text& caption = UIFactory::CreateText("Label", rt.transform(), "");
    dd.captionText = &caption;
    dd.AddOptions({"Low", "Medium", "High"});
    // Adding options refreshes the caption from the current value, 0, without an explicit
    // selection.
    EXPECT_EQ(caption.text, "Low");
    std::vector<int> picked;
    dd.onValueChanged.AddListener([&](int v) { picked.push_back(v); });

    Vector2 at = kCentre + Vector2{0, 100};
    EventSystem::Tap(at);
    ASSERT_TRUE(dd.isExpanded());
    // Stops the test on a wrong count, because the third entry is indexed next.
    ASSERT_EQ(dd.items().size(), 3u);
    // Tap the third option where it lies on screen.
    Rect third = dd.items()[2]->GetComponent<RectTransform>()->screenRect();
    // One tap selects index 2, updates the caption, raises a single event and closes the list.
    EventSystem::Tap(third.center());
    EXPECT_FALSE(dd.isExpanded());
    EXPECT_EQ(dd.value(), 2);
    EXPECT_EQ(caption.text, "High");
    EXPECT_EQ(picked, (std::vector<int>{2}));
    Step();

    // A tap beside the open list closes it without a change.
    EventSystem::Tap(at);
    EXPECT_TRUE(dd.isExpanded());
    EventSystem::Tap({5, 5});
    EXPECT_FALSE(dd.isExpanded());
    EXPECT_EQ(picked.size(), 1u);
    // 9 is clamped to the last index, 2, which is already selected.
    dd.SetValue(9);
    EXPECT_EQ(dd.value(), 2);  // clamped: no change, no event
    EXPECT_EQ(picked.size(), 1u);
}

// The chosen panel changes as soon as a move is requested, but the event waits until the content
// has come to rest.
TEST_F(UIPointerTest, CarouselSnapsToPanelsAndReportsWhenSettled) {
    Canvas& canvas = UIFactory::CreateCanvas("Canvas");
    RectTransform& view = UIFactory::CreateElement("Maps", canvas.transform(), {400, 200});
    view.gameObject().AddComponent<Image>();
    ScrollSnap& snap = view.gameObject().AddComponent<ScrollSnap>();
    RectTransform& content = UIFactory::CreateElement("Content", view.transform());
    snap.content = &content;
    for (int i = 0; i < 3; ++i)
        UIFactory::CreateImage("Panel" + std::to_string(i), content.transform(), {400, 200});
    std::vector<int> changed;
    snap.onPanelChanged.AddListener([&](int p) { changed.push_back(p); });
    Step();  // Start lays the panels out
    EXPECT_EQ(snap.panelCount(), 3);
    // Panels are laid out one panel width apart, so panel 1 starts at 400.
    EXPECT_EQ(snap.Panel(1)->anchoredPosition.x, 400.0f);

    snap.GoToPanel(2);
    EXPECT_EQ(snap.currentPanel(), 2);
    EXPECT_TRUE(changed.empty());  // not settled yet
    StepSeconds(2.0f);
    EXPECT_FALSE(snap.isMoving());
    // The content moves left to show later panels: two panels of 400 give -800.
    EXPECT_EQ(content.anchoredPosition.x, -800.0f);
    EXPECT_EQ(changed, (std::vector<int>{2}));

    // A short drag settles back on the same panel, with no event.
    EventSystem::Swipe(kCentre, kCentre + Vector2{30, 0});
    StepSeconds(2.0f);
    EXPECT_EQ(snap.currentPanel(), 2);
    EXPECT_EQ(changed.size(), 1u);
    // A swipe to the right brings the previous panel in, one panel only.
    EventSystem::Swipe(kCentre, kCentre + Vector2{150, 0});
    StepSeconds(2.0f);
    EXPECT_EQ(snap.currentPanel(), 1);
    EXPECT_EQ(changed, (std::vector<int>{2, 1}));
    // An index below the range is clamped to 0. With true as second argument the content jumps
    // there, so the position can be read without stepping.
    snap.GoToPanel(-5, true);
    EXPECT_EQ(snap.currentPanel(), 0);
    EXPECT_EQ(content.anchoredPosition.x, 0.0f);
}

// A finger that lands on a button inside the carousel may be meant for either. Once it drags, the
// carousel takes over and the button gets its release but no click.
TEST_F(UIPointerTest, DragFromAButtonOnACarouselCancelsTheClick) {
    Canvas& canvas = UIFactory::CreateCanvas("Canvas");
    RectTransform& view = UIFactory::CreateElement("Maps", canvas.transform(), {400, 200});
    view.gameObject().AddComponent<Image>();
    ScrollSnap& snap = view.gameObject().AddComponent<ScrollSnap>();
    RectTransform& content = UIFactory::CreateElement("Content", view.transform());
    snap.content = &content;
    RectTransform& panel = UIFactory::CreateElement("Panel", content.transform(), {400, 200});
    Recorded("play", panel.transform(), {200, 100});
    UIFactory::CreateElement("Panel2", content.transform(), {400, 200});
    // The panels must be laid out before the swipe, which happens in the first frame.
    Step();

    EventSystem::Swipe(kCentre, kCentre + Vector2{-150, 0});
    EXPECT_EQ(events, (Events{"play.down", "play.up"}));
    // Read straight after the swipe, so the target panel is already chosen when the finger lifts.
    EXPECT_EQ(snap.currentPanel(), 1);
}

}  // namespace
