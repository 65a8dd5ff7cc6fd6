#pragma once
// Our templates of the tooltips and icon texts: the hover panel "TooltipCoreUI" and the keyword
// panel "HintKeyword" (a background box sized to its text), "IconTextFactory" with its regular,
// bold and italic row templates and its icon, and the card detail box "ToolTipTitle" with its
// split row. Registered with the engine by name; layout numbers live beside the builders.
#include <string>
#include <vector>

namespace qm {

// Registers every template (again, replacing earlier builders of the same names).
void registerTooltipTemplates();

// The sprites the icon tokens name, for the card factory's detail sprites and the asset set.
std::vector<std::string> cardDetailSpriteNames();

}  // namespace qm
