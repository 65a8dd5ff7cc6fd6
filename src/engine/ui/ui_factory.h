#pragma once
// Builders of the usual controls, each a small object tree with stable names that the tree
// dump and scripts refer to:
//   Button:      [Image, Button] / "Text"
//   Toggle:      [Toggle] / "Background" [Image] / "Checkmark" [Image];  / "Label" [Text]
//   Slider:      [Slider] / "Background" [Image]; / "Fill Area" / "Fill" [Image];
//                         / "Handle Slide Area" / "Handle" [Image]
//   InputField:  [Image, InputField] / "Placeholder" [Text]; / "Text" [Text]
//   Scroll View: [Image, ScrollRect] / "Viewport" [Image, RectMask2D] / "Content"
//   Dropdown:    [Image, Dropdown] / "Label" [Text]; / "Arrow" [Image]
// Every control is centred in its parent at its default size; place() moves it.
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/ui/color.h"

namespace qm::engine {

class GameObject;
class Image;
class Text;
class Button;
class Toggle;
class Slider;
class InputField;
class ScrollRect;
class Dropdown;

class UiFactory {
  public:
    // A screen-overlay canvas scaled to the reference resolution, with a raycaster. It matches
    // the screen's height on screens wider than the reference and its width on narrower ones,
    // so the whole reference design stays on the screen at any aspect and the other side gains
    // room for what is anchored to the edges.
    static GameObject* canvas(std::string name, Vector2 referenceResolution = {1920.f, 1080.f},
                              GameObject* parent = nullptr);
    static GameObject* object(std::string name, GameObject* parent, Vector2 size = {100.f, 100.f});
    static Image* image(std::string name, GameObject* parent, Color color = Color::white(),
                        Vector2 size = {100.f, 100.f});
    static Text* text(std::string name, GameObject* parent, std::string text, int fontSize = 14,
                      Vector2 size = {160.f, 30.f});
    static Button* button(std::string name, GameObject* parent, std::string label);
    static Toggle* toggle(std::string name, GameObject* parent, std::string label);
    static Slider* slider(std::string name, GameObject* parent, float min = 0.f, float max = 1.f);
    static InputField* inputField(std::string name, GameObject* parent, std::string placeholder);
    static ScrollRect* scrollView(std::string name, GameObject* parent,
                                  Vector2 size = {200.f, 200.f});
    static Dropdown* dropdown(std::string name, GameObject* parent,
                              const std::vector<std::string>& options);

    // Centred anchors, the centre at `position` from the parent's centre.
    static void place(GameObject& object, Vector2 position, Vector2 size);
    // Anchors the object to a point of its parent given as fractions of its size ((0.5, 1): the
    // middle of its top edge), its centre at `position` from that point, its size kept: it keeps
    // its distance to that edge whatever size the parent takes.
    static void pin(GameObject& object, Vector2 anchor, Vector2 position);
    // Fills the parent, less the insets.
    static void stretch(GameObject& object, float left = 0.f, float bottom = 0.f, float right = 0.f,
                        float top = 0.f);
};

}  // namespace qm::engine
