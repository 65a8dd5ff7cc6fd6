#pragma once
// Card definitions as battles use them: one read-only battle copy of each content definition,
// shared by every card instance built from it.
#include <memory>

namespace qm {

class Card;

// The battle copy of `source` (cloneForBattle's form), made once per battle and shared by every
// instance of it; its abilities are marked shared, so a rule that changes
// one changes a copy of its own (AbilityInstance::ownAbility). A battle copy given again is itself.
// Any other definition (one built or changed by hand, not in the content lists) gets a copy of its
// own, as each instance did before.
std::shared_ptr<Card> battleDefinition(const Card& source);
// A battle starts: its copies are made anew, with the texts and content of now.
void clearBattleDefinitions();

}  // namespace qm
