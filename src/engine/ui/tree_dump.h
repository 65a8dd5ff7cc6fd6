#pragma once
// The tree dump: one line per active object of the loaded scenes (the keep-across-loads
// scene last), parents before children in sibling order:
//
//   <path> [rect=(x,y,w,h)] [text="..."] [sprite=NAME] [color=#RRGGBBAA] [alpha=A]
//          [on=true|false] [value=V] [layer=NAME order=N]
//
// path: object names from the root joined by "/"; rect: the screen rectangle in pixels
// (origin bottom-left) of an object under a canvas; text: a label's text (\" \\ \n escaped);
// sprite: an image's sprite; color: a graphic's colour times its tint; alpha: what shows of
// it (its colour's and tint's alpha times its canvas groups'), or a canvas group's own
// product; on: a toggle; value: a slider's value, a drop-down's index, a text field's shown
// text, a scroll view's normalised position; layer and order: a canvas's sorting. Numbers
// have at most two decimals. Other parts of the program add fields with addField.
#include <functional>
#include <string>

namespace qm::engine {

class Engine;
class GameObject;

class TreeDump {
  public:
    // Appends " key=value" fields to an object's line; a writer added again under the same
    // name replaces the first.
    using FieldWriter = std::function<void(const GameObject&, std::string& line)>;
    static void addField(const std::string& name, FieldWriter writer);

    static std::string dump(Engine& engine);
    static std::string line(Engine& engine, const GameObject& object);
    // "12", "0.5", "-3.25": at most two decimals, no trailing zeros.
    static std::string number(double value);
    static std::string quoted(const std::string& text);
};

}  // namespace qm::engine
