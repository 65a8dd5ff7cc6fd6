#pragma once
// The tutorial's object templates in the sample asset set:
//   "TutorialStepView" [Canvas, CanvasGroup, TutorialStepController] / "BlackBackground" [Image],
//       "DismissButton" [Image, Button], "Container", "Arrow" [Image]
//   "TutorialTextBox" [Canvas, TooltipCoreTutorialUI] / "Background" [Image] / "Text" [Text]
//   the custom tooltips "TutorialPowerHealthTooltip", "TutorialUnopposedMinionTooltip",
//   "TutorialEmptyLaneTooltip", "TutorialMajusCardsTooltip", "TutorialRealmsTooltip",
//   "TutorialQuestRestTooltip", "TutorialCollectionCrafting", "TutorialCollectionDragCards":
//       "Frame" [Image] / "Text" [Text]; the crafting one also [TutorialWidgetCrafting] with
//       "Frame/Cards" and "Frame/Cards43", each three [TutorialWidgetCraft] (unowned, craft, owned)
//   "Tutorial Hint View" [MenuController, TutorialHintController] / "Panel" [Button] / "Text"
//       [VerticalLayoutGroup, IconText], "NextIcon"
//   "Welcome View" [MenuController, AreYouNewController] / "Background", "Title",
//       "SignInButton", "GuestButton", "SettingsButton"
// The step view starts inactive; the dismiss button covers the screen, so a click anywhere
// closes a CLICK step.
#include <string>
#include <vector>

#include "engine/math.h"

namespace qm {

struct TutorialViewSizes {
    static constexpr engine::Vector2 kTextBox{420.f, 140.f};
    // Its x axis points at the anchor.
    static constexpr engine::Vector2 kArrow{64.f, 36.f};
    // The battle's chat bubble is sized for emotes; a step's lines need more room.
    static constexpr engine::Vector2 kBubble{440.f, 150.f};
    static constexpr engine::Vector2 kCustomTooltip{360.f, 120.f};
};

// Registers the templates above (again, replacing earlier builders) with the current engine.
void registerTutorialViewTemplates();
std::vector<std::string> tutorialViewTemplateNames();

}  // namespace qm
