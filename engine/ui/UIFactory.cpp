/*
 * Builds UI objects by stacking helpers: buttons and full-screen images start from CreateImage,
 * which, like CreateText, starts from CreateElement. Size and position are set on the
 * RectTransform before the visible component is added. Only CreateCanvas makes an object without a
 * parent.
 */
#include "engine/ui/UIFactory.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

Canvas& UIFactory::CreateCanvas(const std::string& name, int sortingOrder) {
    GameObject& go = GameObject::Create(name);
    go.AddComponent<RectTransform>();
    go.AddComponent<CanvasScaler>();
    Canvas& c = go.AddComponent<Canvas>();
    c.sortingOrder = sortingOrder;
    return c;
}

RectTransform& UIFactory::CreateElement(const std::string& name, Transform& parent, Vector2 size,
                                        Vector2 anchoredPosition) {
    GameObject& go = GameObject::Create(name, &parent);
    RectTransform& rt = go.AddComponent<RectTransform>();
    rt.sizeDelta = size;
    rt.anchoredPosition = anchoredPosition;
    return rt;
}

Image& UIFactory::CreateImage(const std::string& name, Transform& parent, Vector2 size,
                              Vector2 anchoredPosition) {
    RectTransform& rt = CreateElement(name, parent, size, anchoredPosition);
    return rt.gameObject().AddComponent<Image>();
}

Text& UIFactory::CreateText(const std::string& name, Transform& parent, const std::string& text, Vector2 size,
                            Vector2 anchoredPosition) {
    RectTransform& rt = CreateElement(name, parent, size, anchoredPosition);
    Text& t = rt.gameObject().AddComponent<Text>();
    t.text = text;
    t.alignment = TextAnchor::MiddleCenter;
    return t;
}

Button& UIFactory::CreateButton(const std::string& name, Transform& parent, const std::string& label,
                                Vector2 size, Vector2 anchoredPosition) {
    Image& img = CreateImage(name, parent, size, anchoredPosition);
    // Selectable::Awake looks for a Graphic on its own object, so the image has to be there before
    // the button for the button to tint it.
    Button& b = img.gameObject().AddComponent<Button>();
    // An empty label makes no text child, so callers must not expect one.
    if (!label.empty()) {
        Text& t = CreateText("Text", img.transform(), label);
        t.color = Color::black();
        // The label follows the button's rectangle instead of keeping CreateText's default 160 by
        // 30.
        t.gameObject().GetComponent<RectTransform>()->Stretch();
    }
    return b;
}

Image& UIFactory::CreateFullScreenImage(const std::string& name, Transform& canvas, Color color) {
    Image& img = CreateImage(name, canvas);
    // Overrides the default 100 by 100 size from CreateImage; the image fills its parent, so it
    // covers the screen only if the parent does.
    img.gameObject().GetComponent<RectTransform>()->Stretch();
    img.color = color;
    return img;
}

}  // namespace engine
