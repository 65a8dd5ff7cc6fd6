#pragma once
// The templates of the battle's prompts, built in code: the card selector ("Battle Cards
// Selector", with its item "Battle Cards Selector Item" and the opponent's smaller card-back item)
// and the target selector ("Battle Target Selector"). Registered with the battle screen's.

namespace qm {

inline constexpr const char* kCardsSelectorItemTemplate = "Battle Cards Selector Item";
inline constexpr const char* kOpponentMulliganItemTemplate = "Battle Opponent Mulligan Item";

void registerBattleSelectorTemplates();

}  // namespace qm
