#pragma once
// Our templates of the standard popups, registered with the engine by name and listed in the
// sample asset set: "Message Popup", "DynamicYesOrNo Popup", "DynamicYesOrNo Resources Popup"
// (each also " Mobile"),
// "Loading Popup", "Loading Icon Popup", "Loading Battle Popup", "Connectivity Popup",
// "Maintenance Popup", "Error Popup" (the error manager's popup; not a view-table row), the
// full view "LegalNotice Popup" and the card zoom's layer "Card Zoom Popup".
// Each root fills its parent, carries a MenuController with the screen's logic beside it and
// names every part stably ("Panel/Title", "Panel/Buttons/Button 0"). Animated ones fade in and
// out through "AnimIn" and "AnimOut" (kAnimSeconds each). Layout numbers live beside the
// builders.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/math.h"
#include "engine/ui/color.h"

namespace qm {

class MenuController;
namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

inline constexpr double kAnimSeconds = 0.2;

// The screens' animations: a looping rest state "Idle" (the default) and one-shot states, each
// sending its end event by name (none when empty) and fading the object's canvas group along.
enum class Fade { None, In, Out };
engine::anim::AnimatorStateData oneShotState(std::string name, double seconds,
                                             std::string endEvent, Fade fade);
std::shared_ptr<const engine::anim::AnimatorController> restAndStates(
    std::string name, std::vector<engine::anim::AnimatorStateData> states);

// The parts our screens are built of, shared by every template builder of the shell.
namespace popup_parts {
inline const engine::Color kPanelColour{50 / 255.f, 48 / 255.f, 60 / 255.f, 1.f};
inline constexpr engine::Vector2 kDefaultButtonSize{260.f, 70.f};
// The root: fills its parent, a canvas group, the controller (animated: "AnimIn"/"AnimOut").
MenuController* screenRoot(engine::GameObject& root, bool animated);
// A centred white label of `box` at `at`.
engine::Text* label(const std::string& name, engine::GameObject* parent, const std::string& text,
                    int size, engine::Vector2 box, engine::Vector2 at);
engine::Button* button(const std::string& name, engine::GameObject* parent,
                       const std::string& caption, engine::Color colour, engine::Vector2 at,
                       engine::Vector2 size = kDefaultButtonSize, int fontSize = 28);
// The body panel, centred.
engine::GameObject* panel(engine::GameObject& root, engine::Vector2 size,
                          engine::Color colour = kPanelColour);
}  // namespace popup_parts

// A table of template builders by name, registered (again, replacing earlier builders) and
// listed by the shell's template files.
struct TemplateBuilder {
    const char* name;
    void (*build)(engine::GameObject&);
};
void registerTemplates(std::span<const TemplateBuilder> entries);
std::vector<std::string> templateNames(std::span<const TemplateBuilder> entries);

// Registers every template (again, replacing earlier builders of the same names).
void registerPopupTemplates();
std::vector<std::string> popupTemplateNames();

}  // namespace qm
