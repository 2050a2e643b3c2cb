#pragma once
// Building UI trees in code (scene builders, templates, tests): each helper creates an object
// with a RectTransform under parent (or at the root) and the widget's components.

#include <string>

#include "engine/core/Math.h"

namespace engine {

class Button;
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;

class UIFactory {
public:
    // A root canvas with a CanvasScaler at the 1280x720 reference resolution.
    static Canvas& CreateCanvas(const std::string& name, int sortingOrder = 0);
    static RectTransform& CreateElement(const std::string& name, Transform& parent, Vector2 size = {100, 100},
                                        Vector2 anchoredPosition = {});
    static Image& CreateImage(const std::string& name, Transform& parent, Vector2 size = {100, 100},
                              Vector2 anchoredPosition = {});
    static Text& CreateText(const std::string& name, Transform& parent, const std::string& text,
                            Vector2 size = {160, 30}, Vector2 anchoredPosition = {});
    // An image with a button and a stretched label child.
    static Button& CreateButton(const std::string& name, Transform& parent, const std::string& label,
                                Vector2 size = {160, 60}, Vector2 anchoredPosition = {});
    // An image filling its canvas (fades, blockers); black unless told.
    static Image& CreateFullScreenImage(const std::string& name, Transform& canvas,
                                        Color color = Color::black());
};

}  // namespace engine
