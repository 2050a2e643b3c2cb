/*
 * Keeps a chosen index within the option list, mirrors it in the caption, and builds and tears
 * down the popup list. Changes of value go through one private setter, except that clearing the
 * options resets it directly. Show creates the blocker and the item buttons under the root canvas,
 * and their listeners call back into SetValue and Hide. The handle to the list's object doubles as
 * the open or closed state.
 */
#include "engine/ui/Dropdown.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"

namespace engine {

void Dropdown::SetValue(int v) { Set(v, true); }
void Dropdown::SetValueWithoutNotify(int v) { Set(v, false); }

void Dropdown::Set(int v, bool notify) {
    // With three options, 7 becomes 2 and -1 becomes 0; with none the value rests at 0.
    v = options.empty() ? 0 : Mathf::Clamp(v, 0, static_cast<int>(options.size()) - 1);
    bool changed = v != _value;
    _value = v;
    // The value and caption are updated before the event is raised, so listeners that read them
    // see the new choice.
    RefreshShownValue();
    if (changed && notify) onValueChanged.Invoke(v);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts) options.push_back({t, nullptr});
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    // Reset directly, so clearing the options raises no onValueChanged.
    _value = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    const OptionData* o =
        _value < static_cast<int>(options.size()) ? &options[static_cast<size_t>(_value)] : nullptr;
    if (Text* t = captionText.get()) t->text = o ? o->text : "";
    if (Image* img = captionImage.get()) {
        img->sprite = o ? o->image : nullptr;
        // An option without a picture switches the image off instead of leaving an Image with no
        // sprite enabled.
        img->SetEnabled(img->sprite != nullptr);
    }
}

void Dropdown::Show() {
    if (_list || !IsInteractable() || options.empty()) return;
    RectTransform* self = gameObject().GetComponent<RectTransform>();
    if (!self) return;
    Canvas* canvas = self->canvas();
    // Climbs from a nested canvas to the root one, starting each search at the parent so that it
    // cannot find the same canvas again.
    while (canvas && !canvas->isRootCanvas())
        canvas = canvas->transform().parent()->gameObject().GetComponentInParent<Canvas>();
    if (!canvas) return;

    // The list lies on top of everything else of its canvas: a blocker that closes it when the
    // finger lands anywhere else, and one button per option hanging below the dropdown.
    RectTransform& list = UIFactory::CreateElement("Dropdown List", canvas->transform());
    list.Stretch();
    _list = &list.gameObject();
    Image& blocker = UIFactory::CreateFullScreenImage("Blocker", list.transform(), Color::clear());
    Button& blockerButton = blocker.gameObject().AddComponent<Button>();
    // The listeners hold a Ptr and test it, because a button may be tapped after the dropdown is
    // gone.
    Ptr<Dropdown> me(this);
    blockerButton.onClick.AddListener([me] {
        if (me) me->Hide();
    });

    Rect own = self->screenRect();
    float sf = canvas->scaleFactor();
    float height = itemHeight > 0.0f ? itemHeight : own.height / sf;
    float width = own.width / sf;
    for (size_t i = 0; i < options.size(); ++i) {
        Button& item = UIFactory::CreateButton("Item " + std::to_string(i) + ": " + options[i].text,
                                               list.transform(), options[i].text, {width, height});
        RectTransform* rt = item.gameObject().GetComponent<RectTransform>();
        rt->pivot = {0.5f, 1.0f};
        // screenRect is in pixels and height in canvas units, hence the sf. With own.y = 300,
        // height 40 and sf 2, item 0 has its top edge at 300 and item 1 at 220.
        rt->SetPosition({own.center().x, own.y - static_cast<float>(i) * height * sf});
        int index = static_cast<int>(i);
        item.onClick.AddListener([me, index] {
            if (!me) return;
            me->SetValue(index);
            me->Hide();
        });
        _items.emplace_back(&item.gameObject());
    }
}

void Dropdown::Hide() {
    _items.clear();
    if (GameObject* list = _list.get()) {
        // Switched off first, so the list is already inactive whenever the destruction takes
        // effect.
        list->SetActive(false);
        Destroy(list);
    }
    _list.reset();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    if (World::HasCurrent()) Hide();
}

void Dropdown::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable()) return;
    if (_list) {
        Hide();
    } else {
        Show();
    }
}

}  // namespace engine
