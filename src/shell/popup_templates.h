#pragma once
// Our templates of the standard popups, registered with the engine by name and listed in the
// sample asset set: "Message Popup", "DynamicYesOrNo Popup", "DynamicYesOrNo Resources Popup"
// (each also " Mobile"),
// "Loading Popup", "Loading Icon Popup", "Loading Battle Popup", "Connectivity Popup",
// "Maintenance Popup" and "Error Popup" (the error manager's popup; not a view-table row).
// Each root fills its parent, carries a MenuController with the screen's logic beside it and
// names every part stably ("Panel/Title", "Panel/Buttons/Button 0"). Animated ones fade in and
// out through "AnimIn" and "AnimOut" (kAnimSeconds each). Layout numbers live beside the
// builders.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"

namespace qm {

inline constexpr double kAnimSeconds = 0.2;

// The screens' animations: a looping rest state "Idle" (the default) and one-shot states, each
// sending its end event by name (none when empty) and fading the object's canvas group along.
enum class Fade { None, In, Out };
engine::anim::AnimatorStateData oneShotState(std::string name, double seconds,
                                             std::string endEvent, Fade fade);
std::shared_ptr<const engine::anim::AnimatorController> restAndStates(
    std::string name, std::vector<engine::anim::AnimatorStateData> states);

// Registers every template (again, replacing earlier builders of the same names).
void registerPopupTemplates();
std::vector<std::string> popupTemplateNames();

}  // namespace qm
