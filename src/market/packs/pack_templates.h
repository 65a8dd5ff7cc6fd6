#pragma once
// Our templates of the pack screens, registered with the engine by name: "Packs View" (the
// list on the left, the opening area on the right), "Open Pack Popup" (the reveal), the list
// entry "PackEntry", the card back "PackCardBack" and its effects ("PackCardBack FX 1" and one
// per rarity name). Objects are named stably ("Cards/PackCardBack(Clone)", "NextPack"); the
// animator states the screens play ("turn" of a back, "OpenPack_opening" and "OpenPack_open"
// of the opening, "autobreak") send their end events by name. Layout numbers live here.
#include <string>
#include <vector>

namespace qm {

inline constexpr double kCardTurnSeconds = 0.4;      // the flip; its effect shows half-way
inline constexpr double kOpeningPart1Seconds = 1.0;  // the pack shakes
inline constexpr double kOpeningPart2Seconds = 0.6;  // the pack bursts

void registerPackTemplates();
std::vector<std::string> packTemplateNames();

}  // namespace qm
